#pragma once

// The editing commands' move and rotation of one figure, and the insertion point of a figure.
// Rotation and move add the transformed shapes to an output figure: the first becomes the
// output, later ones are appended, so a single shape gives that shape and a group gives a flat
// group of its transformed shapes. Texts travel with the move or the turn but keep their own
// angle, so they stay readable. Auxiliary marks are not transformed and answer false.

#include "usrcl/geometric2/arc_angles.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

namespace mware {

namespace move_rotate_detail {

template <class T, class A>
void add_shape(usrcl::geometric::composite2<T, A>& out,
               const usrcl::geometric::composite2<T, A>& shape) {
    if (out.empty()) {
        usrcl::geometric::composite2<T, A> made(shape);
        out.swap(made);
    } else {
        out.push_back(shape);
    }
}

// Applies a point map to each shape; `turn` (radians) is what flashes and arcs turn by.
template <class T, class A, class Map>
class transform_visitor : public boost::static_visitor<bool> {
public:
    using figure = usrcl::geometric::composite2<T, A>;
    using point = usrcl::geometric::point2<T>;

    transform_visitor(const Map& map, figure& out) : map_(map), out_(&out) {}

    bool operator()(const typename figure::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
        return true;
    }
    bool operator()(const usrcl::geometric::circle2<T>& c) const {
        add_shape(*out_, figure(usrcl::geometric::circle2<T>(map_(c.center), c.radius, c.filled,
                                                             c.negative)));
        return true;
    }
    bool operator()(const typename figure::polyarc_type& chain) const {
        typename figure::polyarc_type::arcs_type v;
        v.reserve(chain.arcs.size());
        for (const auto& arc : chain)
            v.push_back(map_.arc(arc));
        typename figure::polyarc_type moved;
        moved.assign(v, chain.closed, chain.filled, chain.negative);
        add_shape(*out_, figure(moved));
        return true;
    }
    bool operator()(const typename figure::polygon_type& polygon) const {
        typename figure::polygon_type::points_type points;
        points.reserve(polygon.points.size());
        for (const point& p : polygon.points)
            points.push_back(map_(p));
        typename figure::polygon_type moved;
        moved.assign(points, polygon.closed, polygon.filled, polygon.negative);
        add_shape(*out_, figure(moved));
        return true;
    }
    bool operator()(const usrcl::geometric::flush2<T>& f) const {
        add_shape(*out_, figure(usrcl::geometric::flush2<T>(
                             map_(f.point), map_.flash_angle(f.angle), f.negative)));
        return true;
    }
    // Rebuilt so that its drawing origin follows; the angle stays.
    bool operator()(const usrcl::geometric::text2<T>& t) const {
        add_shape(*out_, figure(usrcl::geometric::text2<T>(
                             map_(t.point()), t.text(), t.height(), t.width(), t.style(), t.angle(),
                             t.flags(), t.valign(), t.halign(), map_(t.align_point()), 0)));
        return true;
    }
    bool operator()(const usrcl::geometric::aux2<T>&) const { return false; }

private:
    const Map& map_;
    figure* out_;
};

template <class T> struct rotation {
    using point = usrcl::geometric::point2<T>;

    point operator()(const point& p) const {
        const T dx = p.x() - cx, dy = p.y() - cy;
        return point(cx + (cos * dx - sin * dy), cy + (sin * dx + cos * dy));
    }

    // Corners and full circles keep their angles; other arcs take the angles of their turned
    // end points, in their own sense of travel.
    usrcl::geometric::arc2<T> arc(const usrcl::geometric::arc2<T>& a) const {
        const point c = (*this)(a.center);
        const T a0 = a.angle0(), a1 = a.angle1();
        const T full = usrcl::math::two_pi<T>;
        if (a.radius == T(0) || (a0 == T(0) && a1 == full) || (a0 == full && a1 == T(0)))
            return usrcl::geometric::arc2<T>(c, a.radius, a0, a1);
        const point s = c + turned(point(a.radius * std::cos(a0), a.radius * std::sin(a0)));
        const point e = c + turned(point(a.radius * std::cos(a1), a.radius * std::sin(a1)));
        T b0, b1;
        usrcl::geometric::calc_se_angles(s.x(), s.y(), e.x(), e.y(), c.x(), c.y(), a0 >= a1, b0,
                                         b1);
        return usrcl::geometric::arc2<T>(c, a.radius, b0, b1);
    }

    // The flash turns with the figure, brought once into [0, 2 pi].
    T flash_angle(T a) const {
        T r = a + angle;
        if (r < T(0))
            r += usrcl::math::two_pi<T>;
        else if (r > usrcl::math::two_pi<T>)
            r -= usrcl::math::two_pi<T>;
        return r;
    }

    point turned(const point& v) const {
        return point(cos * v.x() - sin * v.y(), sin * v.x() + cos * v.y());
    }

    T cx, cy, cos, sin, angle;
};

template <class T> struct move {
    using point = usrcl::geometric::point2<T>;

    point operator()(const point& p) const { return point(p.x() - x0 + x1, p.y() - y0 + y1); }
    usrcl::geometric::arc2<T> arc(const usrcl::geometric::arc2<T>& a) const {
        return usrcl::geometric::arc2<T>((*this)(a.center), a.radius, a.angle0(), a.angle1());
    }
    T flash_angle(T a) const { return a; }

    T x0, y0, x1, y1;
};

// The point that places a figure: a circle's centre, a one-vertex chain's centre, a flash's or
// a text's position with its angle. For a group the last member that answers decides.
template <class T, class A> class get_point_visitor : public boost::static_visitor<void> {
public:
    using figure = usrcl::geometric::composite2<T, A>;

    get_point_visitor(T& x, T& y, T& angle) : x_(&x), y_(&y), angle_(&angle) {}

    void operator()(const typename figure::group_type& group) {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
    }
    void operator()(const usrcl::geometric::circle2<T>& c) { set(c.center, T(0)); }
    void operator()(const typename figure::polyarc_type& chain) {
        if (chain.arcs.size() == 1)
            set(chain.arcs[0].center, T(0));
    }
    void operator()(const typename figure::polygon_type&) { found = false; }
    void operator()(const usrcl::geometric::flush2<T>& f) { set(f.point, f.angle); }
    void operator()(const usrcl::geometric::text2<T>& t) { set(t.point(), t.angle()); }
    void operator()(const usrcl::geometric::aux2<T>&) {
        *angle_ = T(0);
        found = false;
    }

    bool found = false;

private:
    void set(const usrcl::geometric::point2<T>& p, T angle) {
        *x_ = p.x();
        *y_ = p.y();
        *angle_ = angle;
        found = true;
    }

    T* x_;
    T* y_;
    T* angle_;
};

} // namespace move_rotate_detail

// Turns the figure about (cx, cy) by `angle` radians, given with its cosine and sine; the shapes
// are added to `out`. Throws std::runtime_error when a turned arc cannot form its angles.
template <class T, class A>
bool rotate_figure(T cx, T cy, T cos, T sin, T angle,
                   const usrcl::geometric::composite2<T, A>& figure,
                   usrcl::geometric::composite2<T, A>& out) {
    const move_rotate_detail::rotation<T> map{cx, cy, cos, sin, angle};
    return boost::apply_visitor(
        move_rotate_detail::transform_visitor<T, A, move_rotate_detail::rotation<T>>(map, out),
        figure.variant);
}

// Moves the figure by (x1 - x0, y1 - y0); the shapes are added to `out`.
template <class T, class A>
bool move_figure(T x0, T y0, T x1, T y1, const usrcl::geometric::composite2<T, A>& figure,
                 usrcl::geometric::composite2<T, A>& out) {
    const move_rotate_detail::move<T> map{x0, y0, x1, y1};
    return boost::apply_visitor(
        move_rotate_detail::transform_visitor<T, A, move_rotate_detail::move<T>>(map, out),
        figure.variant);
}

// The figure's insertion point and angle (radians for flashes, degrees for texts).
template <class T, class A>
bool get_point(const usrcl::geometric::composite2<T, A>& figure, T& x, T& y, T& angle) {
    move_rotate_detail::get_point_visitor<T, A> visitor(x, y, angle);
    boost::apply_visitor(visitor, figure.variant);
    return visitor.found;
}

} // namespace mware
