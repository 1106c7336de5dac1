/*
 * Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, and clamps the int32 result.
 */
#include "engine/element/rounding.h"

#include <cmath>
#include <limits>

double round_half_away(double v) {
    return std::trunc(v > 0.0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10);
}

int32_t iround(double v) {
    const double r = round_half_away(v);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    // NaN fails both range comparisons, so it is caught before the cast.
    if (std::isnan(r))
        return 0;
    return static_cast<int32_t>(r);
}
