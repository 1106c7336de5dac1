/*
 * Computes polar points, rotations, the circle through three points and rectangle corners for
 * integer coordinates. The trigonometry runs in double and is rounded at the end; a turned point
 * or a circle centre outside the int32 range is refused rather than clamped. Quarter and half
 * turns skip the trigonometry.
 */
#include "engine/element/ipt_geom.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/circle_three_points.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/kern_err.h"
#include "engine/element/rounding.h"

#include <cmath>

namespace {

constexpr double INT32_LIMIT = 2147483647.0;

bool off_grid(double v) {
    // The limit itself is refused, while 2147483646.9 passes and still rounds to a value that
    // fits.
    return std::fabs(v) >= INT32_LIMIT;
}

} // namespace

int32_t ipt_direction(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out) {
    *out = 0;
    return ipt_angle(x1, y1, x2, y2, out);
}

int32_t ipt_polar(int32_t r, double theta, ipt_t* out) {
    if (r <= 0) {
        *out = {0, 0};
        return kern_err_raise(ST_BAD_ARG);
    }
    *out = {ipt_round(r * std::cos(theta)), ipt_round(r * std::sin(theta))};
    return ST_OK;
}

void ipt_polar_at(int32_t cx, int32_t cy, int32_t r, double theta, ipt_t* out) {
    ipt_t v{};
    (void)ipt_polar(r, theta, &v); // a radius of 0 or less leaves the centre
    // Near the ends of the int32 range the sum saturates instead of overflowing.
    *out = {iround(static_cast<double>(cx) + v.x), iround(static_cast<double>(cy) + v.y)};
}

int32_t ipt_rotate(int32_t x, int32_t y, double theta, ipt_t* out) {
    theta = ang_fold_half_turn(theta);
    // Written as a negated comparison so that a NaN, which fails every comparison, also takes this
    // branch.
    if (!(std::fabs(theta) >= 1e-6)) { // no turn, or a non-finite angle
        *out = {x, y};
        return ST_OK;
    }
    theta = ang_norm(theta);
    // Right-angle turns only swap and negate the integers, so nothing is lost to rounding: (5, 2)
    // becomes (-2, 5), (-5, -2) or (2, -5) after one, two or three quarter turns.
    if (std::fabs(theta - K_PI_2) < 1e-6) {
        *out = {-y, x};
    } else if (std::fabs(theta - K_PI) < 1e-6) {
        *out = {-x, -y};
    } else if (std::fabs(theta - K_3PI_2) < 1e-6) {
        *out = {y, -x};
    } else {
        pt_t r{};
        vec_rotate(x, y, theta, &r);
        if (off_grid(r.x) || off_grid(r.y))
            return kern_err_raise(ST_INT_OVERFLOW);
        *out = {ipt_round(r.x), ipt_round(r.y)};
    }
    return ST_OK;
}

int32_t ipt_rotate_about(int32_t cx, int32_t cy, int32_t x, int32_t y, double theta, ipt_t* out) {
    // The turn goes into a local and out is written only on success, so a caller may pass as out
    // the very point it is turning; ivpath_rotate does so.
    ipt_t v{};
    int32_t st = ipt_rotate(x - cx, y - cy, theta, &v);
    if (st == ST_OK)
        // Near the ends of the int32 range the sum saturates instead of overflowing.
        *out = {iround(static_cast<double>(cx) + v.x), iround(static_cast<double>(cy) + v.y)};
    return st;
}

int32_t ipt_circle_centre(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                          ipt_t* centre, int32_t* dir) {
    *centre = {0, 0};
    *dir = 1;
    // The centre is worked out in a local, so either failure below leaves (0, 0) in centre.
    pt_t c{};
    int32_t st = circle_from_3pts({double(x1), double(y1)}, {double(x2), double(y2)},
                                  {double(x3), double(y3)}, &c, dir);
    if (st != ST_OK)
        return st;
    if (off_grid(c.x) || off_grid(c.y))
        return kern_err_raise(ST_INT_OVERFLOW);
    *centre = {ipt_round(c.x), ipt_round(c.y)};
    return ST_OK;
}

void irect_corners(int32_t cx, int32_t cy, int32_t height, int32_t width, double theta,
                   ipt_t out[4]) {
    // Halved before the turn: a width of 5 gives 2 on each side, so the corners lie 4 apart.
    const int32_t hw = width / 2;
    const int32_t hh = height / 2;
    const ipt_t unturned[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        ipt_t p = unturned[i];
        if (std::fabs(theta) >= 1e-6)
            (void)ipt_rotate(p.x, p.y, theta,
                             &p); // a corner that would leave the grid stays unturned
        // The centre is added last because the turn is about the origin.
        out[i] = {p.x + cx, p.y + cy};
    }
}
