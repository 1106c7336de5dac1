#pragma once

// Measures and constructions on single arcs and point pairs: bulge, length, tangent points from
// an outside point, midpoints, the point halfway along an arc and the axis extreme points of an
// arc, with the small vector helpers the polygon tests reuse.
//
// An arc is centre, radius, start angle a0 and end angle a1 (radians); it runs
// counter-clockwise when a1 > a0 and clockwise when a1 < a0.

#include "Utils/geom_point_mark.h"

#include "usrcl/geometric2/arc2.h"

#include <vector>

namespace cutils {

double geom_vector_length(const double& x, const double& y);
double geom_dot(const double& x1, const double& y1, const double& x2, const double& y2);
double geom_cross(const double& x1, const double& y1, const double& x2, const double& y2);
// The direction of (x, y) in (-pi, pi]; 0 for the zero vector. With a dot product as x and a
// cross product as y it is the signed angle between two vectors.
double geom_direction_angle(const double& x, const double& y);

namespace geom_advance {

// The bulge of the arc: its height over the chord divided by half the chord, positive for a
// counter-clockwise arc and negative for a clockwise one (a half circle gives +-1, a short arc
// less than 1 in magnitude, a long one more). The end points are written first. Throws
// std::runtime_error when the arc's middle cannot be placed, and for an arc whose ends
// coincide (a full turn), which has no chord to measure against.
void get_arc_bulge(double cx, double cy, double r, double a0, double a1, double& sx, double& sy,
                   double& ex, double& ey, double& bulge);

} // namespace geom_advance

// The arc length r |a1 - a0| (a full circle for the pair 0, 2 pi); false for a0 = a1.
bool geom_get_circumference(const double& r, const double& a0, const double& a1, double& length);

// The two points where the tangents from (px, py) touch the circle: t1 on the counter-clockwise
// side of the direction from the centre to the point, t2 on the clockwise side. False, outputs
// untouched, for a point on or inside the circle. Raises EMathError when the point is the
// centre (only reachable with a negative radius).
bool geom_get_tangent_to_arc(const double& cx, const double& cy, const double& r, const double& px,
                             const double& py, double& t1x, double& t1y, double& t2x, double& t2y);

// The midpoint of two points: 0 when they are equal (the output is that point), 1 otherwise.
int geom_get_mid_point(const double& x1, const double& y1, const double& x2, const double& y2,
                       double& mx, double& my);

// The point percent / 100 of the way from the first point to the second: 1 when
// 0 < percent < 100 and the points differ; otherwise the first point and 0.
int geom_get_ratio_point(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& percent, double& x, double& y);

// The point of the arc halfway between its ends, where the line from the centre through the
// chord's midpoint meets the arc. False when that line has no length (a half circle) or misses
// the circle.
bool geom_get_arc_mid_point(const double& cx, const double& cy, const double& r, const double& a0,
                            const double& a1, double& x, double& y);

// The points of the arc's circle at 0, pi/2, pi and 3 pi/2 in this order, each marked when it
// lies strictly inside the arc's sweep (all four for a full circle). True when one is marked.
bool geom_arc_quadrant_points(const usrcl::geometric::darc2& arc,
                              std::vector<TGeomPointMark>& points);

} // namespace cutils
