#pragma once

// Arcs and circles as point sequences: with a maximum step for geometry, and inscribed or
// circumscribed for drawing.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/math/checked_divide.h"
#include "usrcl/math/constants.h"

#include "platform/assertion.h"

#include <climits>
#include <cmath>
#include <vector>

namespace usrcl::geometric {

namespace detail {

// Number of steps of at most `delta` along `length`; false when it cannot be formed or would
// not fit in an int (a step far too small for the figure).
template <class T> bool step_count(T length, T delta, int& n) {
    T q;
    if (!math::checked_divide(length, delta, q))
        return false;
    q = std::ceil(q);
    if (!(q <= T(INT_MAX)))
        return false;
    n = static_cast<int>(q);
    return true;
}

} // namespace detail

// The stored end points and the points between them at most `delta` apart along the arc. An
// arc without length gives its two end points.
template <class T, class Alloc>
bool approximate(const arc2<T>& arc, T delta, std::vector<point2<T>, Alloc>& points) {
    QX_ASSERT(delta > T(0));
    int n;
    if (!detail::step_count(std::fabs(length(arc)), delta, n))
        return false;
    std::vector<point2<T>, Alloc> result(points.get_allocator());
    if (n == 0) {
        result.push_back(arc.point0());
        result.push_back(arc.point1());
    } else {
        result.reserve(n + 1);
        result.push_back(arc.point0());
        for (int i = 1; i < n; ++i)
            result.push_back(arc.point_at(T(i) / T(n)));
        result.push_back(arc.point1());
    }
    points.swap(result);
    return true;
}

// Points around the circle at most `delta` apart, counter-clockwise from angle 0, the first
// point not repeated. A circle without radius gives its centre.
template <class T, class Alloc>
bool approximate(const circle2<T>& circle, T delta, std::vector<point2<T>, Alloc>& points) {
    QX_ASSERT(delta > T(0));
    int n;
    if (!detail::step_count(math::two_pi<T> * std::fabs(circle.radius), delta, n))
        return false;
    std::vector<point2<T>, Alloc> result(points.get_allocator());
    if (n == 0) {
        result.push_back(circle.center);
    } else {
        result.reserve(n);
        for (int i = 0; i < n; ++i) {
            const T a = math::two_pi<T> * T(i) / T(n);
            result.push_back(circle.center + point2<T>(std::cos(a), std::sin(a)) * circle.radius);
        }
    }
    points.swap(result);
    return true;
}

// Radius on which the vertices of an n-segment circumscribed approximation of a sweep lie.
template <class T> T outer_radius(T r, int n, T sweep) {
    QX_ASSERT(n >= 3);
    const T c = r * std::tan(sweep * T(0.5) / T(n));
    return std::sqrt(r * r + c * c);
}

// Points for drawing the arc: inscribed (all on the arc) or circumscribed (every segment
// tangent to the arc, so the polygon encloses it). An arc shorter than two epsilons gives its
// end points, or its start alone when they are closer than epsilon. False (points untouched)
// when the arc's numbers cannot give a point count.
template <class T, class Alloc>
bool arc_points(const arc2<T>& arc, T delta, T epsilon, bool inscribed,
                std::vector<point2<T>, Alloc>& points) {
    QX_ASSERT(delta > T(0));
    QX_ASSERT(epsilon > T(0));
    QX_ASSERT(delta > epsilon);
    std::vector<point2<T>, Alloc> result(points.get_allocator());
    if (arc.radius == T(0)) {
        result.push_back(arc.center);
        points.swap(result);
        return true;
    }
    const T sweep = std::fabs(arc.angle1() - arc.angle0());
    const T l = std::fabs(arc.radius * sweep);
    if (!std::isfinite(l))
        return false;
    if (T(2) * epsilon > l) {
        const point2<T> start = arc.point_at(T(0));
        const point2<T> end = arc.point_at(T(1));
        result.push_back(start);
        if (norm(end - start) >= epsilon)
            result.push_back(end);
        points.swap(result);
        return true;
    }
    const T steps = l / delta + T(1);
    if (!(steps <= T(INT_MAX - 2)))
        return false;
    const int m = static_cast<int>(steps);
    if (inscribed || m < 3) {
        result.reserve(m + 1);
        for (int j = 0; j <= m; ++j)
            result.push_back(arc.point_at(T(j) / T(m)));
    } else {
        const arc2<T> outer(arc.center, outer_radius(arc.radius, m, arc.angle1() - arc.angle0()),
                            arc.angle0(), arc.angle1());
        result.reserve(m + 2);
        result.push_back(arc.point_at(T(0)));
        for (int i = 1; i <= m; ++i)
            result.push_back(outer.point_at((T(i) - T(0.5)) / T(m)));
        result.push_back(arc.point_at(T(1)));
    }
    points.swap(result);
    return true;
}

} // namespace usrcl::geometric
