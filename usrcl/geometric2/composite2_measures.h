#pragma once

// What a whole figure is made of: its edges, its arcs, its bounding rectangle and its closed
// outlines as chains. Each function applies one static visitor; a group applies the same
// visitor to each member in order, so nested groups come out flattened. Lists are built
// locally and swapped into the caller's vector.

#include "usrcl/geometric2/composite2.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <vector>

namespace usrcl::geometric {

namespace composite2_detail {

// Shared group rule: visit every member with the same visitor.
template <class Visitor, class Group> void visit_members(const Visitor& v, const Group& group) {
    for (const auto& member : group)
        boost::apply_visitor(v, member.variant);
}

// Upper bound of the edge count: an arc and a joining line per chain vertex, a line per
// polygon point.
template <class T, class A> struct edges_visitor_1 : boost::static_visitor<void> {
    explicit edges_visitor_1(std::size_t& count) : count(count) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    void operator()(const polyarc2<T, A>& s) const { count += 2 * s.arcs.size(); }
    void operator()(const polygon2<T, A>& s) const { count += s.points.size(); }
    template <class Shape> void operator()(const Shape&) const {}
    std::size_t& count;
};

template <class T, class A, class EA> struct edges_visitor_2 : boost::static_visitor<void> {
    explicit edges_visitor_2(std::vector<edge2<T>, EA>& out) : out(out) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    void operator()(const polyarc2<T, A>& s) const {
        edge_list<T> list;
        edges(s, T(0.001), list);
        append(list);
    }
    void operator()(const polygon2<T, A>& s) const {
        edge_list<T> list;
        edges(s, list);
        append(list);
    }
    template <class Shape> void operator()(const Shape&) const {}
    void append(const edge_list<T>& list) const {
        out.reserve(out.size() + list.size());
        out.insert(out.end(), list.begin(), list.end());
    }
    std::vector<edge2<T>, EA>& out;
};

template <class T, class A> struct arcs_visitor_1 : boost::static_visitor<void> {
    explicit arcs_visitor_1(std::size_t& count) : count(count) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    void operator()(const polyarc2<T, A>& s) const {
        for (const arc2<T>& a : s)
            count += a.radius != T(0);
    }
    template <class Shape> void operator()(const Shape&) const {}
    std::size_t& count;
};

template <class T, class A, class AA> struct arcs_visitor_2 : boost::static_visitor<void> {
    explicit arcs_visitor_2(std::vector<arc2<T>, AA>& out) : out(out) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    void operator()(const polyarc2<T, A>& s) const {
        for (const arc2<T>& a : s) {
            if (a.radius != T(0))
                out.push_back(a);
        }
    }
    template <class Shape> void operator()(const Shape&) const {}
    std::vector<arc2<T>, AA>& out;
};

// Unites the hulls of everything with an extent; `have` tells whether the box holds anything.
// A flash counts as its position only, not as its aperture.
template <class T, class A> struct rect_hull_visitor : boost::static_visitor<void> {
    rect_hull_visitor(rect2<T>& box, bool& have) : box(box), have(have) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    void operator()(const flush2<T>& s) const {
        if (have) {
            extend(box, s.point, box);
        } else {
            box = rect2<T>(s.point, s.point);
            have = true;
        }
    }
    template <class Shape> void operator()(const Shape& s) const {
        if (have) {
            rect2<T> next;
            if (rect_hull(s, next))
                unite(box, next, box);
        } else {
            have = rect_hull(s, box);
        }
    }
    rect2<T>& box;
    bool& have;
};

template <class T> struct edge_rect_hull_visitor : boost::static_visitor<void> {
    explicit edge_rect_hull_visitor(rect2<T>& out) : out(out) {}
    void operator()(const arc2<T>& a) const { rect_hull(a, out); }
    void operator()(const line2<T>& l) const { rect_hull(l, out); }
    rect2<T>& out;
};

// The full-turn chain of a circle: counter-clockwise from -pi to pi, or clockwise when asked.
template <class T, class A> polyarc2<T, A> circle_chain(const circle2<T>& c, bool clockwise) {
    const T pi = math::pi<T>;
    const arc2<T> turn(c.center, c.radius, clockwise ? pi : -pi, clockwise ? -pi : pi);
    return polyarc2<T, A>(turn, true, c.filled, c.negative);
}

template <class T, class A, class PA>
struct transform_to_polyarc2s_visitor : boost::static_visitor<void> {
    explicit transform_to_polyarc2s_visitor(std::vector<polyarc2<T, A>, PA>& out) : out(out) {}
    void operator()(const typename composite2<T, A>::group_type& g) const {
        visit_members(*this, g);
    }
    // A clear circle runs clockwise, the way holes run.
    void operator()(const circle2<T>& s) const { out.push_back(circle_chain<T, A>(s, s.negative)); }
    void operator()(const polyarc2<T, A>& s) const { out.push_back(s); }
    void operator()(const polygon2<T, A>& s) const {
        polyarc2<T, A> chain;
        to_polyarc2(s, chain);
        out.push_back(chain);
    }
    template <class Shape> void operator()(const Shape&) const {}
    std::vector<polyarc2<T, A>, PA>& out;
};

} // namespace composite2_detail

namespace polyarc2_detail {
using composite2_detail::edge_rect_hull_visitor;
} // namespace polyarc2_detail

// All edges of the figure's chains and polygons; circles are not edges.
template <class T, class A, class EA>
void edges(const composite2<T, A>& figure, std::vector<edge2<T>, EA>& out) {
    std::size_t count = 0;
    boost::apply_visitor(composite2_detail::edges_visitor_1<T, A>(count), figure.variant);
    std::vector<edge2<T>, EA> list(out.get_allocator());
    list.reserve(count);
    boost::apply_visitor(composite2_detail::edges_visitor_2<T, A, EA>(list), figure.variant);
    out.swap(list);
}

// Every arc vertex of the figure's chains, in order.
template <class T, class A, class AA>
void arcs(const composite2<T, A>& figure, std::vector<arc2<T>, AA>& out) {
    std::size_t count = 0;
    boost::apply_visitor(composite2_detail::arcs_visitor_1<T, A>(count), figure.variant);
    std::vector<arc2<T>, AA> list(out.get_allocator());
    list.reserve(count);
    boost::apply_visitor(composite2_detail::arcs_visitor_2<T, A, AA>(list), figure.variant);
    out.swap(list);
}

// The bounding rectangle of everything in the figure with an extent; false (out untouched)
// when nothing has one.
template <class T, class A> bool rect_hull(const composite2<T, A>& figure, rect2<T>& out) {
    rect2<T> box;
    bool have = false;
    boost::apply_visitor(composite2_detail::rect_hull_visitor<T, A>(box, have), figure.variant);
    if (have)
        out = box;
    return have;
}

template <class T> void edge_rect_hull(const edge2<T>& edge, rect2<T>& out) {
    boost::apply_visitor(composite2_detail::edge_rect_hull_visitor<T>(out), edge);
}

// The figure's circles, chains and polygons as chains; flashes, texts and marks give nothing.
template <class T, class A, class PA>
void transform_to_polyarc2s(const composite2<T, A>& figure, std::vector<polyarc2<T, A>, PA>& out) {
    std::vector<polyarc2<T, A>, PA> list(out.get_allocator());
    boost::apply_visitor(composite2_detail::transform_to_polyarc2s_visitor<T, A, PA>(list),
                         figure.variant);
    out.swap(list);
}

} // namespace usrcl::geometric
