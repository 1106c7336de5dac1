#pragma once

// The directed segment from point0 to point1. A zero-length segment is a valid value; the
// parameter along a segment runs from 0 at point0 to 1 at point1.

#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/math/checked_divide.h"

#include <boost/array.hpp>

#include <cmath>
#include <ostream>

namespace usrcl::geometric {

template <class T> struct line2 {
    boost::array<point2<T>, 2> points;

    // Leaves both points unset.
    line2() = default;
    line2(const point2<T>& p0, const point2<T>& p1) : points{{p0, p1}} {}
    line2(T x0, T y0, T x1, T y1) : points{{point2<T>(x0, y0), point2<T>(x1, y1)}} {}

    point2<T>& point0() { return points[0]; }
    const point2<T>& point0() const { return points[0]; }
    point2<T>& point1() { return points[1]; }
    const point2<T>& point1() const { return points[1]; }

    // Any t is allowed; values outside [0, 1] lie on the extension.
    point2<T> point_at(T t) const { return points[0] + (points[1] - points[0]) * t; }
};

using dline2 = line2<double>;

template <class T> bool operator==(const line2<T>& a, const line2<T>& b) {
    return a.points == b.points;
}
template <class T> bool operator!=(const line2<T>& a, const line2<T>& b) {
    return !(a == b);
}

// Writes the line as the tuple of its two point tuples, "((x0 y0) (x1 y1))" by default.
template <class T> std::ostream& operator<<(std::ostream& os, const line2<T>& line) {
    if (os.good())
        os << boost::make_tuple(line.point0(), line.point1());
    return os;
}

template <class T> T length(const line2<T>& line) {
    return norm(line.point1() - line.point0());
}

template <class T> line2<T> reverse(const line2<T>& line) {
    return line2<T>(line.point1(), line.point0());
}

// Parameter of the orthogonal projection of q onto the infinite line through p0 and p1;
// false for p0 == p1.
template <class T>
bool project(const point2<T>& p0, const point2<T>& p1, const point2<T>& q, T& t) {
    const point2<T> d = p1 - p0;
    T inv;
    if (!math::checked_divide(T(1), norm2(d), inv))
        return false;
    t = (d.x() * (q.x() - p0.x()) + d.y() * (q.y() - p0.y())) * inv;
    return true;
}

// Nearest point of the segment to q, with its parameter clamped to [0, 1].
template <class T>
bool closest_point(const line2<T>& line, const point2<T>& q, point2<T>& point, T& t) {
    T u;
    if (!project(line.point0(), line.point1(), q, u))
        return false;
    if (u < T(0)) {
        point = line.point0();
        t = T(0);
    } else if (u > T(1)) {
        point = line.point1();
        t = T(1);
    } else {
        point = line.point_at(u);
        t = u;
    }
    return true;
}

template <class T> bool closest_point(const line2<T>& line, const point2<T>& q, point2<T>& point) {
    T t;
    return closest_point(line, q, point, t);
}

// x where the infinite line through the segment meets the horizontal line at height y;
// false for every horizontal segment. The crossing may lie outside the segment.
template <class T> bool x_at_y(const line2<T>& line, T y, T& x) {
    const point2<T>& p0 = line.point0();
    const point2<T>& p1 = line.point1();
    T q;
    if (!math::checked_divide((p1.x() - p0.x()) * (y - p0.y()), p1.y() - p0.y(), q))
        return false;
    x = p0.x() + q;
    return true;
}

// As x_at_y, plus the crossing's parameter along the segment, measured along the longer
// component so that it stays accurate for steep and for flat segments.
template <class T> bool param_at_y(const line2<T>& line, T y, T& x, T& t) {
    T cx;
    if (!x_at_y(line, y, cx))
        return false;
    const point2<T>& p0 = line.point0();
    const T dx = line.point1().x() - p0.x();
    const T dy = line.point1().y() - p0.y();
    T ct;
    const bool ok = std::fabs(dy) >= std::fabs(dx) ? math::checked_divide(y - p0.y(), dy, ct)
                                                   : math::checked_divide(cx - p0.x(), dx, ct);
    if (!ok)
        return false;
    x = cx;
    t = ct;
    return true;
}

template <class T> bool rect_hull(const line2<T>& line, rect2<T>& out) {
    normalised(rect2<T>(line.point0(), line.point1()), out);
    return true;
}

} // namespace usrcl::geometric
