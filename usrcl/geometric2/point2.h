#pragma once

// The plane point, which also serves as a vector (the difference of two positions), and the
// vector arithmetic every other figure is built on.

#include "usrcl/math/checked_divide.h"

#include <boost/array.hpp>
#include <boost/tuple/tuple.hpp>
#include <boost/tuple/tuple_io.hpp>

#include <cmath>
#include <ostream>
#include <stdexcept>

namespace usrcl::geometric {

template <class T> struct point2 {
    boost::array<T, 2> coords; // element 0 = x, element 1 = y

    // Leaves both coordinates unset, like a built-in number.
    point2() = default;
    point2(T x, T y) : coords{{x, y}} {}

    T& x() { return coords[0]; }
    const T& x() const { return coords[0]; }
    T& y() { return coords[1]; }
    const T& y() const { return coords[1]; }

    point2& operator+=(const point2& b) {
        coords[0] += b.coords[0];
        coords[1] += b.coords[1];
        return *this;
    }
    point2& operator-=(const point2& b) {
        coords[0] -= b.coords[0];
        coords[1] -= b.coords[1];
        return *this;
    }
    point2& operator*=(T s) {
        coords[0] *= s;
        coords[1] *= s;
        return *this;
    }
};

using dpoint2 = point2<double>;

// Exact comparison: callers that need a tolerance state it themselves.
template <class T> bool operator==(const point2<T>& a, const point2<T>& b) {
    return a.x() == b.x() && a.y() == b.y();
}
template <class T> bool operator!=(const point2<T>& a, const point2<T>& b) {
    return !(a == b);
}

template <class T> point2<T> operator+(point2<T> a, const point2<T>& b) {
    return a += b;
}
template <class T> point2<T> operator-(point2<T> a, const point2<T>& b) {
    return a -= b;
}
template <class T> point2<T> operator*(point2<T> a, T s) {
    return a *= s;
}
template <class T> point2<T> operator-(const point2<T>& a) {
    return point2<T>(-a.x(), -a.y());
}

template <class T> T norm2(const point2<T>& a) {
    return a.x() * a.x() + a.y() * a.y();
}

// The program runs with floating-point exceptions masked, so the square root of the
// non-negative sum cannot fault.
template <class T> T norm(const point2<T>& a) {
    return std::sqrt(norm2(a));
}

// out = a / |a|; false (out untouched) for the zero vector or a length that cannot divide.
template <class T> bool unit(const point2<T>& a, point2<T>& out) {
    const T n = norm(a);
    T ux, uy;
    if (!math::checked_divide(a.x(), n, ux) || !math::checked_divide(a.y(), n, uy))
        return false;
    out = point2<T>(ux, uy);
    return true;
}

template <class T> point2<T> unit(const point2<T>& a) {
    point2<T> u;
    if (!unit(a, u))
        throw std::domain_error("unit<T>");
    return u;
}

// Direction of the vector, in (-pi, pi]; false for the zero vector.
template <class T> bool angle(const point2<T>& a, T& out) {
    if (a.x() == T(0) && a.y() == T(0))
        return false;
    out = std::atan2(a.y(), a.x());
    return true;
}

// Counter-clockwise turn about the origin.
template <class T> point2<T> rotate(const point2<T>& a, T angle) {
    const T c = std::cos(angle);
    const T s = std::sin(angle);
    return point2<T>(a.x() * c - a.y() * s, a.x() * s + a.y() * c);
}

// a turned by +90 degrees.
template <class T> point2<T> perpendicular(const point2<T>& a) {
    return point2<T>(-a.y(), a.x());
}

template <class T> point2<T> polar_unit(T angle) {
    return point2<T>(std::cos(angle), std::sin(angle));
}

// centre + radius * (cos angle, sin angle); exactly the centre for radius 0, so that corner
// vertices keep their point bit for bit.
template <class T> point2<T> polar_point(const point2<T>& center, T radius, T angle) {
    if (radius == T(0))
        return center;
    return center + polar_unit(angle) * radius;
}

// Cosine of the angle between a and b, not clamped: rounding may put it slightly outside
// [-1, 1]. Throws for a zero vector.
template <class T> T cosine(const point2<T>& a, const point2<T>& b) {
    const T dot = a.x() * b.x() + a.y() * b.y();
    T result;
    if (!math::checked_divide(dot, std::sqrt(norm2(a) * norm2(b)), result))
        throw std::runtime_error("cosine<T>");
    return result;
}

// Signed area of the triangle spanned by a and b, positive when b lies counter-clockwise of a.
template <class T> T triangle_area(const point2<T>& a, const point2<T>& b) {
    return T(0.5) * (a.x() * b.y() - a.y() * b.x());
}

// Writes the point as a two-element tuple with the stream's tuple manipulators, "(x y)" by
// default.
template <class T> std::ostream& operator<<(std::ostream& os, const point2<T>& p) {
    if (os.good())
        os << boost::make_tuple(p.x(), p.y());
    return os;
}

} // namespace usrcl::geometric
