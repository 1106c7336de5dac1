/*
 * Works on plain coordinates and keeps no state: results go out through reference parameters,
 * which are written only when the return value reports success. geom_normal_line is the base of
 * the equation-based functions, and the three circle and line functions all end in
 * circle_line_cross, differing in the epsilon they pass and in what they check or add around it.
 * geom_cross_lines instead works from raw coordinate differences, and geom_snap_to_line builds on
 * it. The two pick tests share a strict bounding box check that runs before any distance is
 * computed.
 */
#include "Utils/geom_lines.h"

#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <cmath>

namespace cutils {

using usrcl::geometric::dline2;

namespace {

// Compared with squared lengths in the degeneracy checks, with the determinant of two unit
// normals, and passed as the finer epsilon to circle_line_cross.
constexpr double kDegenerate = 1e-15;
// Coarser than kDegenerate, so geom_circle_line_cross reports a touch over a wider band than the
// other two circle functions.
constexpr double kLineCircleEpsilon = 1e-10;
// In radians, since it is compared with an atan2 result.
constexpr double kAxisTolerance = 0.001;

// Crossings of the circle with the line by its normalised equation; point 1 is the one met first
// going from the first point towards the second.
int circle_line_cross(double x1, double y1, double x2, double y2, double cx, double cy, double r,
                      double epsilon, double& p1x, double& p1y, double& p2x, double& p2y) {
    double a = 0, b = 0, c = 0;
    if (!geom_normal_line(x1, y1, x2, y2, a, b, c))
        return kCircleLineNone;
    // (fx, fy) is the foot of the perpendicular from the origin, and (ux, uy) = (b, -a) is the
    // unit direction from the first point to the second. That direction is what makes point 1 the
    // one met first.
    const double g = 1.0 / (a * a + b * b);
    const double fx = -a * c * g;
    const double fy = -b * c * g;
    const double ux = b * std::sqrt(g);
    const double uy = -a * std::sqrt(g);
    const double t = ux * ux + uy * uy;
    if (t < epsilon)
        return kCircleLineDegenerate;
    const double wx = cx - fx;
    const double wy = cy - fy;
    // h is the signed distance of the centre from the line and disc the squared half chord. For
    // the line (0, 0)-(10, 0) and a circle about (5, 3) with r = 5, h = 3, disc = 25 - 9 = 16 and
    // s0 = 5, so the crossings lie at x = 5 - 4 = 1 and x = 5 + 4 = 9.
    const double h = ux * wy - uy * wx;
    const double disc = t * r * r - h * h;
    // epsilon bounds a difference of squares, not a distance. A slightly negative disc still
    // counts as a touch, so rounding does not lose a tangent.
    if (disc < -epsilon)
        return kCircleLineNone;
    const double s0 = ux * wx + uy * wy;
    if (disc >= epsilon) {
        const double root = std::sqrt(disc);
        p1x = fx + ux * (s0 - root) / t;
        p1y = fy + uy * (s0 - root) / t;
        p2x = fx + ux * (s0 + root) / t;
        p2y = fy + uy * (s0 + root) / t;
        return kCircleLineTwoPoints;
    }
    // A touch writes point 1 only, at the foot of the perpendicular from the centre; point 2 keeps
    // its old value.
    p1x = fx + ux * s0 / t;
    p1y = fy + uy * s0 / t;
    return kCircleLineTouch;
}

// Strictly between the bounds, or a box side of no extent.
bool within_box_side(double value, double a, double b) {
    // A side of no extent lets any value through, so for an axis-parallel segment the other
    // coordinate alone decides.
    const double lo = std::fmin(a, b);
    const double hi = std::fmax(a, b);
    return lo == hi || (lo < value && value < hi);
}

bool within_circle_box(double px, double py, double cx, double cy, double r) {
    return cx - r < px && px < cx + r && cy - r < py && py < cy + r;
}

} // namespace

bool geom_normal_line(const double& x0, const double& y0, const double& x1, const double& y1,
                      double& a, double& b, double& c) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double l2 = dx * dx + dy * dy;
    if (l2 < kDegenerate)
        return false;
    const double k = 1.0 / std::sqrt(l2);
    a = -dy * k;
    b = dx * k;
    // With this c the left side of the equation is the signed distance of a point from the line,
    // positive on the left. For (0, 2)-(4, 2): k = 0.25, a = 0, b = 1, c = 0.25 * (0 - 8) = -2,
    // that is y - 2 = 0.
    c = k * (x0 * y1 - x1 * y0);
    return true;
}

bool geom_normal_line(const TGeomPointMark& p0, const TGeomPointMark& p1, double& a, double& b,
                      double& c) {
    return geom_normal_line(p0.x, p0.y, p1.x, p1.y, a, b, c);
}

bool geom_cross_normal_lines(const TGeomPointMark& p0, const TGeomPointMark& p1,
                             const TGeomPointMark& q0, const TGeomPointMark& q1, double& x,
                             double& y) {
    double a1 = 0, b1 = 0, c1 = 0, a2 = 0, b2 = 0, c2 = 0;
    if (!geom_normal_line(p0, p1, a1, b1, c1) || !geom_normal_line(q0, q1, a2, b2, c2))
        return false;
    // Both normals have unit length, so det is the sine of the angle between the lines and the
    // threshold does not depend on how far apart the defining points are.
    const double det = a1 * b2 - a2 * b1;
    if (std::fabs(det) < kDegenerate)
        return false;
    x = (b1 * c2 - b2 * c1) / det;
    y = (a2 * c1 - a1 * c2) / det;
    return true;
}

bool geom_cross_lines(const double& x1, const double& y1, const double& x2, const double& y2,
                      const double& x3, const double& y3, const double& x4, const double& y4,
                      double& x, double& y) {
    // The differences are not normalised, so det grows with the lengths of both segments; a fixed
    // threshold here would mean a different angle for each pair.
    const double det = (x2 - x1) * (y4 - y3) - (x4 - x3) * (y2 - y1);
    if (det == 0.0)
        return false;
    const double d1 = x2 * y1 - x1 * y2;
    const double d2 = y3 * x4 - y4 * x3;
    x = ((x4 - x3) * d1 - (x2 - x1) * d2) / det;
    y = ((y4 - y3) * d1 - (y2 - y1) * d2) / det;
    return true;
}

bool geom_offset_segment(const double& x1, const double& y1, const double& x2, const double& y2,
                         const double& w, dline2& left, dline2& right) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double l2 = dx * dx + dy * dy;
    if (l2 < kDegenerate)
        return false;
    // The sign of w is dropped so that left stays on the left: (0, 0)-(10, 0) with w = -2 gives k
    // = 0.2 and a left copy at y = 2.
    const double k = std::fabs(w) / std::sqrt(l2);
    const double nx = -dy * k;
    const double ny = dx * k;
    left = dline2(x1 + nx, y1 + ny, x2 + nx, y2 + ny);
    right = dline2(x1 - nx, y1 - ny, x2 - nx, y2 - ny);
    return true;
}

void geom_snap_to_line(const double& x1, const double& y1, const double& x2, const double& y2,
                       const double& x3, const double& y3, double& x, double& y) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (dx == 0.0 && dy == 0.0)
        throw EMathError("Ellegal center/end point in geom_get_tangent_to_arc function");
    const double angle = std::atan2(dy, dx);
    const auto near = [&angle](double a) { return is_same_value(angle, a, kAxisTolerance); };
    // Nearly vertical lines, and nearly horizontal ones below, take their coordinate straight from
    // the first point. The crossing further down can then rely on y1 != y2 and x1 != x2.
    if (near(kPi / 2) || near(-kPi / 2)) {
        x = x1;
        y = y3;
        return;
    }
    if (near(-kPi) || near(kPi) || near(0.0) || near(kTwoPi)) {
        x = x3;
        y = y1;
        return;
    }
    // Octants: the upper bound of each belongs to it, so +-pi/4 and +-3 pi/4 fall one way each.
    const bool steep =
        (kPi / 4 < angle && angle <= 3 * kPi / 4) || (-3 * kPi / 4 < angle && angle <= -kPi / 4);
    // At the limits, an angle of pi/4 counts as flat and -pi/4 as steep.
    const bool flat = !steep;
    // A second point with a different coordinate makes the axis-parallel line through P3.
    if (flat) {
        // If y1 equals y3, y2 must differ from it, so the vertical line has length. For (0,
        // 0)-(10, 5) and P3 = (4, 0), yo is 5 and the crossing is (4, 2).
        const double yo = y1 == y3 ? y2 : y1;
        geom_cross_lines(x1, y1, x2, y2, x3, y3, x3, yo, x, y);
    } else {
        const double xo = x1 == x3 ? x2 : x1;
        geom_cross_lines(x1, y1, x2, y2, x3, y3, xo, y3, x, y);
    }
}

int geom_circle_line_cross(const double& x1, const double& y1, const double& x2, const double& y2,
                           const double& cx, const double& cy, const double& r, double& p1x,
                           double& p1y, double& p2x, double& p2y) {
    return circle_line_cross(x1, y1, x2, y2, cx, cy, r, kLineCircleEpsilon, p1x, p1y, p2x, p2y);
}

int geom_circle_line_cross_dist(const double& x1, const double& y1, const double& x2,
                                const double& y2, const double& cx, const double& cy,
                                const double& r, double& p1x, double& p1y, double& p2x, double& p2y,
                                double& dist1, double& dist2) {
    const int code = circle_line_cross(x1, y1, x2, y2, cx, cy, r, kDegenerate, p1x, p1y, p2x, p2y);
    // For a touch this is the centre's distance from the line, which can differ slightly from r. A
    // distance whose point was not written is left alone.
    if (code == kCircleLineTwoPoints || code == kCircleLineTouch)
        dist1 = calc_distance(p1x, p1y, cx, cy);
    if (code == kCircleLineTwoPoints)
        dist2 = calc_distance(p2x, p2y, cx, cy);
    return code;
}

int geom_circle_segment_cross(const TGeomPointMark& p0, const TGeomPointMark& p1,
                              const TGeomPointMark& center, const double& r, TGeomPointMark& q1,
                              TGeomPointMark& q2) {
    // The test is on the centre, not on the crossings: the points returned belong to the infinite
    // line and may lie beyond p0 or p1.
    if (!within_box_side(center.x, p0.x, p1.x) || !within_box_side(center.y, p0.y, p1.y))
        return kCircleLineNone;
    return circle_line_cross(p0.x, p0.y, p1.x, p1.y, center.x, center.y, r, kDegenerate, q1.x, q1.y,
                             q2.x, q2.y);
}

bool geom_point_in_circle(const double& px, const double& py, const double& cx, const double& cy,
                          const double& r) {
    // The box check spares the square root for distant points and also turns away a radius of zero
    // or less.
    return within_circle_box(px, py, cx, cy, r) && calc_distance(cx, cy, px, py) < r;
}

bool GetArcCrossPoint(const double& px, const double& py, const double& cx, const double& cy,
                      const double& start_angle, const double& end_angle, const double& r,
                      const double& tolerance, std::vector<std::pair<double, double>>& centers,
                      std::vector<double>& distances, std::vector<int>& codes) {
    if (!within_circle_box(px, py, cx, cy, r))
        return false;
    const double dist = calc_distance(px, py, cx, cy);
    // There is no lower limit, so a point deep inside the circle passes as well. The box above has
    // already capped each coordinate at r, so the tolerance only matters towards the corners of
    // the box.
    if (!(dist <= r + tolerance))
        return false;
    // Only the exact pair 0 and kTwoPi skips the angle test, and with it the exception for a point
    // on the centre, where no direction exists.
    if (!(start_angle == 0.0 && end_angle == kTwoPi)) {
        const double dx = px - cx;
        const double dy = py - cy;
        if (dx == 0.0 && dy == 0.0)
            throw EMathError("Ellegal center/end point in GetArcCrossPoint function");
        const double theta = std::atan2(dy, dx);
        const double lo = std::fmin(start_angle, end_angle);
        const double hi = std::fmax(start_angle, end_angle);
        if (!(lo < theta && theta < hi))
            return false;
    }
    // The three lists grow together, so equal indexes describe the same arc as long as callers
    // keep them at equal length. Earlier entries stay.
    centers.emplace_back(cx, cy);
    distances.push_back(std::fabs(dist - r));
    codes.push_back(kPickArc);
    return true;
}

} // namespace cutils
