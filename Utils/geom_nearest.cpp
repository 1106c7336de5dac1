/*
 * Finds nearest points by computing a candidate on the figure itself, such as a radial projection
 * or a perpendicular foot, and falling back on the nearer end when that candidate is outside the
 * arc or segment. The shorter variants call the fuller ones and drop the extra results. The
 * three-point functions build on geom_get_circle_3points, whose centre also gives the angles that
 * put the arc's ends in order. No state is kept between calls.
 */
#include "Utils/geom_nearest.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::drect2;

namespace {

// Three points count as collinear when the sine of the angle between their two chords is below
// this: points that only rounding moved off a line (a point picked at a pixel, read back in
// millimetres) make no circle of astronomical radius.
constexpr double kCollinear = 1e-12;

// Writes both coordinates of a result at once.
void assign(double x, double y, double& out_x, double& out_y) {
    out_x = x;
    out_y = y;
}

// Fills the box in the order left, top, right, bottom; y points up, so top is cy + r.
TGeomDrawBox circle_box(double cx, double cy, double r) {
    return {cx - r, cy + r, cx + r, cy - r};
}

} // namespace

bool geom_circles_facing_points(const dpoint2& p, const double& rp, const dpoint2& q,
                                const double& rq, dpoint2& on_p, dpoint2& on_q) {
    const dpoint2 d = q - p;
    const double dist = norm(d);
    // The >= also rejects coincident centres, even with two zero radii, so dist is above zero in
    // the divisions below.
    if (std::fabs(rp) + std::fabs(rq) >= dist)
        return false;
    double u = 0, v = 0;
    if (!usrcl::math::checked_divide(rp, dist, u) || !usrcl::math::checked_divide(rq, dist, v))
        return false;
    // Each radius becomes a fraction of the centre distance, measured from its own centre. Centres
    // (0, 0) and (10, 0) with radii 2 and 3 give u = 0.2 and v = 0.3, hence (2, 0) and (7, 0).
    on_p = p + d * u;
    on_q = q - d * v;
    return true;
}

bool geom_arcs_facing_points(const darc2& a, const darc2& b, dpoint2& on_a, dpoint2& on_b) {
    return geom_circles_facing_points(a.center, a.radius, b.center, b.radius, on_a, on_b);
}

bool geom_arc_point_param(const darc2& arc, const dpoint2& p, double& t) {
    double direction = 0.0;
    // The parameter is computed only if a direction exists, so the order of the two calls matters.
    return usrcl::geometric::angle(p - arc.center, direction) &&
           usrcl::geometric::arc_parameter(arc.angle0(), arc.angle1(), direction, t);
}

bool geom_arc_closest_point_param(const darc2& arc, const dpoint2& p, dpoint2& out, double& t) {
    // The parameter goes to a local first, so t is unchanged on failure and never receives a value
    // outside the arc.
    double s = 0.0;
    if (!geom_arc_point_param(arc, p, s))
        return false;
    if (is_unit_parameter(s)) {
        out = arc.point_at(s);
        t = s;
        return true;
    }
    // The direction of p misses the sweep, so the nearest point is an end; <= picks the end point
    // on a tie.
    if (norm2(arc.point1() - p) <= norm2(arc.point0() - p)) {
        out = arc.point1();
        t = 1.0;
    } else {
        out = arc.point0();
        t = 0.0;
    }
    return true;
}

bool geom_arc_closest_point(const darc2& arc, const dpoint2& p, dpoint2& out) {
    double t = 0.0;
    return geom_arc_closest_point_param(arc, p, out, t);
}

void geom_short_distance(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& px, const double& py, double& dist) {
    double x = 0, y = 0;
    geom_get_short_distance(x1, y1, x2, y2, px, py, x, y, dist);
}

int geom_get_short_distance(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& px, const double& py, double& x, double& y,
                            double& dist) {
    const double d1 = calc_distance(x1, y1, px, py);
    const double d2 = calc_distance(x2, y2, px, py);
    int code = kNearestEnd;
    // Equal distances choose the second end, which includes a segment whose ends coincide.
    if (d1 >= d2) {
        assign(x2, y2, x, y);
        dist = d2;
    } else {
        code = kNearestStart;
        assign(x1, y1, x, y);
        dist = d1;
    }
    // A foot on the segment at distance 0 is a point on the segment: it is nearer than either
    // end unless it is that end.
    double fx = 0, fy = 0, h = 0;
    // The foot replaces the end only when strictly nearer. For (0, 0)-(10, 0) and the point (3,
    // 4), the start is first taken at distance 5, then the foot (3, 0) wins with 4. A point on an
    // end keeps that end's code, because h cannot be below 0.
    if (check_vertline(x1, y1, x2, y2, px, py, fx, fy, h) && h < dist) {
        code = kNearestInside;
        assign(fx, fy, x, y);
        dist = h;
    }
    return code;
}

void geom_point_arc_distance(const double& cx, const double& cy, const double& r,
                             const double& start_angle, const double& end_angle, const double& px,
                             const double& py, double& dist) {
    const darc2 arc(dpoint2(cx, cy), r, start_angle, end_angle);
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    // The line runs from the centre to the point. The second crossing counts only if it is on the
    // arc (s2) and not behind the centre as seen from the point (t2); otherwise the ends decide.
    // For r = 5 about the origin and the point (6, 8) within the sweep, the crossing is (3, 4) and
    // the distance 5.
    if (intersect_arc_line_snapped(arc, dline2(cx, cy, px, py), q1, q2, s1, s2, t1, t2) &&
        is_unit_parameter(s2) && t2 >= 0.0) {
        dist = calc_distance(px, py, q2.x(), q2.y());
        return;
    }
    double e0x = 0, e0y = 0, e1x = 0, e1y = 0;
    calc_arc_point(r, cx, cy, start_angle, e0x, e0y);
    calc_arc_point(r, cx, cy, end_angle, e1x, e1y);
    dist = std::fmin(calc_distance(px, py, e0x, e0y), calc_distance(px, py, e1x, e1y));
}

bool geom_get_circle_3points(const double& x1, const double& y1, const double& x2, const double& y2,
                             const double& x3, const double& y3, double& cx, double& cy,
                             double& r) {
    // Coordinates are taken relative to the first point, which keeps the squares below small for
    // figures far from the origin.
    const double a = x2 - x1;
    const double b = y2 - y1;
    const double c = x3 - x1;
    const double d = y3 - y1;
    const double det = a * d - c * b;
    const double s1 = a * a + b * b;
    const double s2 = c * c + d * d;
    // det is the product of the chord lengths and the sine between them, so this bounds the sine
    // whatever the scale. With coincident points both sides can be 0, and <= still rejects them
    // before the division.
    if (std::fabs(det) <= kCollinear * std::sqrt(s1 * s2))
        return false;
    const double k = 0.5 / det;
    // (ux, uy) is the centre seen from the first point. For (0, 0), (2, 0), (0, 2): det = 4, s1 =
    // s2 = 4, k = 0.125, so the centre is (1, 1) and r = sqrt(2).
    const double ux = (s1 * d - s2 * b) * k;
    const double uy = (a * s2 - c * s1) * k;
    r = std::sqrt(ux * ux + uy * uy);
    cx = x1 + ux;
    cy = y1 + uy;
    return true;
}

bool geom_line_point_at_cursor(const double& x1, const double& y1, const double& x2,
                               const double& y2, const double& cursor_x, const double& cursor_y,
                               double& x, double& y) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return false;
    // Dividing by the larger difference keeps the divisor non-zero and the slope within 1, so the
    // point moves no faster than the cursor. For (0, 0)-(10, 5) and the cursor (4, 9) the result
    // is (4, 2).
    if (std::fabs(dy) <= std::fabs(dx)) {
        x = cursor_x;
        y = y1 + dy * (cursor_x - x1) / dx;
    } else {
        x = x1 + dx * (cursor_y - y1) / dy;
        y = cursor_y;
    }
    return true;
}

bool geom_get_arc_3points_box(const double& x1, const double& y1, const double& x2,
                              const double& y2, const double& x3, const double& y3,
                              TGeomDrawBox& box, double& start_x, double& start_y, double& end_x,
                              double& end_y) {
    double cx = 0, cy = 0, r = 0;
    if (!geom_get_circle_3points(x1, y1, x2, y2, x3, y3, cx, cy, r))
        return false;
    box = circle_box(cx, cy, r);
    const double theta1 = std::atan2(y1 - cy, x1 - cx);
    // The differences are not wrapped and can lie anywhere between -2 pi and 2 pi, hence the
    // separate cases for the sign of d2 below.
    const double d2 = std::atan2(y2 - cy, x2 - cx) - theta1;
    const double d3 = std::atan2(y3 - cy, x3 - cx) - theta1;
    // The counter-clockwise arc from the first point to the third misses the middle point when
    // the middle lies beyond the third going counter-clockwise: then the ends change places.
    const bool exchange = (d2 > 0 && 0 < d3 && d3 < d2) || (d2 < 0 && !(d2 < d3 && d3 < 0));
    // With the points at 0, -90 and 180 degrees, d2 = -90 and d3 = 180, so the ends change places:
    // counter-clockwise from 180 to 360 passes 270, the middle point.
    if (exchange) {
        assign(x3, y3, start_x, start_y);
        assign(x1, y1, end_x, end_y);
    } else {
        assign(x1, y1, start_x, start_y);
        assign(x3, y3, end_x, end_y);
    }
    return true;
}

bool geom_get_circle_box(const double& cx, const double& cy, const double& px, const double& py,
                         const double& qx, const double& qy, TGeomDrawBox& box, double& start_x,
                         double& start_y, double& end_x, double& end_y) {
    // Only p sets the radius; q is passed on as given and need not lie on the circle.
    box = circle_box(cx, cy, calc_distance(cx, cy, px, py));
    assign(px, py, start_x, start_y);
    assign(qx, qy, end_x, end_y);
    return true;
}

void geom_calc_se_angles(const double& start_x, const double& start_y, const double& end_x,
                         const double& end_y, const double& center_x, const double& center_y,
                         bool clockwise, double& start_angle, double& end_angle) {
    calc_se_angles(start_x, start_y, end_x, end_y, center_x, center_y, clockwise, start_angle,
                   end_angle);
}

void geom_normalize_rect2(const drect2& rect, drect2& out) {
    usrcl::geometric::normalised(rect, out);
}

bool geom_scale_points(const std::vector<std::pair<double, double>>& points, const double& sx,
                       const double& sy, std::vector<std::pair<double, double>>& out) {
    // out must not be the same vector as points, because it is emptied before points is read.
    out.clear();
    if (points.empty())
        return true;
    // Unit factors copy the list, so the coordinates stay bit for bit the same instead of passing
    // through a subtraction and an addition.
    if (sx == 1.0 && sy == 1.0) {
        out = points;
        return true;
    }
    const std::pair<double, double> first = points.front();
    out.reserve(points.size());
    // The first point maps onto itself. With factors 2 and 3, the points (1, 1) and (3, 2) become
    // (1, 1) and (5, 4); a negative factor mirrors about the first point.
    for (const auto& p : points)
        out.emplace_back(first.first + (p.first - first.first) * sx,
                         first.second + (p.second - first.second) * sy);
    return true;
}

} // namespace cutils
