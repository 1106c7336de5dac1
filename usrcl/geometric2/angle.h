#pragma once

// Angle helpers of arcs: normalisation into one turn, the test whether a direction lies within
// a sweep, and the position of a direction within a sweep.

#include "usrcl/math/checked_divide.h"
#include "usrcl/math/constants.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace usrcl::geometric {

// The angle brought into [0, 2*pi).
template <class T> T normalize_angle(T angle) {
    T r = std::fmod(angle, math::two_pi<T>);
    if (r < T(0))
        r += math::two_pi<T>;
    return r;
}

// For each of the directions, which must already lie within [0, 2*pi) (normalising one changes
// nothing), whether it lies within the sweep between a0 and a1 as angle_in_range has it; the
// sweep's start is normalised once for all of them (a box tests the four axis directions).
template <class T, std::size_t N>
std::array<bool, N> directions_in_range(T a0, T a1, const std::array<T, N>& directions) {
    if (a0 > a1)
        std::swap(a0, a1);
    const T s = normalize_angle(a0);
    const T e = s + (a1 - a0);
    std::array<bool, N> inside{};
    for (std::size_t k = 0; k < N; ++k) {
        const T v = directions[k];
        inside[k] = e >= math::two_pi<T>
                        ? (v >= s && v <= math::two_pi<T>) || v <= e - math::two_pi<T>
                        : s <= v && v < e;
    }
    return inside;
}

// Whether the direction `angle` lies within the sweep between a0 and a1, in either direction.
// The end of the sweep itself is outside unless the sweep wraps a whole turn; bounding boxes
// already hold the end points.
template <class T> bool angle_in_range(T a0, T a1, T angle) {
    return directions_in_range(a0, a1, std::array<T, 1>{normalize_angle(angle)})[0];
}

// Position t of the direction `angle` within the sweep from a0 to a1: 0 at a0, 1 at a1, in the
// sweep's own direction; directions outside the sweep give t outside [0, 1]. False for a sweep
// of zero.
template <class T> bool arc_parameter(T a0, T a1, T angle, T& t) {
    bool forward = true;
    if (a0 > a1) {
        std::swap(a0, a1);
        forward = false;
    }
    const T span = a1 - a0;
    const T s = normalize_angle(a0);
    T v = normalize_angle(angle);
    if (v < s)
        v += math::two_pi<T>;
    T u;
    if (!math::checked_divide(v - s, span, u))
        return false;
    t = forward ? u : T(1) - u;
    return true;
}

} // namespace usrcl::geometric
