#pragma once

// Whether a point lies farther along a real line than another, as the lengths of
// line_length_side compare (`line_length_side(l, p, before) > line_length_side(l, q, before)`),
// without measuring either where their squares decide. Off the line's ends both lengths are
// pt_dist to one end: |dx| or |dy| alone where the other lies under pt_dist's guard, else the
// square root of dx^2 + dy^2. The square taken the same way is within a few roundings of the
// length's square, so where the squares lie apart by more than RBLD_ORDER_SLACK of the larger,
// the lengths (each within half a rounding of the square root) lie apart the same way; a point
// at an end, squares nearer than that, and anything not finite are measured as before. The
// rebuild asks this of a corner's traced point and its source's crossing with the scan line.

#include "engine/element/elem_records.h"
#include "engine/element/point_match.h"
#include "engine/kernel/length_at.h"

#include <cmath>

// Far above the squares' few roundings (under 2^-51 of their value) and the square roots'.
constexpr double RBLD_ORDER_SLACK = 1e-12;
// pt_dist's guard: an axis difference below this makes the length the other difference.
constexpr double RBLD_DIST_GUARD = 1e-10;

// The square of pt_dist(a, b) as it measures the length (its guard included), to be compared.
inline double rbld_dist_square(pt_t a, pt_t b) {
    const double dx = std::fabs(b.x - a.x);
    const double dy = std::fabs(b.y - a.y);
    if (dx < RBLD_DIST_GUARD)
        return dy * dy;
    if (dy < RBLD_DIST_GUARD)
        return dx * dx;
    return dx * dx + dy * dy;
}

// Inline into its caller (the scan line's take of a corner): as a call, its saved registers and
// the points passed through memory were a fifth of its cost.
[[gnu::always_inline]] inline bool rbld_line_farther(const line_t& l, pt_t p, pt_t q, bool before) {
    if (!pt_match(l.start, p) && !pt_match(l.end, p) && !pt_match(l.start, q) &&
        !pt_match(l.end, q)) {
        const pt_t from = before ? l.start : l.end;
        const double sp = rbld_dist_square(from, p);
        const double sq = rbld_dist_square(from, q);
        if (std::isfinite(sp) && std::isfinite(sq)) {
            if (sp > sq * (1 + RBLD_ORDER_SLACK))
                return true;
            if (sp * (1 + RBLD_ORDER_SLACK) < sq)
                return false;
        }
    }
    return line_length_side(l, p, before) > line_length_side(l, q, before);
}
