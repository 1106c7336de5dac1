#pragma once

// Division that reports failure instead of producing an infinity or a NaN. Every geometric
// operation whose divisor may be zero or tiny divides through here, so bad numbers end as a
// `false` result rather than as garbage coordinates further down.

#include <cfloat>
#include <cmath>

namespace usrcl::math {

// out = a / b. Fails (out untouched) when b is 0, when the quotient would overflow, or when
// either operand is not a finite number; a quotient that would underflow is flushed to 0.
template <class T> bool checked_divide(T a, T b, T& out) {
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    const T fa = std::fabs(a);
    const T fb = std::fabs(b);
    if (fb < T(1) && fa > fb * DBL_MAX)
        return false;
    if (fb == T(0))
        return false;
    if ((fb > T(1) && fa < fb * DBL_MIN) || fa == T(0)) {
        out = T(0);
        return true;
    }
    out = a / b;
    return true;
}

// out = atan2(y, x); fails only for y = x = 0, the one pair without a direction.
template <class T> bool checked_atan2(T y, T x, T& out) {
    T ratio;
    if (!checked_divide(y, x, ratio) && !checked_divide(x, y, ratio))
        return false;
    out = std::atan2(y, x);
    return true;
}

} // namespace usrcl::math
