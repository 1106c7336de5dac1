#pragma once

// The engine's one rounding rule for turning millimetres into integer units: half away from
// zero, with a nudge of 1e-10 so that values a hair below a half are rounded away as well.
// Inline: every stored vertex of a loaded layer passes through it, often twice.

#include <cmath>
#include <cstdint>
#include <limits>

// The rounded value as a double: exact for every magnitude a double holds as an integer.
inline double round_half_away(double v) {
    return std::trunc(v > 0.0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10);
}

// std::round (half away from zero, no nudge) bit for bit, sign of zero included, without its
// library call (builds for the baseline x86-64 have no rounding instruction to inline it to) and
// without a branch on the fraction, which a path's vertices take either way at random: below
// 2^52 the conversion to int64 truncates, and |v| + 0.5 is exact or rounds to a double of the
// same whole part, except for the one value a hair below a half, whose sum rounds up to 1.
inline double round_exact_half_away(double v) {
    constexpr double INTEGRAL_FROM = 4503599627370496.0; // 2^52: every double past it is whole
    constexpr double BELOW_HALF = 0.49999999999999994;   // 0.5 - 2^-54
    const double a = std::fabs(v);
    if (!(a < INTEGRAL_FROM))
        return v; // whole already, infinite or NaN
    const double whole = static_cast<double>(static_cast<int64_t>(a + 0.5));
    return std::copysign(a == BELOW_HALF ? 0.0 : whole, v);
}

// The rounded value as an int32; values beyond the int32 range saturate at its ends instead of
// wrapping (converting an out-of-range double to an integer would be undefined).
// The shifted value is compared before truncation: against the integer ends of the range that
// gives the same answer as comparing the truncated one, and inside the range the conversion
// truncates toward zero by itself, which spares the call to std::trunc.
inline int32_t iround(double v) {
    const double r = v > 0.0 ? v + 0.5 + 1e-10 : v - 0.5 - 1e-10;
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (std::isnan(r))
        return 0;
    return static_cast<int32_t>(r);
}
