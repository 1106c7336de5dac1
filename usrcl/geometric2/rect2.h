#pragma once

// The axis-aligned box. A box is normalised when corner0 is its minimum and corner1 its
// maximum corner; constructors keep the corners as given, the box operations expect and give
// normalised boxes. The all-zero box is what a figure without extent stores.

#include "usrcl/geometric2/point2.h"

#include <boost/array.hpp>

#include <algorithm>

namespace usrcl::geometric {

template <class T> struct rect2 {
    boost::array<point2<T>, 2> corners;

    // Leaves both corners unset.
    rect2() = default;
    rect2(const point2<T>& p0, const point2<T>& p1) : corners{{p0, p1}} {}
    rect2(T x0, T y0, T x1, T y1) : corners{{point2<T>(x0, y0), point2<T>(x1, y1)}} {}

    point2<T>& corner0() { return corners[0]; }
    const point2<T>& corner0() const { return corners[0]; }
    point2<T>& corner1() { return corners[1]; }
    const point2<T>& corner1() const { return corners[1]; }
};

using drect2 = rect2<double>;

template <class T> bool operator==(const rect2<T>& a, const rect2<T>& b) {
    return a.corner0() == b.corner0() && a.corner1() == b.corner1();
}
template <class T> bool operator!=(const rect2<T>& a, const rect2<T>& b) {
    return !(a == b);
}

// Reorders each coordinate of the corners independently.
template <class T> void normalised(const rect2<T>& r, rect2<T>& out) {
    rect2<T> n = r;
    if (n.corner0().x() > n.corner1().x())
        std::swap(n.corner0().x(), n.corner1().x());
    if (n.corner0().y() > n.corner1().y())
        std::swap(n.corner0().y(), n.corner1().y());
    out = n;
}

template <class T> void extend(const rect2<T>& r, const point2<T>& p, rect2<T>& out) {
    out = rect2<T>(std::min(r.corner0().x(), p.x()), std::min(r.corner0().y(), p.y()),
                   std::max(r.corner1().x(), p.x()), std::max(r.corner1().y(), p.y()));
}

template <class T> void unite(const rect2<T>& a, const rect2<T>& b, rect2<T>& out) {
    out = rect2<T>(
        std::min(a.corner0().x(), b.corner0().x()), std::min(a.corner0().y(), b.corner0().y()),
        std::max(a.corner1().x(), b.corner1().x()), std::max(a.corner1().y(), b.corner1().y()));
}

// True when the box has no positive width or no positive height.
template <class T> bool empty(const rect2<T>& r) {
    return r.corner0().x() >= r.corner1().x() || r.corner0().y() >= r.corner1().y();
}

// out is always written; the result is true only for an overlap of positive width and height,
// so boxes that merely touch do not intersect.
template <class T> bool intersect(const rect2<T>& a, const rect2<T>& b, rect2<T>& out) {
    out = rect2<T>(
        std::max(a.corner0().x(), b.corner0().x()), std::max(a.corner0().y(), b.corner0().y()),
        std::min(a.corner1().x(), b.corner1().x()), std::min(a.corner1().y(), b.corner1().y()));
    return !empty(out);
}

template <class T> void inflate(const rect2<T>& r, T dx, T dy, rect2<T>& out) {
    out = rect2<T>(r.corner0().x() - dx, r.corner0().y() - dy, r.corner1().x() + dx,
                   r.corner1().y() + dy);
}

} // namespace usrcl::geometric
