/*
 * Builds implicit lines from two points or from a point and a normal, and intersects two of them
 * by determinants.
 */
#include "engine/element/line_eq.h"

#include "engine/base/status.h"
#include "engine/element/kern_err.h"

#include <cmath>

int32_t line_eq_from_pts(double x1, double y1, double x2, double y2, line_eq_t* out) {
    *out = line_eq_t{};
    const bool same_x = std::fabs(x1 - x2) < 1e-6;
    const bool same_y = std::fabs(y1 - y2) < 1e-6;
    if (same_x && same_y)
        return kern_err_raise(ST_BAD_STATE);
    if (same_x) {
        *out = {1, 0, -x1};
    } else if (same_y) {
        *out = {0, 1, -y1};
    } else {
        // For (0, 1) and (2, 5), m is -2 and the constant is -1, giving -2x + y - 1 = 0.
        const double m = -(y2 - y1) / (x2 - x1);
        *out = {m, 1, -m * x1 - y1};
    }
    return ST_OK;
}

// With both normal parts present the coefficients keep the normal's length; a part below 1e-6 is
// dropped and the line becomes axis-parallel with a unit coefficient.
int32_t line_eq_normal(double x, double y, double nx, double ny, line_eq_t* out) {
    *out = line_eq_t{};
    const bool has_x = std::fabs(nx) >= 1e-6;
    const bool has_y = std::fabs(ny) >= 1e-6;
    if (has_x && has_y)
        *out = {nx, ny, -nx * x - ny * y};
    else if (has_x)
        *out = {1, 0, -x};
    else if (has_y)
        *out = {0, 1, -y};
    else
        return kern_err_raise(ST_BAD_ARG);
    return ST_OK;
}

int32_t line_eq_intersect(double a1, double b1, double c1, double a2, double b2, double c2,
                          pt_t* out) {
    // For x = 2 and y = 3 the determinant is 1 and the result is (2, 3).
    const double det = a1 * b2 - a2 * b1;
    if (std::fabs(det) < 1e-10) {
        *out = {0, 0};
        return kern_err_raise(ST_DEGENERATE);
    }
    *out = {(b1 * c2 - b2 * c1) / det, (a2 * c1 - a1 * c2) / det};
    return ST_OK;
}
