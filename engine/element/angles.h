#pragma once

// Angles, directions and polar points: the small operations on which nearly all of the kernel's
// geometry rests. Angles are radians, counter-clockwise from +x.

#include "engine/element/kernel_base.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdint>

constexpr double K_PI = usrcl::math::kPi;
constexpr double K_2PI = usrcl::math::kTwoPi;
constexpr double K_PI_2 = usrcl::math::kPi / 2;
constexpr double K_3PI_2 = 3 * usrcl::math::kPi / 2;

// Brings an angle into [0, 2pi) by whole turns; a value within 1e-10 below 2pi becomes 0.
// Values many turns away are brought near with fmod first, so huge angles from outside data
// cost no more than small ones; a non-finite angle comes back as NaN.
double ang_norm(double a);
// ang_norm and vec_angle (below) inline, for the arc constructors every arc of every painted
// path passes: the two functions call these, so there is one rule either way.
namespace angle_rule {
constexpr double AXIS_TOL = 1e-6;

inline double norm(double a) {
    // Whole turns one at a time, as everywhere in the engine; a value many turns away (from
    // outside data) is first brought near, since subtracting 2pi from 1e300 changes nothing.
    if (std::fabs(a) > 64.0 * K_2PI)
        a = std::fmod(a, K_2PI);
    while (a < 0.0)
        a += K_2PI;
    while (a >= K_2PI)
        a -= K_2PI;
    if (std::fabs(a - K_2PI) < 1e-10)
        a = 0.0;
    return a;
}

inline int32_t direction(double dx, double dy, double* out) {
    *out = 0.0;
    if (std::fabs(dx) < AXIS_TOL && std::fabs(dy) < AXIS_TOL)
        return kern_err_raise(ST_BAD_ARG);
    if (std::fabs(dy) < AXIS_TOL)
        *out = dx > 0.0 ? 0.0 : K_PI;
    else if (std::fabs(dx) < AXIS_TOL)
        *out = dy > 0.0 ? K_PI_2 : K_3PI_2;
    else
        *out = std::atan2(dy, dx);
    return 0;
}
} // namespace angle_rule
// Brings an angle into [-pi, pi) by whole turns, likewise.
double ang_fold_half_turn(double a);

// Direction of (dx, dy): exactly 0, pi/2, pi or 3pi/2 when a component is below 1e-6, otherwise
// atan2 in (-pi, pi), not normalised. Both components below 1e-6 fail with 0xF001 and give 0.
[[nodiscard]] int32_t vec_angle(double dx, double dy, double* out);
[[nodiscard]] int32_t pt_angle(pt_t p1, pt_t p2, double* out);
[[nodiscard]] int32_t pt_angle_about(pt_t centre, pt_t p, double* out);
// pt_angle as a value, for expressions: coincident points give 0 (the failure is still
// recorded as the last error).
double pt_direction(pt_t from, pt_t to);
// Direction by atan2 alone; fails with 0xF001 when both components are below tol.
[[nodiscard]] int32_t vec_angle_tol(double dx, double dy, double* out, double tol);
[[nodiscard]] int32_t pt_angle_tol(pt_t p1, pt_t p2, double* out, double tol);

// (r cos a, r sin a); a radius not above 0 gives (0, 0) and 0xF001.
[[nodiscard]] int32_t vec_polar(double r, double angle, pt_t* out);
// centre + vec_polar(r, angle); a radius not above 0 yields the centre (the failure of vec_polar
// is still recorded as the last error).
void pt_on_circle(pt_t centre, double r, double angle, pt_t* out);

// Whether angle a lies on the counter-clockwise sweep from start to end: ends accepted within
// 1e-4 radians; equal ends given a full turn apart mean the whole circle.
int arc_angle_within(double a, double start, double end);
// The same with exact ends and no full-turn rule.
int arc_angle_within_strict(double a, double start, double end);
// 1 when the two directions differ by 1e-6 or more (either side of 0 counts as the same).
int angle_differs(double a, double b);
// The smaller angle between two directions, 0 to pi.
void ang_dist(double a, double b, double* out);

// Side of p against the directed line a->b: 1 left, 0 right, -1 when the cross product (an
// area, not a distance) is below tol in magnitude.
void pt_side_tol(pt_t p, pt_t a, pt_t b, double tol, int32_t* out);
void pt_side(pt_t p, pt_t a, pt_t b, int32_t* out);

// Argument checks: a direction of +1 or -1, a code of 1 to 3, a positive count; 0xF001 otherwise.
[[nodiscard]] int32_t chk_dir(int32_t dir);
[[nodiscard]] int32_t chk_1to3(int32_t v);
[[nodiscard]] int32_t chk_positive(int32_t n);
