#pragma once

// Whole-figure operations that build new figures: rotation, translation, reversal and
// approximation of arcs. Each gathers the transformed shapes in a local list and replaces the
// output with one group holding them, so the result is always a group (also of one shape or of
// none) and the output may be the input.

#include "usrcl/geometric2/arc_approximation.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/reduce2.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <vector>

namespace usrcl::geometric {

namespace composite2_detail {

template <class T, class A> using figures = typename composite2<T, A>::group_type;

// Applies a point map to every shape: centres, vertices and points move; radii and flags
// stay. `turn` is added to angles (radians): flash apertures, arc angles and, converted
// to degrees, texts.
template <class T, class A, class Map> struct map_visitor : boost::static_visitor<void> {
    map_visitor(const Map& map, T turn, figures<T, A>& out) : map(map), turn(turn), out(out) {}

    void operator()(const figures<T, A>& g) const { visit_members(*this, g); }
    void operator()(const circle2<T>& s) const {
        out.push_back(circle2<T>(map(s.center), s.radius, s.filled, s.negative));
    }
    void operator()(const polyarc2<T, A>& s) const {
        typename polyarc2<T, A>::arcs_type v;
        v.reserve(s.arcs.size());
        for (const arc2<T>& a : s)
            v.push_back(arc2<T>(map(a.center), a.radius, a.angle0() + turn, a.angle1() + turn));
        polyarc2<T, A> chain;
        chain.assign(v, s.closed, s.filled, s.negative);
        out.push_back(chain);
    }
    void operator()(const polygon2<T, A>& s) const {
        typename polygon2<T, A>::points_type pts;
        pts.reserve(s.points.size());
        for (const point2<T>& p : s.points)
            pts.push_back(map(p));
        polygon2<T, A> polygon;
        polygon.assign(pts, s.closed, s.filled, s.negative);
        out.push_back(polygon);
    }
    void operator()(const flush2<T>& s) const {
        out.push_back(flush2<T>(map(s.point), s.angle + turn, s.negative));
    }
    // Rebuilt, so that the drawing origin follows.
    void operator()(const text2<T>& s) const {
        out.push_back(text2<T>(map(s.point()), s.text(), s.height(), s.width(), s.style(),
                               s.angle() + turn * (T(180) / math::pi<T>), s.flags(), s.valign(),
                               s.halign(), map(s.align_point()), s.extra()));
    }
    // Kept as it is: its payload carries a position of its own that the figure code never
    // reads, so moving only the anchor would split the mark.
    void operator()(const aux2<T>& s) const { out.push_back(s); }

    const Map& map;
    T turn;
    figures<T, A>& out;
};

template <class T> struct turn_about {
    point2<T> operator()(const point2<T>& p) const { return centre + rotate(p - centre, angle); }
    T angle;
    point2<T> centre;
};

template <class T> struct shift_by {
    point2<T> operator()(const point2<T>& p) const { return p + d; }
    point2<T> d;
};

template <class T, class A> struct inverse_visitor : boost::static_visitor<void> {
    explicit inverse_visitor(figures<T, A>& out) : out(out) {}
    void operator()(const figures<T, A>& g) const { visit_members(*this, g); }
    void operator()(const polyarc2<T, A>& s) const {
        polyarc2<T, A> r;
        reverse(s, r);
        out.push_back(r);
    }
    void operator()(const polygon2<T, A>& s) const {
        polygon2<T, A> r;
        reverse(s, r);
        out.push_back(r);
    }
    template <class Shape> void operator()(const Shape& s) const { out.push_back(s); }
    figures<T, A>& out;
};

template <class T, class A> struct approximate_visitor : boost::static_visitor<void> {
    approximate_visitor(T step, figures<T, A>& out) : step(step), out(out) {}
    void operator()(const figures<T, A>& g) const { visit_members(*this, g); }
    // A closed corner chain through the circle's points; no vertex when they cannot be formed.
    void operator()(const circle2<T>& s) const {
        std::vector<point2<T>> points;
        typename polyarc2<T, A>::arcs_type v;
        if (approximate(s, step, points)) {
            for (const point2<T>& p : points)
                v.push_back(corner(p));
        }
        polyarc2<T, A> chain;
        chain.assign(v, true, s.filled, s.negative);
        out.push_back(chain);
    }
    void operator()(const polyarc2<T, A>& s) const {
        polyarc2<T, A> r;
        approximate(s, step, r);
        out.push_back(r);
    }
    void operator()(const polygon2<T, A>& s) const {
        polyarc2<T, A> chain;
        to_polyarc2(s, chain);
        (*this)(chain);
    }
    template <class Shape> void operator()(const Shape& s) const { out.push_back(s); }
    T step;
    figures<T, A>& out;
};

template <class T, class A> struct reduce2_visitor : boost::static_visitor<void> {
    reduce2_visitor(T tol, T lim, figures<T, A>& out) : tol(tol), lim(lim), out(out) {}
    void operator()(const figures<T, A>& g) const { visit_members(*this, g); }
    void operator()(const polyarc2<T, A>& s) const {
        polyarc2<T, A> r;
        reduce2(s, tol, lim, r);
        out.push_back(r);
    }
    template <class Shape> void operator()(const Shape& s) const { out.push_back(s); }
    T tol;
    T lim;
    figures<T, A>& out;
};

// Runs the visitor into a fresh list and makes the output one group holding it.
template <class T, class A, class Visitor, class... Args>
void collect(const composite2<T, A>& figure, composite2<T, A>& out, Args&&... args) {
    figures<T, A> list;
    boost::apply_visitor(Visitor(std::forward<Args>(args)..., list), figure.variant);
    out.assign(list);
}

} // namespace composite2_detail

// The figure turned by `angle` (radians, counter-clockwise) about `centre`.
template <class T, class A>
void rotate(const composite2<T, A>& figure, T angle, const point2<T>& centre,
            composite2<T, A>& out) {
    using map = composite2_detail::turn_about<T>;
    const map turn{angle, centre};
    composite2_detail::collect<T, A, composite2_detail::map_visitor<T, A, map>>(figure, out, turn,
                                                                                angle);
}

// The figure moved by `d`.
template <class T, class A>
void translate(const composite2<T, A>& figure, const point2<T>& d, composite2<T, A>& out) {
    using map = composite2_detail::shift_by<T>;
    const map shift{d};
    composite2_detail::collect<T, A, composite2_detail::map_visitor<T, A, map>>(figure, out, shift,
                                                                                T(0));
}

// Every chain and polygon travelled backwards; everything else copied.
template <class T, class A> void inverse(const composite2<T, A>& figure, composite2<T, A>& out) {
    composite2_detail::collect<T, A, composite2_detail::inverse_visitor<T, A>>(figure, out);
}

// Circles, chains and polygons as corner chains with at most `step` between points.
template <class T, class A>
void approximate(const composite2<T, A>& figure, T step, composite2<T, A>& out) {
    composite2_detail::collect<T, A, composite2_detail::approximate_visitor<T, A>>(figure, out,
                                                                                   step);
}

// Every chain reduced (see reduce2.h); everything else copied.
template <class T, class A>
void reduce2(const composite2<T, A>& figure, T tol, T lim, composite2<T, A>& out) {
    composite2_detail::collect<T, A, composite2_detail::reduce2_visitor<T, A>>(figure, out, tol,
                                                                               lim);
}

} // namespace usrcl::geometric
