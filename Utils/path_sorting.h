#pragma once

// Putting loose segments (straight lines and arcs in TutilsLine records) into chains in which
// neighbours follow each other, before they become drawable paths: the sorting record, the test
// whether a segment can be attached to an end of a growing chain, and two chaining passes.
//
// - chain_lines_by_ends attaches segments whose end coincides with a free end of the chain,
//   changing no geometry, and tags the joined ends kTagJoined;
// - chain_lines_at_meets attaches segments that meet an end element of the chain and moves both
//   to their meeting point.
// Both write the chains one after the other; segments left over follow as chains of one.
//
// End tags (TutilsVertex::tag of points[0] and points[1]): -1 a free end, 3 an end joined by
// chain_lines_by_ends; other values come from the producer of the segments and are kept.

#include "usrcl/io/utils_geom.h"

#include <list>
#include <vector>

namespace cutils {

constexpr int kTagFree = -1;
constexpr int kTagKeep = 1;
constexpr int kTagLengthen = 2;
constexpr int kTagJoined = 3;

// One segment under sorting: a copy of it and its end points (on the circle for an arc).
struct TGeomsForSort {
    TutilsLine line;
    double start_x = 0.0;
    double start_y = 0.0;
    double end_x = 0.0;
    double end_y = 0.0;
    bool used = false;

    explicit TGeomsForSort(const TutilsLine& line);
};

using TGeomsChain = std::list<TGeomsForSort>;

// End points of a segment, or of an arc (centre, radius and angles of the arc form).
void get_line_end_points(const TutilsLine& line, double& start_x, double& start_y, double& end_x,
                         double& end_y);
// An arc line as an arc vertex (tag -1).
TutilsVertex line_to_vertex(const TutilsLine& arc);

// Whether the rectangles are apart; rectangles that only touch count as apart, and rectangles
// equal within 0.001 do not.
bool is_rect_apart(const TutilsLine& a, const TutilsLine& b);

// End-to-end tests of an element E (or arc A) and a new segment N (or line L). The four
// combinations (start, start), (start, end), (end, start), (end, end) are numbered 1 to 4; ends
// tagged kTagJoined take no part. crossing_code: the ends lie within the crossing distance and
// the elements meet (lines strictly inside both, an arc wherever the line meets its circle);
// touch_code: they lie within the join distance (half of it for two lines) and meet. The meeting
// point is the crossing (for an arc, the circle point nearer the arc's end).
bool check_line_line_join(const TutilsLine& e, const TutilsLine& n, const double& join_distance,
                          const double& crossing_distance, int& crossing_code, int& touch_code,
                          double& meet_x, double& meet_y);
bool check_arc_line_join(const TutilsLine& arc, const TutilsLine& line, const double& join_distance,
                         const double& crossing_distance, int& crossing_code, int& touch_code,
                         double& meet_x, double& meet_y);
// N against the chain's front element, then its back element. Codes 1-4: front, element end
// first; 5-8: front, N's end first (N an arc); 9-12 and 13-16 the same at the back.
bool check_chain_join(const TGeomsChain& chain, const TutilsLine& n, int& crossing_code,
                      int& touch_code, double& meet_x, double& meet_y,
                      const double& crossing_distance, const double& join_distance);

// Moves one end of a sorting record (trims or lengthens it; an arc keeps its centre and sense).
// The rectangle is not recomputed. An arc end moved onto its centre raises calc_se_angles'
// error.
void set_sort_start_point(TGeomsForSort& record, const double& x, const double& y);
void set_sort_end_point(TGeomsForSort& record, const double& x, const double& y);
// points[0] = (x, y); a segment's length follows.
void set_line_start_point(TutilsLine& line, const double& x, const double& y);
// points[1] = (a, b): the end point of a segment or the angle pair of an arc; length follows.
void set_line_end_point(TutilsLine& line, const double& a, const double& b);

int get_start_tag(const TutilsLine& line);
int get_end_tag(const TutilsLine& line);
void set_start_tag(TutilsLine& line, int tag);
void set_end_tag(TutilsLine& line, int tag);

void chain_lines_by_ends(const std::vector<TutilsLine>& lines, const double& join_distance,
                         const double& crossing_distance, std::vector<TutilsLine>& out);
// The join distance of each attachment is the new segment's margin_x; the argument is not read.
void chain_lines_at_meets(const std::vector<TutilsLine>& lines, const double& join_distance,
                          const double& crossing_distance, std::vector<TutilsLine>& out);

} // namespace cutils
