#pragma once

// Relations between two chains: whether one lies inside a closed other, and whether they touch.

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/figure_crossings.h"
#include "usrcl/geometric2/point_location.h"
#include "usrcl/geometric2/polyarc2.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace usrcl::geometric {

// Whether chain b lies inside the closed chain a, judged at one sample point of b: the middle of
// its first arc (a quarter along when the middle falls outside) or of its first line that is not
// nearly horizontal (such a midpoint could lie on a scan line running along a's boundary). A
// chain smaller than that, whose lines are all nearly horizontal, is judged at the middle of its
// steepest line.
template <class T, class A> bool contains(const polyarc2<T, A>& a, const polyarc2<T, A>& b) {
    edge_list<T> list;
    edges(b, list);
    const line2<T>* steepest = nullptr;
    T steepest_rise = T(0);
    for (const edge2<T>& e : list) {
        if (const arc2<T>* arc = boost::get<arc2<T>>(&e))
            return inside(a, arc->point_at(T(0.5))) || inside(a, arc->point_at(T(0.25)));
        const line2<T>& line = boost::get<line2<T>>(e);
        const T rise = std::fabs(line.point1().y() - line.point0().y());
        if (rise > T(0.001))
            return inside(a, line.point_at(T(0.5)));
        if (rise > steepest_rise) {
            steepest = &line;
            steepest_rise = rise;
        }
    }
    return steepest != nullptr && inside(a, steepest->point_at(T(0.5)));
}

namespace chain_relations_detail {

template <class T> bool near_edge(const arc2<T>& e, const point2<T>& p) {
    point2<T> nearest;
    return closest_point(e, p, nearest) && norm(nearest - p) <= T(0.001);
}

template <class T> bool near_edge(const line2<T>& e, const point2<T>& p) {
    point2<T> nearest;
    return closest_point(e, p, nearest) && norm(nearest - p) <= T(0.001);
}

template <class T> bool within(T u) {
    return u >= T(0) && u <= T(1);
}

// A meeting point of two edges counts when it lies on both, or within 0.001 of both.
template <class E1, class E2, class T>
bool meets(const E1& a, const E2& b, const point2<T>& p, T ua, T ub) {
    return (within(ua) && within(ub)) || (near_edge(a, p) && near_edge(b, p));
}

template <class T> struct touch_visitor : boost::static_visitor<bool> {
    bool operator()(const arc2<T>& a, const arc2<T>& b) const {
        point2<T> p, q;
        T pa, qa, pb, qb;
        if (!geom_arcs_circle_cross(a, b, p, q, pa, qa, pb, qb))
            return false;
        return meets(a, b, p, pa, pb) || meets(a, b, q, qa, qb);
    }
    bool operator()(const arc2<T>& a, const line2<T>& b) const {
        point2<T> p, q;
        T ua, va, ub, vb;
        if (!intersect_arc_line(a, b, p, q, ua, va, ub, vb))
            return false;
        return meets(a, b, p, ua, ub) || meets(a, b, q, va, vb);
    }
    bool operator()(const line2<T>& a, const arc2<T>& b) const { return (*this)(b, a); }
    bool operator()(const line2<T>& a, const line2<T>& b) const {
        point2<T> p;
        T ua, ub;
        if (!geom_lines_intersection(a, b, p, ua, ub))
            return false;
        return meets(a, b, p, ua, ub);
    }
};

// Edges whose boxes lie farther apart than the touch tolerance cannot meet.
template <class T> rect2<T> reach_of(const edge2<T>& e) {
    rect2<T> box;
    boost::apply_visitor([&box](const auto& edge) { rect_hull(edge, box); }, e);
    inflate(box, T(0.001), T(0.001), box);
    return box;
}

template <class T> bool overlap(const rect2<T>& a, const rect2<T>& b) {
    return a.corner0().x() <= b.corner1().x() && b.corner0().x() <= a.corner1().x() &&
           a.corner0().y() <= b.corner1().y() && b.corner0().y() <= a.corner1().y();
}

// A box with a coordinate that is no number overlaps nothing.
template <class T> bool comparable(const rect2<T>& r) {
    return !std::isnan(r.corner0().x()) && !std::isnan(r.corner0().y()) &&
           !std::isnan(r.corner1().x()) && !std::isnan(r.corner1().y());
}

template <class T> std::vector<rect2<T>> reaches_of(const edge_list<T>& list) {
    std::vector<rect2<T>> reaches;
    reaches.reserve(list.size());
    for (const edge2<T>& e : list)
        reaches.push_back(reach_of(e));
    return reaches;
}

// Calls test(i, j) for every box i of a and j of b that overlap, sweeping over their left sides
// so that only boxes whose x ranges meet are compared; true at the first call that says so.
template <class T, class Test>
bool any_overlapping_pair(const std::vector<rect2<T>>& a, const std::vector<rect2<T>>& b,
                          Test test) {
    struct entry {
        T left;
        std::size_t index;
        bool of_b;
    };
    std::vector<entry> order;
    order.reserve(a.size() + b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (comparable(a[i]))
            order.push_back({a[i].corner0().x(), i, false});
    }
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (comparable(b[j]))
            order.push_back({b[j].corner0().x(), j, true});
    }
    std::sort(order.begin(), order.end(),
              [](const entry& x, const entry& y) { return x.left < y.left; });
    std::vector<std::size_t> open_a, open_b;
    for (const entry& e : order) {
        const std::vector<rect2<T>>& own = e.of_b ? b : a;
        const std::vector<rect2<T>>& other = e.of_b ? a : b;
        std::vector<std::size_t>& open_other = e.of_b ? open_a : open_b;
        // A box ending left of this one ends left of every box still to come.
        open_other.erase(
            std::remove_if(open_other.begin(), open_other.end(),
                           [&](std::size_t k) { return other[k].corner1().x() < e.left; }),
            open_other.end());
        for (const std::size_t k : open_other) {
            if (overlap(own[e.index], other[k]) && (e.of_b ? test(k, e.index) : test(e.index, k)))
                return true;
        }
        (e.of_b ? open_b : open_a).push_back(e.index);
    }
    return false;
}

} // namespace chain_relations_detail

// Whether an edge of a and an edge of b meet. Collinear overlapping lines have no meeting point
// and do not count.
template <class T, class A> bool touches(const polyarc2<T, A>& a, const polyarc2<T, A>& b) {
    using namespace chain_relations_detail;
    edge_list<T> ea, eb;
    edges(a, ea);
    edges(b, eb);
    return any_overlapping_pair(reaches_of(ea), reaches_of(eb), [&](std::size_t i, std::size_t j) {
        return boost::apply_visitor(touch_visitor<T>(), ea[i], eb[j]);
    });
}

} // namespace usrcl::geometric
