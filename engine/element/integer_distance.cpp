/*
 * Measures in doubles and rounds once at the end, so the squares cannot overflow an integer.
 */
#include "engine/element/integer_distance.h"

#include "engine/element/rounding.h"

#include <cmath>

namespace {

int32_t hypot_rounded(double x, double y) {
    return iround(std::sqrt(x * x + y * y));
}

} // namespace

int32_t ipt_hypot(int32_t dx, int32_t dy) {
    return hypot_rounded(dx, dy);
}

int32_t ipt_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Differences in 64 bits: two int32 coordinates can lie up to 2^32 apart.
    const double dx = static_cast<double>(static_cast<int64_t>(x2) - x1);
    const double dy = static_cast<double>(static_cast<int64_t>(y2) - y1);
    // One difference is zero, so the sum is the other: (5, 2) to (5, 9) gives 7 without a square
    // root.
    if (dx == 0.0 || dy == 0.0)
        return iround(std::fabs(dx + dy));
    return hypot_rounded(dx, dy);
}
