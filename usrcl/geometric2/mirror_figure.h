#pragma once

// The mirror of a figure about a horizontal line y = c, and about any axis by turning the axis
// onto the horizontal first. A point (x, y) mirrors to (x, 2c - y); mirrored arcs run the other
// way round, so their start and end stay where the mirror puts them. Circles become one-vertex
// chains running clockwise; polygons and auxiliary marks have no mirror and leave the output
// as it was (the visitor answers false for them).

#include "usrcl/geometric2/arc_angles.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/move_rotate_figure.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <cmath>

namespace mware {

template <class T, class A> class xmirror_composite2_visitor : public boost::static_visitor<bool> {
public:
    using figure = usrcl::geometric::composite2<T, A>;
    using point = usrcl::geometric::point2<T>;
    using arc = usrcl::geometric::arc2<T>;

    // `axis_angle` is the angle the axis had before the figure was turned onto the horizontal;
    // the rules of the horizontal mirror do not depend on it.
    xmirror_composite2_visitor(T axis_y, T axis_angle, figure& out)
        : axis_y_(axis_y), axis_angle_(axis_angle), out_(&out) {}

    bool operator()(const typename figure::group_type& group) const {
        for (const auto& member : group)
            boost::apply_visitor(*this, member.variant);
        return true;
    }

    // A full circle in the opposite direction, stored from 2 pi to 0.
    bool operator()(const usrcl::geometric::circle2<T>& c) const {
        const typename figure::polyarc_type chain(
            arc(mirrored(c.center), c.radius, usrcl::math::two_pi<T>, T(0)), true, c.filled,
            c.negative);
        replace(figure(chain));
        return true;
    }

    bool operator()(const typename figure::polyarc_type& chain) const {
        typename figure::polyarc_type::arcs_type v;
        v.reserve(chain.arcs.size());
        for (const arc& a : chain)
            v.push_back(mirrored(a));
        typename figure::polyarc_type made;
        made.assign(v, chain.closed, chain.filled, chain.negative);
        move_rotate_detail::add_shape(*out_, figure(made));
        return true;
    }

    bool operator()(const typename figure::polygon_type&) const { return false; }
    bool operator()(const usrcl::geometric::aux2<T>&) const { return false; }

    bool operator()(const usrcl::geometric::flush2<T>& f) const {
        T angle = -f.angle;
        if (angle < T(0))
            angle += usrcl::math::two_pi<T>;
        replace(figure(usrcl::geometric::flush2<T>(mirrored(f.point), angle, f.negative)));
        return true;
    }

    bool operator()(const usrcl::geometric::text2<T>& t) const {
        replace(figure(usrcl::geometric::text2<T>(
            mirrored(t.point()), t.text(), t.height(), t.width(), t.style(), -t.angle(), t.flags(),
            t.valign(), t.halign(), mirrored(t.align_point()), 0)));
        return true;
    }

    T axis_angle() const { return axis_angle_; }

private:
    point mirrored(const point& p) const {
        return point(p.x(), axis_y_ + T(-1) * (p.y() - axis_y_));
    }

    arc mirrored(const arc& a) const {
        const point c = mirrored(a.center);
        const T a0 = a.angle0(), a1 = a.angle1();
        const T full = usrcl::math::two_pi<T>;
        if (a.radius == T(0))
            return arc(c, a.radius, a0, a1);
        if ((a0 == T(0) && a1 == full) || (a0 == full && a1 == T(0)))
            return arc(c, a.radius, a1, a0);
        const point s = mirrored(
            point(a.center.x() + a.radius * std::cos(a0), a.center.y() + a.radius * std::sin(a0)));
        const point e = mirrored(
            point(a.center.x() + a.radius * std::cos(a1), a.center.y() + a.radius * std::sin(a1)));
        T b0, b1;
        usrcl::geometric::calc_se_angles(s.x(), s.y(), e.x(), e.y(), c.x(), c.y(), a0 < a1, b0, b1);
        return arc(c, a.radius, b0, b1);
    }

    void replace(figure made) const { out_->swap(made); }

    T axis_y_;
    T axis_angle_;
    figure* out_;
};

// Mirrors the figure about the horizontal line at `axis_y` into `out`; false when the figure
// has no mirror (a polygon or an auxiliary mark).
template <class T, class A>
bool mirror_figure(T axis_y, T axis_angle, const usrcl::geometric::composite2<T, A>& figure,
                   usrcl::geometric::composite2<T, A>& out) {
    return boost::apply_visitor(xmirror_composite2_visitor<T, A>(axis_y, axis_angle, out),
                                figure.variant);
}

} // namespace mware
