#pragma once

// The vertex of every line-and-arc chain and the arc edge of every edge list: a circular arc
// (radius above 0) or a plain corner point (radius 0). The arc runs counter-clockwise from
// angle0 to angle1 when angle1 >= angle0, clockwise otherwise; the end points are derived
// from the other members and stored alongside them.

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/rect2.h"
#include "usrcl/math/constants.h"
#include "usrcl/math/scalar.h"

#include "platform/assertion.h"

#include <boost/array.hpp>
#include <boost/tuple/tuple.hpp>
#include <boost/tuple/tuple_io.hpp>

#include <cmath>
#include <ostream>

namespace usrcl::geometric {

template <class T> struct arc2 {
    point2<T> center;
    T radius;
    boost::array<T, 2> angles;
    boost::array<point2<T>, 2> points;

    // Leaves every member unset.
    arc2() = default;
    // Computes the end points from the centre, the radius and the two angles.
    arc2(const point2<T>& center, T radius, T angle0, T angle1)
        : center(center),
          radius(radius), angles{{angle0, angle1}}, points{{polar_point(center, radius, angle0),
                                                            polar_point(center, radius, angle1)}} {}
    // Stores all six members as given, without recomputing the end points.
    arc2(const point2<T>& center, T radius, T angle0, T angle1, const point2<T>& point0,
         const point2<T>& point1)
        : center(center), radius(radius), angles{{angle0, angle1}}, points{{point0, point1}} {}

    T angle0() const { return angles[0]; }
    T angle1() const { return angles[1]; }
    point2<T> point0() const { return points[0]; }
    point2<T> point1() const { return points[1]; }

    // t = 0 at the start, t = 1 at the end, in the stored direction.
    point2<T> point_at(T t) const {
        return polar_point(center, radius, angles[0] + (angles[1] - angles[0]) * t);
    }
};

using darc2 = arc2<double>;

// Exact comparison of all stored members.
template <class T> bool operator==(const arc2<T>& a, const arc2<T>& b) {
    return a.center == b.center && a.radius == b.radius && a.angles == b.angles &&
           a.points == b.points;
}
template <class T> bool operator!=(const arc2<T>& a, const arc2<T>& b) {
    return !(a == b);
}

// A corner vertex: radius 0 and both angles 0 at the point.
template <class T> arc2<T> corner(const point2<T>& p) {
    return arc2<T>(p, T(0), T(0), T(0));
}

// Signed length: negative for a clockwise arc, 0 for a corner.
template <class T> T length(const arc2<T>& arc) {
    return arc.radius * (arc.angle1() - arc.angle0());
}

// 1 counter-clockwise, -1 clockwise, 0 without sweep.
template <class T> int direction(const arc2<T>& arc) {
    return math::sign(arc.angle1() - arc.angle0());
}

// Unit tangent in the direction of travel at the given angle.
template <class T> point2<T> tangent(const arc2<T>& arc, T angle) {
    const point2<T> t = perpendicular(polar_unit(angle));
    return arc.angle1() < arc.angle0() ? -t : t;
}

// The same arc travelled the other way.
template <class T> arc2<T> reverse(const arc2<T>& arc) {
    return arc2<T>(arc.center, arc.radius, arc.angle1(), arc.angle0(), arc.point1(), arc.point0());
}

// The box of the end points, extended by every axis extreme that the sweep passes.
template <class T> bool rect_hull(const arc2<T>& arc, rect2<T>& out) {
    const T r = std::fabs(arc.radius);
    const point2<T>& c = arc.center;
    rect2<T> box;
    normalised(rect2<T>(arc.point0(), arc.point1()), box);
    const T half_pi = math::pi<T> / T(2);
    const point2<T> extremes[4] = {point2<T>(c.x() + r, c.y()), point2<T>(c.x(), c.y() + r),
                                   point2<T>(c.x() - r, c.y()), point2<T>(c.x(), c.y() - r)};
    const std::array<bool, 4> swept =
        directions_in_range(arc.angle0(), arc.angle1(),
                            std::array<T, 4>{T(0), half_pi, half_pi * T(2), half_pi * T(3)});
    for (int i = 0; i < 4; ++i) {
        if (swept[static_cast<std::size_t>(i)])
            extend(box, extremes[i], box);
    }
    out = box;
    return true;
}

// Nearest point of the arc to q: the radial projection when it falls within the sweep, else the
// nearer end point (the end point on a tie). False for q at the centre or an arc without sweep.
template <class T>
bool closest_point(const arc2<T>& arc, const point2<T>& q, point2<T>& point, T& t) {
    T a, u;
    if (!angle(q - arc.center, a) || !arc_parameter(arc.angle0(), arc.angle1(), a, u))
        return false;
    if (u >= T(0) && u <= T(1)) {
        point = arc.point_at(u);
        t = u;
    } else if (norm2(arc.point0() - q) < norm2(arc.point1() - q)) {
        point = arc.point0();
        t = T(0);
    } else {
        point = arc.point1();
        t = T(1);
    }
    return true;
}

template <class T> bool closest_point(const arc2<T>& arc, const point2<T>& q, point2<T>& point) {
    T t;
    return closest_point(arc, q, point, t);
}

// The arc about `center` from the direction of p to the direction of q, counter-clockwise for
// a positive direction and clockwise for a negative one; its end points lie on `radius`. Equal
// directions give a zero sweep, never a full turn. False for direction 0 or a point at the
// centre.
template <class T>
bool make_arc(const point2<T>& center, T radius, const point2<T>& p, const point2<T>& q,
              int direction, arc2<T>& out) {
    T a0, a1;
    if (direction == 0 || !angle(p - center, a0) || !angle(q - center, a1))
        return false;
    if (direction < 0 && a0 < a1)
        a0 += math::two_pi<T>;
    if (direction > 0 && a0 > a1)
        a1 += math::two_pi<T>;
    out = arc2<T>(center, radius, a0, a1);
    return true;
}

// The shortest signed turn about `center` from p to q, in (-pi, pi]; 0 when either point is
// the centre.
template <class T>
T sweep(const point2<T>& center, T radius, const point2<T>& p, const point2<T>& q) {
    arc2<T> arc;
    if (!make_arc(center, radius, p, q, 1, arc))
        return T(0);
    const T u = arc.angle1() - arc.angle0();
    QX_ASSERT(u >= T(0));
    return u > math::pi<T> ? u - math::two_pi<T> : u;
}

// Writes the arc as the tuple (centre radius angle0 angle1 point0 point1), the points as
// tuples of their own, with the stream's tuple manipulators.
template <class T> std::ostream& operator<<(std::ostream& os, const arc2<T>& arc) {
    if (os.good())
        os << boost::make_tuple(arc.center, arc.radius, arc.angle0(), arc.angle1(), arc.point0(),
                                arc.point1());
    return os;
}

} // namespace usrcl::geometric
