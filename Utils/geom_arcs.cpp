/*
 * Turns an arc, given as centre, radius and two angles, into its bulge, length, middle and axis
 * extremes, and adds tangent points and small vector and point-pair helpers. Bulge and arc middle
 * share one method: compute both ends, take the chord's midpoint, then see which crossing of the
 * line through centre and midpoint lies on the arc. Nothing is kept between calls; results leave
 * through reference parameters or the return value.
 */
#include "Utils/geom_arcs.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

namespace {

// The comparison is exact and covers both directions: the first form fits 0 to 2 pi, the second 2
// pi to 0. A sweep that misses 2 pi by a rounding error counts as an ordinary arc.
bool is_full_circle(double a0, double a1) {
    return a1 - kTwoPi == a0 || a0 == a1 + kTwoPi;
}

dpoint2 arc_point(double r, double cx, double cy, double angle) {
    dpoint2 p;
    calc_arc_point(r, cx, cy, angle, p.x(), p.y());
    return p;
}

} // namespace

double geom_vector_length(const double& x, const double& y) {
    return std::sqrt(x * x + y * y);
}

double geom_dot(const double& x1, const double& y1, const double& x2, const double& y2) {
    return x1 * x2 + y1 * y2;
}

// Positive when the second vector lies counter-clockwise from the first: (1, 0) and (0, 1) give 1.
double geom_cross(const double& x1, const double& y1, const double& x2, const double& y2) {
    return x1 * y2 - y1 * x2;
}

double geom_direction_angle(const double& x, const double& y) {
    if (geom_vector_length(x, y) == 0.0)
        return 0.0;
    const double d = std::atan2(y, x);
    // atan2 answers -pi for a negative zero y; the half turn belongs to the upper side.
    return d == -kPi ? kPi : d;
}

namespace geom_advance {

void get_arc_bulge(double cx, double cy, double r, double a0, double a1, double& sx, double& sy,
                   double& ex, double& ey, double& bulge) {
    calc_arc_point(r, cx, cy, a0, sx, sy);
    calc_arc_point(r, cx, cy, a1, ex, ey);
    const double half_chord = calc_distance(sx, sy, ex, ey) * 0.5;
    // Has to come before the division by half_chord at the end.
    if (half_chord == 0.0)
        throw std::runtime_error("in geom_advance::get_arc_bulge()");
    double mx = 0.0, my = 0.0;
    geom_get_mid_point(sx, sy, ex, ey, mx, my);
    double d = calc_distance(mx, my, cx, cy);

    // Which side of the chord the arc's middle lies on decides between r - d and r + d.
    const darc2 arc(dpoint2(cx, cy), r, a0, a1);
    // The line runs from the chord's midpoint to the centre, so q1 lies on the short side of the
    // chord and q2 beyond the centre. A quarter arc of radius 1 has d = half_chord = 0.7071 and
    // holds q1, giving (1 - 0.7071) / 0.7071 = 0.414; the remaining three quarters hold q2 and
    // give 2.414.
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    // When the midpoint falls on the centre, as for a half circle, the line has no length and the
    // call fails; d is then 0 and the magnitude comes out as 1.
    if (usrcl::geometric::intersect_arc_line(arc, dline2(mx, my, cx, cy), q1, q2, s1, s2, t1, t2)) {
        if (is_unit_parameter(s1))
            d = -d;
        else if (!is_unit_parameter(s2))
            throw std::runtime_error("in geom_advance::get_arc_bulge()");
    }
    bulge = (d + r) / half_chord;
    if (a0 >= a1)
        bulge = -bulge;
}

} // namespace geom_advance

bool geom_get_circumference(const double& r, const double& a0, const double& a1, double& length) {
    return calc_arc_length(r, a0, a1, length);
}

bool geom_get_tangent_to_arc(const double& cx, const double& cy, const double& r, const double& px,
                             const double& py, double& t1x, double& t1y, double& t2x, double& t2y) {
    const double dist = calc_distance(px, py, cx, cy);
    // The negated form also refuses a NaN distance or radius.
    if (!(dist > r))
        return false;
    const double dx = px - cx;
    const double dy = py - cy;
    if (dx == 0.0 && dy == 0.0)
        throw EMathError("Ellegal center/end point in geom_get_tangent_to_arc function");
    // theta points from the centre to the outside point; alpha is the angle at the centre of the
    // right triangle whose right angle sits at the touching point. For radius 1 and the point (2,
    // 0), alpha = acos(0.5) = 60 degrees, and the results are (0.5, 0.866) and (0.5, -0.866).
    const double theta = std::atan2(dy, dx);
    const double alpha = std::acos(r / dist);
    t1x = cx + r * std::cos(theta + alpha);
    t1y = cy + r * std::sin(theta + alpha);
    t2x = cx + r * std::cos(theta - alpha);
    t2y = cy + r * std::sin(theta - alpha);
    return true;
}

int geom_get_mid_point(const double& x1, const double& y1, const double& x2, const double& y2,
                       double& mx, double& my) {
    if (x1 == x2 && y1 == y2) {
        mx = x1;
        my = y1;
        return 0;
    }
    // Halfway from the smaller value, so the result does not depend on the order of the points.
    const auto half_way = [](double a, double b) {
        const double lo = std::fmin(a, b);
        const double hi = std::fmax(a, b);
        return lo == hi ? lo : lo + (hi - lo) * 0.5;
    };
    mx = half_way(x1, x2);
    my = half_way(y1, y2);
    return 1;
}

int geom_get_ratio_point(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& percent, double& x, double& y) {
    if (!(percent > 0.0 && percent < 100.0) || (x1 == x2 && y1 == y2)) {
        x = x1;
        y = y1;
        return 0;
    }
    const auto at_percent = [&percent](double p, double q) {
        // Both directions measure from the smaller coordinate: going from 10 to 0 at 25 percent,
        // the last line gives 0 + 10 * 75 * 0.01 = 7.5.
        if (p == q)
            return p;
        if (p < q)
            return p + percent * (q - p) * 0.01;
        return q + (p - q) * (100.0 - percent) * 0.01;
    };
    x = at_percent(x1, x2);
    y = at_percent(y1, y2);
    return 1;
}

bool geom_get_arc_mid_point(const double& cx, const double& cy, const double& r, const double& a0,
                            const double& a1, double& x, double& y) {
    const dpoint2 s = arc_point(r, cx, cy, a0);
    const dpoint2 e = arc_point(r, cx, cy, a1);
    dpoint2 m;
    geom_get_mid_point(s.x(), s.y(), e.x(), e.y(), m.x(), m.y());
    const darc2 arc(dpoint2(cx, cy), r, a0, a1);
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    // The line starts at the centre, so q2 lies on the chord's side and q1 opposite. An arc from 0
    // to pi/2 has its middle at q2, one from 0 to 3 pi/2 at q1.
    if (!intersect_arc_line_snapped(arc, dline2(dpoint2(cx, cy), m), q1, q2, s1, s2, t1, t2))
        return false;
    if (is_unit_parameter(s1)) {
        x = q1.x();
        y = q1.y();
    } else if (is_unit_parameter(s2)) {
        x = q2.x();
        y = q2.y();
    }
    return true;
}

bool geom_arc_quadrant_points(const darc2& arc, std::vector<TGeomPointMark>& points) {
    const double cx = arc.center.x();
    const double cy = arc.center.y();
    const double r = arc.radius;
    points.assign({{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, {cx, cy - r}});
    // A full circle needs its own flag, because the strict test below would drop the point where
    // it starts and ends.
    const bool full = is_full_circle(arc.angle0(), arc.angle1());
    bool any = false;
    for (int k = 0; k < 4; ++k) {
        double t = 0.0;
        // Index k stands for the angle k pi/2, matching the order of the list. For an arc from
        // pi/4 to pi, pi/2 has t = 1/3 and is marked, while pi has t = 1 and is not.
        points[k].mark = full || (usrcl::geometric::arc_parameter(arc.angle0(), arc.angle1(),
                                                                  k * kPi * 0.5, t) &&
                                  t > 0.0 && t < 1.0);
        any = any || points[k].mark;
    }
    return any;
}

} // namespace cutils
