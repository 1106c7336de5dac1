/*
 * Tests a piece against the downward ray by cheap rejections on its end points first, and only
 * then works out its height at x. ray_down_cross compares the height from ray_elem_y_at with the
 * point's y, passing on its own tol so that both judge nearness alike.
 */
#include "engine/kernel/ray_down_cross.h"

#include "engine/element/elem_ends.h"
#include "engine/element/position_tests.h"

#include <algorithm>
#include <cmath>

namespace {

bool near(pt_t p, double x, double y, double tol) {
    return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

} // namespace

double ray_elem_y_at(const elem_t* piece, double x, double y, double tol) {
    const uint32_t kind = elem_kind(piece->flags);
    if (kind != ELEM_LINE && kind != ELEM_ARC)
        return y + 1.0;
    pt_t s{}, e{};
    (void)elem_ends(piece->flags, piece->data, &s, &e); // an unknown kind gives (0, 0)
    if (near(s, x, y, tol))
        return s.y;
    if (near(e, x, y, tol))
        return e.y;
    if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(piece->data);
        const double u = std::fabs(x - a->centre.x);
        double w = 0.0;
        // Within tol of the circle's leftmost or rightmost point, or beyond it, w stays 0, so the
        // root never gets a negative argument.
        if (!(std::fabs(a->radius - u) <= tol || u > a->radius))
            w = std::sqrt(a->radius * a->radius - u * u);
        // With radius 5 about (0, 0) and x = 3, w is 4: ends averaging above the centre give 4,
        // otherwise -4.
        return 0.5 * (s.y + e.y) > a->centre.y ? a->centre.y + w : a->centre.y - w;
    }
    double out = y + 1.0;
    if (line_y_at_x(s.x, s.y, e.x, e.y, x, &out) != 0)
        return y + 1.0;
    return out;
}

int32_t ray_down_cross(const elem_t* piece, double x, double y, int32_t* sign, double* at,
                       double tol) {
    *sign = 0;
    *at = y;
    const uint32_t kind = elem_kind(piece->flags);
    if (kind != ELEM_LINE && kind != ELEM_ARC)
        return 0;
    pt_t s{}, e{};
    (void)elem_ends(piece->flags, piece->data, &s, &e); // an unknown kind gives (0, 0)
    if (std::fabs(s.x - e.x) < tol)
        return 0; // vertical: parallel to the ray
    const double xmin = std::min(s.x, e.x), xmax = std::max(s.x, e.x);
    const double ymin = std::min(s.y, e.y);
    // Only the lower end is tested in y, since a sloping piece may start below the point and
    // finish above it.
    if (ymin >= y + tol || x - tol >= xmax || xmin >= x + tol)
        return 0;
    const double yh = ray_elem_y_at(piece, x, y, tol);
    if (std::fabs(yh - y) < tol) {
        *at = y; // the point lies on the piece
        return 1;
    }
    if (yh >= y + tol)
        return 0;
    if (s.x < e.x) {
        if (std::fabs(x - s.x) < tol)
            return 0;
        *sign = -1;
    } else {
        if (std::fabs(x - e.x) < tol)
            return 0;
        *sign = 1;
    }
    *at = yh;
    return 1;
}
