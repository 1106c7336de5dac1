#pragma once

// Clearances between drawing elements: a point and a segment, two segments, a segment and an
// arc, two arcs (either may be a full circle). Every clearance first tests whether the two
// elements cross or touch; that is reported apart from the distance (result false, distance 0),
// because callers treat touching figures differently from close ones.
//
// The measures take the smallest of a fixed list of candidate distances (end point to end
// point, end points projected radially or perpendicularly onto the other element, the gap
// between two circles along the line of centres). Some candidates are differences of radii and
// may be negative: an arc inside a full circle has a negative clearance.

#include "usrcl/geometric2/line2.h"
#include "usrcl/io/utils_geom.h"

#include <vector>

namespace cutils {

// Codes of geom_point_segment_distance: which feature of the segment is nearest.
constexpr int kSegmentPoint = 0; // the segment has no length
constexpr int kSegmentStart = 1;
constexpr int kSegmentEnd = 2;
constexpr int kSegmentInterior = 3;

// Kinds of geom_arc_arc_distance: which of the two arcs are full circles.
constexpr int kTwoArcs = 0;
constexpr int kFirstIsCircle = 1;
constexpr int kSecondIsCircle = 2;
constexpr int kTwoCircles = 3;

// The Euclidean distance from (px, py) to the segment and the code of the nearest feature.
double geom_point_segment_distance(const double& px, const double& py, const double& x1,
                                   const double& y1, const double& x2, const double& y2, int& code);

// Parameters of the crossing of the infinite lines: t along a, u along b. False for parallel
// lines (or a determinant whose inverse would overflow).
bool geom_line2_cross_params(const usrcl::geometric::dline2& a, const usrcl::geometric::dline2& b,
                             double& t, double& u);

// The candidate distances of two segments, appended: the four end point pairs, then the
// perpendicular distances of (A, B1), (B, A2), (A, B2), (B, A1) whose foot lies on the
// segment. False, candidates cleared, when the segments cross or touch.
bool geom_segment_distances(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& x3, const double& y3, const double& x4, const double& y4,
                            std::vector<double>& candidates);

// The clearance of two segments: false with distance 0 when they cross or touch.
bool geom_segment_pair_distance(const usrcl::geometric::dline2& a,
                                const usrcl::geometric::dline2& b, double& distance);

// The same for two straight exchange segments.
bool geom_segment_min_distance(const TutilsLine& a, const TutilsLine& b, double& distance);

// The clearance of the segment (x1, y1)-(x2, y2) and the arc (centre, radius r, start s, end e).
// False with distance 0 when they cross or touch; false with the distance as it was when nothing
// could be measured (a segment shrunk onto the arc's centre).
bool geom_segment_arc_distance(const double& x1, const double& y1, const double& x2,
                               const double& y2, const double& cx, const double& cy,
                               const double& r, const double& s, const double& e, double& distance);

// The clearance of two arcs, either of which may be a full circle (a sweep of exactly 2 pi),
// with the kind of the pair. False with distance 0, kind untouched, when they cross or touch.
bool geom_arc_arc_distance(const double& c1x, const double& c1y, const double& r1, const double& s1,
                           const double& e1, const double& c2x, const double& c2y, const double& r2,
                           const double& s2, const double& e2, int& kind, double& distance);

} // namespace cutils
