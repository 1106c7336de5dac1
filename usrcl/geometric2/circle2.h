#pragma once

// The full circle of composite drawings (pads, holes, round pens): closed, without direction.

#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"

#include <cmath>

namespace usrcl::geometric {

template <class T> struct circle2 {
    point2<T> center;
    T radius;
    bool filled = false;   // a filled disc, else an outline
    bool negative = false; // clear polarity: erases what lies under it

    // Leaves the centre and the radius unset.
    circle2() = default;
    circle2(const point2<T>& center, T radius, bool filled, bool negative)
        : center(center), radius(radius), filled(filled), negative(negative) {}
};

using dcircle2 = circle2<double>;

template <class T> T radius(const circle2<T>& circle) {
    return circle.radius;
}

template <class T> bool rect_hull(const circle2<T>& circle, rect2<T>& out) {
    const T r = std::fabs(circle.radius);
    const point2<T>& c = circle.center;
    out = rect2<T>(c.x() - r, c.y() - r, c.x() + r, c.y() + r);
    return true;
}

} // namespace usrcl::geometric
