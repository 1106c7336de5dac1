#pragma once

// Straight lines through two points and their meeting with circles: normalised line equations,
// crossings of two lines, the sideways copies of a segment, the point of a line at the x or y of
// a point, crossings of a circle with a line, and the two pick tests run under the pointer
// (inside a circle, near an arc).
//
// The normalised equation of the line from P0 to P1 is a x + b y + c = 0 with (a, b) the unit
// normal to the left of the direction P0 -> P1.

#include "Utils/geom_point_mark.h"

#include "usrcl/geometric2/line2.h"

#include <utility>
#include <vector>

namespace cutils {

// Codes of the circle and line crossings.
constexpr int kCircleLineTwoPoints = 2;
constexpr int kCircleLineTouch = 1;
constexpr int kCircleLineDegenerate = 3;
constexpr int kCircleLineNone = -1;

// Code appended by GetArcCrossPoint for an accepted arc.
constexpr int kPickArc = 6;

// False, outputs untouched, when the points are closer than sqrt(1e-15).
bool geom_normal_line(const TGeomPointMark& p0, const TGeomPointMark& p1, double& a, double& b,
                      double& c);
bool geom_normal_line(const double& x0, const double& y0, const double& x1, const double& y1,
                      double& a, double& b, double& c);

// The crossing of the lines P0-P1 and Q0-Q1 by their equations; false for a degenerate line or a
// determinant below 1e-15 in magnitude (nearly parallel lines).
bool geom_cross_normal_lines(const TGeomPointMark& p0, const TGeomPointMark& p1,
                             const TGeomPointMark& q0, const TGeomPointMark& q1, double& x,
                             double& y);

// The crossing of the lines (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4); false only for an exactly
// zero determinant, so nearly parallel lines meet far away.
bool geom_cross_lines(const double& x1, const double& y1, const double& x2, const double& y2,
                      const double& x3, const double& y3, const double& x4, const double& y4,
                      double& x, double& y);

// The segment shifted by |w| to its left and to its right. False for a segment shorter than
// sqrt(1e-15).
bool geom_offset_segment(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& w, usrcl::geometric::dline2& left,
                         usrcl::geometric::dline2& right);

// The point of the line (x1, y1)-(x2, y2) at the x of (x3, y3) for a flat line (within 45
// degrees of the x axis) and at its y for a steep one. Raises EMathError for a line of no length.
void geom_snap_to_line(const double& x1, const double& y1, const double& x2, const double& y2,
                       const double& x3, const double& y3, double& x, double& y);

// Crossings of the circle with the infinite line from the first point towards the second: point 1
// is met first. Codes as above.
int geom_circle_line_cross(const double& x1, const double& y1, const double& x2, const double& y2,
                           const double& cx, const double& cy, const double& r, double& p1x,
                           double& p1y, double& p2x, double& p2y);
// The same (with a finer tolerance) and the distance of each point written from the centre.
int geom_circle_line_cross_dist(const double& x1, const double& y1, const double& x2,
                                const double& y2, const double& cx, const double& cy,
                                const double& r, double& p1x, double& p1y, double& p2x, double& p2y,
                                double& dist1, double& dist2);
// As the circle and line crossing, for a centre that lies within the box of the two points
// (strictly, or on a box of no width or height); any other centre gives -1.
int geom_circle_segment_cross(const TGeomPointMark& p0, const TGeomPointMark& p1,
                              const TGeomPointMark& center, const double& r, TGeomPointMark& q1,
                              TGeomPointMark& q2);

// Strictly inside the circle.
bool geom_point_in_circle(const double& px, const double& py, const double& cx, const double& cy,
                          const double& r);

// Pick test of an arc: the point lies within the arc's box, no farther than r + tolerance from the
// centre, and (unless the arc is the full circle 0 to 2 pi) strictly within the arc's angles as
// stored. An accepted arc appends its centre, the distance of the point from its circle and
// kPickArc to the three lists. Raises EMathError for a point on the centre of a partial arc.
bool GetArcCrossPoint(const double& px, const double& py, const double& cx, const double& cy,
                      const double& start_angle, const double& end_angle, const double& r,
                      const double& tolerance, std::vector<std::pair<double, double>>& centers,
                      std::vector<double>& distances, std::vector<int>& codes);

} // namespace cutils
