#pragma once

// Small scalar helpers shared by the geometry headers.

namespace usrcl::math {

// 1 for a positive value, 0 for zero, -1 for a negative value.
template <class T> int sign(T v) {
    if (v > T(0))
        return 1;
    if (v < T(0))
        return -1;
    return 0;
}

template <class T> T sqr(T v) {
    return v * v;
}

} // namespace usrcl::math
