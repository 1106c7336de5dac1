/*
 * Handles lines of the form a x + b y + c = 0 in doubles at integer-unit scale, and rounds only
 * the resulting points back to integers.
 */
#include "engine/element/iline_eq.h"

#include "engine/base/status.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"

#include <cmath>
#include <cstdlib>

namespace {

ipt_t rounded(pt_t p) {
    return {ipt_round(p.x), ipt_round(p.y)};
}

bool within_two_units(ipt_t a, ipt_t b) {
    // Widened to 64 bits because the difference of two int32 values can overflow.
    return std::llabs(static_cast<int64_t>(a.x) - b.x) <= 2 &&
           std::llabs(static_cast<int64_t>(a.y) - b.y) <= 2;
}

} // namespace

int32_t iline_eq_from_ipts(ipt_t p1, ipt_t p2, line_eq_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = line_eq_t{};
    if (p1.x == p2.x && p1.y == p2.y)
        return kern_err_raise(ST_BAD_STATE);
    if (p1.x == p2.x) {
        *out = {1.0, 0.0, -static_cast<double>(p1.x)};
    } else if (p1.y == p2.y) {
        *out = {0.0, 1.0, -static_cast<double>(p1.y)};
    } else {
        // The divisor cannot be zero, as equal x was handled above. Points (1, 1) and (3, 5) give
        // m = -2 and the line {-2, 1, 1}; (3, 5) checks as -6 + 5 + 1 = 0.
        const double m = -(static_cast<double>(p2.y) - p1.y) / (static_cast<double>(p2.x) - p1.x);
        *out = {m, 1.0, -m * p1.x - p1.y};
    }
    return ST_OK;
}

int32_t iline_eq_foot(ipt_t p, const line_eq_t& eq, ipt_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    pt_t foot{};
    const int32_t st = line_eq_foot(p.x, p.y, eq.a, eq.b, eq.c, &foot);
    *out = st == ST_OK ? rounded(foot) : ipt_t{0, 0};
    return st;
}

int32_t ieq_icircle_points(const line_eq_t& eq, ipt_t centre, int32_t radius, int32_t* count,
                           ipt_t out[2]) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if ((std::fabs(eq.a) < 1e-6 && std::fabs(eq.b) < 1e-6) || radius <= 0)
        return kern_err_raise(ST_BAD_ARG);
    const circle_t circle{3,
                          {static_cast<double>(centre.x), static_cast<double>(centre.y)},
                          static_cast<double>(radius)};
    pt_t found[2] = {};
    const int32_t st = line_eq_circle_points(eq.a, eq.b, eq.c, circle, count, found);
    for (int32_t i = 0; i < *count; ++i)
        out[i] = rounded(found[i]);
    // A near-tangent line can yield two crossings that differ only by rounding: (10, 5) and (11,
    // 7) count as one, and the first is kept.
    if (*count == 2 && within_two_units(out[0], out[1]))
        *count = 1;
    return st;
}
