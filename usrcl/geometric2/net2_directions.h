#pragma once

// Directions in which edges leave and reach the points of a net, the signed angle between two
// directions, and the two orders built on them: the turn comparison of the loop tracing (which
// candidate turns less to the left) and the angular sort of a point's incidence list.

#include "usrcl/geometric2/net2.h"
#include "usrcl/math/checked_divide.h"
#include "usrcl/math/constants.h"

#include <cmath>

namespace usrcl::geometric {

// Counter-clockwise angle from `reference` to `direction`, in [-pi, pi]; exactly opposite
// directions give +pi. Throws std::runtime_error "cosine<T>" for a zero vector.
template <class T> T signed_angle(const point2<T>& reference, const point2<T>& direction) {
    T t = cosine(reference, direction);
    QX_ASSERT(t >= T(-1.01) && t <= T(1.01));
    if (t >= T(1))
        t = T(1);
    else if (t <= T(-1))
        t = T(-1);
    const T a = std::atan2(std::sqrt(T(1) - t * t), t);
    return triangle_area(reference, direction) < T(0) ? -a : a;
}

// Both angles made relative to `reference` with one wrap step into [-pi, pi].
template <class T> void relative_angles(T& angle_a, T& angle_b, T reference) {
    for (T* value : {&angle_a, &angle_b}) {
        *value -= reference;
        if (*value > math::pi<T>)
            *value -= math::two_pi<T>;
        else if (*value < -math::pi<T>)
            *value += math::two_pi<T>;
    }
}

template <class T, class I, class A>
typename net2<T, I, A>::point_type net2<T, I, A>::end_direction(unsigned e, unsigned side) const {
    const edge_type& edge = edges_[e];
    if (const arc2<T>* arc = edge.arc()) {
        // A short chord rather than the tangent, so that an arc and a line leaving along the
        // same tangent are told apart by the side the arc bends to.
        point2<T> d;
        if (side == 0)
            return unit(arc->point_at(T(0.01)) - arc->point0(), d) ? d
                                                                   : tangent(*arc, arc->angle0());
        return unit(arc->point_at(T(0.99)) - arc->point1(), d) ? d : -tangent(*arc, arc->angle1());
    }
    const line2<T>& line = *edge.line();
    return side == 0 ? line.point1() - line.point0() : line.point0() - line.point1();
}

template <class T, class I, class A>
typename net2<T, I, A>::point_type net2<T, I, A>::arrival_direction(unsigned e,
                                                                    unsigned side) const {
    return -end_direction(e, side == 0 ? 1u : 0u);
}

template <class T, class I, class A>
typename net2<T, I, A>::segment_type net2<T, I, A>::oriented_segment(const path_type& path) const {
    const unsigned i = path.edge();
    QX_ASSERT(i < edges_.size());
    const edge_type& edge = edges_[i];
    if (!path.reversed())
        return edge.segment();
    if (const arc2<T>* arc = edge.arc())
        return reverse(*arc);
    return reverse(*edge.line());
}

template <class T, class I, class A>
typename net2<T, I, A>::point_type net2<T, I, A>::path_tangent_begin(const path_type& path) const {
    const segment_type s = oriented_segment(path);
    if (const arc2<T>* arc = boost::get<arc2<T>>(&s))
        return tangent(*arc, arc->angle0());
    const line2<T>& line = boost::get<line2<T>>(s);
    return line.point1() - line.point0();
}

template <class T, class I, class A>
typename net2<T, I, A>::point_type net2<T, I, A>::path_tangent_end(const path_type& path) const {
    const segment_type s = oriented_segment(path);
    if (const arc2<T>* arc = boost::get<arc2<T>>(&s))
        return tangent(*arc, arc->angle1());
    const line2<T>& line = boost::get<line2<T>>(s);
    return line.point1() - line.point0();
}

// The chord to the point half a degree along an arc: it differs from the start tangent by a
// quarter degree toward the centre, which separates an arc from a line tangent to it.
template <class T, class I, class A>
typename net2<T, I, A>::point_type net2<T, I, A>::path_tie_direction(const path_type& path) const {
    const segment_type s = oriented_segment(path);
    if (const arc2<T>* arc = boost::get<arc2<T>>(&s)) {
        const T half_degree = math::pi<T> / T(360);
        const T delta = arc->angle1() >= arc->angle0() ? half_degree : -half_degree;
        const T a = arc->angle0() + delta;
        const point2<T> q = arc->center + point2<T>(std::cos(a), std::sin(a)) * arc->radius;
        return q - arc->point0();
    }
    const line2<T>& line = boost::get<line2<T>>(s);
    return line.point1() - line.point0();
}

// True when candidate b turns less to the left of `reference` than candidate a; angles within
// 1e-6 of each other are judged again by the tie directions.
template <class T, class I, class A>
bool net2<T, I, A>::less_turn(const path_type& path_a, point_type direction_a,
                              const path_type& path_b, point_type direction_b,
                              const point_type& reference) const {
    T a = signed_angle(reference, direction_a);
    T b = signed_angle(reference, direction_b);
    if (std::fabs(b - a) <= T(1e-6)) {
        direction_a = unit(path_tie_direction(path_a));
        direction_b = unit(path_tie_direction(path_b));
        a = signed_angle(reference, direction_a);
        b = signed_angle(reference, direction_b);
    }
    return b < a;
}

namespace net2_detail {

// Angle of the direction in which a path entry leaves its point; false when the entry has no
// direction (a zero-length line).
template <class Net>
bool departure_angle(const Net& net, const typename Net::path_type& path, double& out) {
    const typename Net::point_type d = net.end_direction(path.edge(), path.reversed() ? 1u : 0u);
    typename Net::point_type u;
    return unit(d, u) && math::checked_atan2(u.y(), u.x(), out);
}

// Orders the entries of one point's incidence list by the angle of their departure direction
// relative to a reference direction, each in [-pi, pi]. An entry without a direction compares
// false against every other entry.
template <class Net> class path_angle_less {
public:
    using paths_type = typename Net::paths_type;

    path_angle_less(const Net& net, const paths_type& paths,
                    const typename Net::point_type& reference)
        : net_(&net), paths_(&paths), reference_(std::atan2(reference.y(), reference.x())) {}

    bool operator()(std::size_t i, std::size_t j) const {
        double a, b;
        if (!departure_angle(*net_, (*paths_)[i], a) || !departure_angle(*net_, (*paths_)[j], b))
            return false;
        relative_angles(a, b, reference_);
        return a < b;
    }

private:
    const Net* net_;
    const paths_type* paths_;
    double reference_;
};

} // namespace net2_detail

} // namespace usrcl::geometric
