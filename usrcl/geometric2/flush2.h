#pragma once

// A flash: the print of the pattern's pen (aperture) at one point, turned by an angle.

#include "usrcl/geometric2/point2.h"

namespace usrcl::geometric {

template <class T> struct flush2 {
    point2<T> point;
    T angle;               // rotation of the aperture, radians
    bool negative = false; // clear polarity

    // Leaves the point and the angle unset.
    flush2() = default;
    flush2(const point2<T>& point, T angle, bool negative)
        : point(point), angle(angle), negative(negative) {}
};

using dflush2 = flush2<double>;

} // namespace usrcl::geometric
