#pragma once

// Crossings of the infinite lines through two segments and of the circles of two arcs, with the
// parameters of each crossing along both figures. The containment and collision tests of the
// geometry templates stand on these; the geometry utilities give them under the same names.
//
// Line parameter t: p0 + t (p1 - p0), 0 at the start, 1 at the end. Arc parameter s: 0 at the
// start angle, 1 at the end angle, in the arc's own direction (arc_parameter). Degenerate input
// (parallel lines, concentric or separate circles) gives false; nothing throws.

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>

namespace usrcl::geometric {

// Crossing of the infinite lines through a and b, with its parameter u along a and v along b.
// False, outputs untouched, for parallel (or collinear) lines.
inline bool geom_lines_intersection(const dline2& a, const dline2& b, dpoint2& crossing, double& u,
                                    double& v) {
    const dpoint2 da = a.point1() - a.point0();
    const dpoint2 db = b.point1() - b.point0();
    const dpoint2 w = b.point0() - a.point0();
    const double den = db.x() * da.y() - da.x() * db.y();
    double inverse = 0.0;
    if (!math::checked_divide(1.0, den, inverse))
        return false;
    u = (db.x() * w.y() - db.y() * w.x()) * inverse;
    v = (da.x() * w.y() - da.y() * w.x()) * inverse;
    crossing = a.point_at(u);
    return true;
}

// Crossings of two circles: q1 left of the direction from c1's centre to c2's, q2 right of
// it; equal for touching circles.
inline bool geom_circles_cross(const dcircle2& c1, const dcircle2& c2, dpoint2& q1, dpoint2& q2) {
    const dpoint2 d = c2.center - c1.center;
    const double r1 = c1.radius * c1.radius;
    const double r2 = c2.radius * c2.radius;
    const double dd = norm2(d);
    const double k = r2 - r1;
    const double discriminant = 2.0 * (r1 + r2) * dd - dd * dd - k * k;
    if (discriminant < 0.0)
        return false;
    double g = 0.0;
    if (!math::checked_divide(0.5, dd, g))
        return false;
    const double f = 0.5 - k * g;
    const dpoint2 foot = c1.center + d * f;
    const double h = std::sqrt(discriminant) * g;
    q1 = dpoint2(foot.x() - h * d.y(), foot.y() + h * d.x());
    q2 = dpoint2(foot.x() + h * d.y(), foot.y() - h * d.x());
    return true;
}

// The crossings and their direction angles seen from each centre.
inline bool geom_circles_cross_angles(const dcircle2& c1, const dcircle2& c2, dpoint2& q1,
                                      dpoint2& q2, double& q1_from_c1, double& q2_from_c1,
                                      double& q1_from_c2, double& q2_from_c2) {
    dpoint2 p1, p2;
    double a11 = 0, a21 = 0, a12 = 0, a22 = 0;
    if (!geom_circles_cross(c1, c2, p1, p2) || !angle(p1 - c1.center, a11) ||
        !angle(p2 - c1.center, a21) || !angle(p1 - c2.center, a12) || !angle(p2 - c2.center, a22))
        return false;
    q1 = p1;
    q2 = p2;
    q1_from_c1 = a11;
    q2_from_c1 = a21;
    q1_from_c2 = a12;
    q2_from_c2 = a22;
    return true;
}

// Crossings of the two arcs' circles with each crossing's parameter along a and along b.
inline bool geom_arcs_circle_cross(const darc2& a, const darc2& b, dpoint2& q1, dpoint2& q2,
                                   double& s1a, double& s2a, double& s1b, double& s2b) {
    const dcircle2 ca(a.center, a.radius, false, false);
    const dcircle2 cb(b.center, b.radius, false, false);
    dpoint2 p1, p2;
    double a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    double u1a = 0, u2a = 0, u1b = 0, u2b = 0;
    if (!geom_circles_cross_angles(ca, cb, p1, p2, a1, a2, b1, b2) ||
        !arc_parameter(a.angle0(), a.angle1(), a1, u1a) ||
        !arc_parameter(a.angle0(), a.angle1(), a2, u2a) ||
        !arc_parameter(b.angle0(), b.angle1(), b1, u1b) ||
        !arc_parameter(b.angle0(), b.angle1(), b2, u2b))
        return false;
    q1 = p1;
    q2 = p2;
    s1a = u1a;
    s2a = u2a;
    s1b = u1b;
    s2b = u2b;
    return true;
}

} // namespace usrcl::geometric
