#include "engine/element/angles.h"

#include <cmath>

namespace {

constexpr double kAxisTol = angle_rule::AXIS_TOL;

// Lifts b by whole turns until it is not below a; a gap of many turns (from outside data) is
// closed in one step first.
double lift_above(double b, double a) {
    if (a - b > 64.0 * K_2PI)
        b += std::floor((a - b) / K_2PI) * K_2PI;
    while (b < a)
        b += K_2PI;
    return b;
}

} // namespace

double ang_fold_half_turn(double a) {
    if (std::fabs(a) > 64.0 * K_2PI)
        a = std::fmod(a, K_2PI);
    while (a < -K_PI)
        a += K_2PI;
    while (a >= K_PI)
        a -= K_2PI;
    return a;
}

double ang_norm(double a) {
    return angle_rule::norm(a);
}

int32_t vec_angle(double dx, double dy, double* out) {
    return angle_rule::direction(dx, dy, out);
}

int32_t pt_angle(pt_t p1, pt_t p2, double* out) {
    return vec_angle(p2.x - p1.x, p2.y - p1.y, out);
}

int32_t pt_angle_about(pt_t centre, pt_t p, double* out) {
    *out = 0.0;
    return pt_angle(centre, p, out);
}

double pt_direction(pt_t from, pt_t to) {
    double a = 0.0;
    (void)pt_angle(from, to, &a); // coincident points give the angle 0
    return a;
}

int32_t vec_angle_tol(double dx, double dy, double* out, double tol) {
    *out = 0.0;
    if (std::fabs(dx) < tol && std::fabs(dy) < tol)
        return kern_err_raise(ST_BAD_ARG);
    *out = std::atan2(dy, dx);
    return 0;
}

int32_t pt_angle_tol(pt_t p1, pt_t p2, double* out, double tol) {
    return vec_angle_tol(p2.x - p1.x, p2.y - p1.y, out, tol);
}

int32_t vec_polar(double r, double angle, pt_t* out) {
    if (r > 0.0) {
        *out = {r * std::cos(angle), r * std::sin(angle)};
        return 0;
    }
    *out = {0.0, 0.0};
    return kern_err_raise(ST_BAD_ARG);
}

void pt_on_circle(pt_t centre, double r, double angle, pt_t* out) {
    pt_t v;
    (void)vec_polar(r, angle, &v); // a radius not above 0 gives (0, 0): the centre
    *out = {centre.x + v.x, centre.y + v.y};
}

int arc_angle_within(double a, double start, double end) {
    const double span = std::fabs(end - start);
    a = ang_norm(a);
    start = ang_norm(start);
    end = ang_norm(end);
    if (std::fabs(start - end) <= 1e-10 && span > K_PI)
        end += K_2PI;
    end = lift_above(end, start);
    a = lift_above(a, start);
    if (std::fabs(a - start) / 100.0 < 1e-6 || std::fabs(a - end) / 100.0 < 1e-6)
        return 1;
    return a <= end ? 1 : 0;
}

int arc_angle_within_strict(double a, double start, double end) {
    a = ang_norm(a);
    start = ang_norm(start);
    end = lift_above(ang_norm(end), start);
    a = lift_above(a, start);
    return a <= end ? 1 : 0;
}

int angle_differs(double a, double b) {
    a = ang_norm(a);
    b = ang_norm(b);
    if (std::fabs(a - b) < kAxisTol)
        return 0;
    return std::fabs(ang_fold_half_turn(a) - ang_fold_half_turn(b)) < kAxisTol ? 0 : 1;
}

void ang_dist(double a, double b, double* out) {
    double d = std::fabs(ang_norm(a) - ang_norm(b));
    if (d > K_PI)
        d = K_2PI - d;
    *out = d;
}

void pt_side_tol(pt_t p, pt_t a, pt_t b, double tol, int32_t* out) {
    const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
    if (std::fabs(cross) < tol)
        *out = -1;
    else
        *out = cross < 0.0 ? 0 : 1;
}

void pt_side(pt_t p, pt_t a, pt_t b, int32_t* out) {
    pt_side_tol(p, a, b, 1e-6, out);
}

int32_t chk_dir(int32_t dir) {
    return dir == 1 || dir == -1 ? 0 : kern_err_raise(ST_BAD_ARG);
}

int32_t chk_1to3(int32_t v) {
    return v >= 1 && v <= 3 ? 0 : kern_err_raise(ST_BAD_ARG);
}

int32_t chk_positive(int32_t n) {
    return n > 0 ? 0 : kern_err_raise(ST_BAD_ARG);
}
