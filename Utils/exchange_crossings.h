#pragma once

// Crossing tests on the exchange records: straight segments (TutilsLine) and arcs held as
// TutilsVertex (centre, radius, start and end angle). They give crossing points with their
// parameters, decide whether two elements cross (inclusively, or strictly inside both), measure
// the angle at a crossing, and relate the bounding rectangles of two segments.
//
// A segment runs from points[0] (u = 0) to points[1] (u = 1); an arc's parameter is 0 at its
// start angle and 1 at its end angle. Snapped parameters: within 0.0001 of 0 or 1 they become
// exactly 0 or 1. Crossing sets: 0 none, 1 only the first crossing, 2 only the second, 3 both.
// An edge path is a TutilsPath of one vertex (an arc) or two vertices (a segment).

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/io/utils_geom.h"

#include <vector>

namespace cutils {

// Relations reported by geom_rect_distance.
constexpr int kRectApart = 0;
constexpr int kRectOverlap = 1;
constexpr int kRectContainsOther = 2; // A's rectangle holds B's
constexpr int kRectWithinOther = 3;   // B's rectangle holds A's

// Results of geom_crossing_angle.
constexpr int kNoCrossingAngle = 0;
constexpr int kCrossingWithinBoth = 1;
constexpr int kCrossingOnExtension = 2;

// The template forms of the exchange elements.
inline usrcl::geometric::darc2 exchange_arc(const TutilsVertex& v) {
    return usrcl::geometric::darc2(usrcl::geometric::dpoint2(v.x, v.y), v.radius, v.start_angle,
                                   v.end_angle);
}
inline usrcl::geometric::dline2 exchange_segment(const TutilsLine& line) {
    return usrcl::geometric::dline2(line.points[0].x, line.points[0].y, line.points[1].x,
                                    line.points[1].y);
}

// The direction of (v.x, v.y) from the origin; false for the origin itself.
bool vertex_angle(const TutilsVertex& v, double& angle);
// The point vertex at parameter t of the segment.
TutilsVertex line_point_at(const TutilsLine& line, double t);

// Snapped parameters of the crossing of the two lines; false for parallel lines.
bool line_line_params(const TutilsLine& a, const TutilsLine& b, double& u, double& v);
// The same of the lines through a0, a1 and through b0, b1.
bool line_line_params(const TutilsVertex& a0, const TutilsVertex& a1, const TutilsVertex& b0,
                      const TutilsVertex& b1, double& u, double& v);
bool line_line_cross(const TutilsLine& a, const TutilsLine& b, double& x, double& y, double& u,
                     double& v);

// Snapped line parameters t1 <= t2 where the line meets the arc's circle.
bool line_circle_params(const TutilsVertex& arc, const TutilsLine& line, double& t1, double& t2);
// The two crossings of the line with the arc's circle, their snapped arc parameters and their
// line parameters.
bool line_vertex_arc_cross(const TutilsVertex& arc, const TutilsLine& line, double& x1, double& y1,
                           double& x2, double& y2, double& s1, double& s2, double& t1, double& t2);

// Crossings of two circles: the first left of the direction from c1's centre to c2's.
bool vertex_circles_cross(const TutilsVertex& c1, const TutilsVertex& c2, double& x1, double& y1,
                          double& x2, double& y2);
bool vertex_circles_cross_angles(const TutilsVertex& c1, const TutilsVertex& c2, double& x1,
                                 double& y1, double& x2, double& y2, double& a1_from_c1,
                                 double& a2_from_c1, double& a1_from_c2, double& a2_from_c2);
// The arc parameter of a direction angle; above 1 outside the sweep, false for no sweep.
bool vertex_arc_parameter(const double& a0, const double& a1, const double& angle, double& s);
// The circle crossings of two arcs with their (unsnapped) parameters on each.
bool vertex_arcs_cross(const TutilsVertex& a, const TutilsVertex& b, double& x1, double& y1,
                       double& x2, double& y2, double& s1a, double& s2a, double& s1b, double& s2b);

// Whether the segments cross: ends included, or (strict) only inside both. The crossing of the
// lines is written whenever they are not parallel.
bool test_line_line_cross(const TutilsLine& a, const TutilsLine& b, bool strict, double& x,
                          double& y);
// Whether segment a crosses the segment from b0 to b1 inside both: test_line_line_cross's strict
// answer, without the crossing point (nor a segment made of the two ends).
bool segments_cross_inside(const TutilsLine& a, const TutilsVertex& b0, const TutilsVertex& b1);
// The crossing set of a segment and an arc. Strict: the first crossing keeps 0.001 from the
// segment's start, the second the snapping margin; the arc's own ends count.
int test_line_arc_cross(const TutilsLine& line, const TutilsVertex& arc, bool strict, double& x1,
                        double& y1, double& x2, double& y2);
// The crossing set of two arcs; strict leaves out crossings at either arc's ends.
int test_arc_arc_cross(const TutilsVertex& a, const TutilsVertex& b, bool strict, double& x1,
                       double& y1, double& x2, double& y2);

// Whether the segment crosses any of the edge paths, in order; a skip index other than 0 leaves
// out the path with that index. The outputs hold what the crossing test wrote.
bool test_line_crosses_paths(const std::vector<TutilsPath>& paths, const TutilsLine& line, int skip,
                             bool strict, double& x1, double& y1, double& x2, double& y2);

// The signed angle at the crossing of the two lines, from a's far end to b's far end.
int geom_crossing_angle(const TutilsLine& a, const TutilsLine& b, double& angle);

// A rectangle by its lower and upper corners.
struct TRectCorners {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// How the rectangles (corners) of two segments relate, with the gap between them when apart.
int geom_rect_distance(const TutilsLine& a, const TutilsLine& b, double& distance);
// The same of two rectangles given by their corners alone.
int geom_rect_distance(const TRectCorners& a, const TRectCorners& b, double& distance);
// b's rectangle lies within a's (edges included).
bool rect_contains(const TutilsLine& a, const TutilsLine& b);

} // namespace cutils
