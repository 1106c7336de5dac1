#pragma once

// Overlying edges: two lines on one straight, or two arcs on one circle, that lie on each other
// wholly or in part, each pair described with the one edge that covers both; and the net edges
// that lie on segments of outside (auxiliary) figures.

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/net2.h"
#include "usrcl/geometric2/net2_box_pairs.h"

#include <algorithm>
#include <cmath>

namespace usrcl::geometric {

namespace net2_detail {

// Whether q lies within the tolerance of the segment (an arc or a line).
template <class S, class T> bool lies_on(const S& segment, const point2<T>& q, T tolerance) {
    point2<T> nearest;
    return closest_point(segment, q, nearest) && norm(nearest - q) < tolerance;
}

// The four "end lies on the other segment" flags: start and end of a on b, start and end of b
// on a.
struct end_flags {
    bool a0, a1, b0, b1;
};

template <class S, class T> end_flags ends_on_each_other(const S& a, const S& b, T tolerance) {
    return end_flags{lies_on(b, a.point0(), tolerance), lies_on(b, a.point1(), tolerance),
                     lies_on(a, b.point0(), tolerance), lies_on(a, b.point1(), tolerance)};
}

// For two segments that share only part of their length: the two ends that bound the shared
// part (one of each segment), or false when the flags name no such arrangement. The ends of a
// and b are indexed 0 (start) and 1 (end).
inline bool partial_overlap_ends(const end_flags& f, unsigned& end_of_a, unsigned& end_of_b) {
    const int count = f.a0 + f.a1 + f.b0 + f.b1;
    if (count != 2 || (f.a0 && f.a1) || (f.b0 && f.b1))
        return false;
    end_of_a = f.a1 ? 1 : 0;
    end_of_b = f.b1 ? 1 : 0;
    return true;
}

} // namespace net2_detail

// The arc of a's circle that covers both arcs, counter-clockwise.
template <class T> void arc_union(const arc2<T>& a, const arc2<T>& b, arc2<T>& out) {
    T sa = std::min(a.angle0(), a.angle1()), ea = std::max(a.angle0(), a.angle1());
    T sb = std::min(b.angle0(), b.angle1()), eb = std::max(b.angle0(), b.angle1());
    const T span_a = ea - sa, span_b = eb - sb;
    sa = normalize_angle(sa);
    ea = sa + span_a;
    sb = normalize_angle(sb);
    eb = sb + span_b;
    if (sb < sa) {
        std::swap(sa, sb);
        std::swap(ea, eb);
    }
    if (ea < sb) {
        sa += math::two_pi<T>;
        ea += math::two_pi<T>;
        std::swap(sa, sb);
        std::swap(ea, eb);
    }
    const T start = std::min(sa, sb);
    T end = std::max(ea, eb);
    if (end - start > math::two_pi<T>)
        end = start + math::two_pi<T>;
    out = arc2<T>(a.center, a.radius, start, end);
}

// One segment lying wholly on the other: the outer one first, and its geometry covers both.
template <class T, class I, class A>
template <class S>
bool net2<T, I, A>::inclusion(const net2_detail::end_flags& f, unsigned i0, unsigned i1, const S& a,
                              const S& b, overlying_type& out) {
    if (f.b0 && f.b1)
        out = overlying_type(overlying_type::nok_include, i0, i1, edge_type(a, I()));
    else if (f.a0 && f.a1)
        out = overlying_type(overlying_type::nok_include, i1, i0, edge_type(b, I()));
    else
        return false;
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::arc_overlying(unsigned i0, unsigned i1, const arc2<T>& a, const arc2<T>& b,
                                  T tolerance, overlying_type& out) {
    if (!(std::fabs(length(a)) > tolerance) || !(std::fabs(length(b)) > tolerance))
        return false;
    if (!(norm(a.center - b.center) < tolerance) || !(std::fabs(a.radius - b.radius) < tolerance))
        return false;
    const net2_detail::end_flags f = net2_detail::ends_on_each_other(a, b, tolerance);
    if (f.a0 && f.a1 && f.b0 && f.b1) {
        // Two arcs sharing both ends on opposite sides of the circle do not overlie.
        if (!(norm(a.point_at(T(0.5)) - b.point_at(T(0.5))) < a.radius))
            return false;
        out = overlying_type(overlying_type::nok_equal, i0, i1, edge_type(a, I()));
        return true;
    }
    if (inclusion(f, i0, i1, a, b, out))
        return true;
    if (!f.a0 && !f.a1 && !f.b0 && !f.b1)
        return false;
    // Arcs that only meet end to end share a point, not a length: like lines, they overlie
    // only when the shared part is longer than the tolerance.
    unsigned end_a, end_b;
    if (net2_detail::partial_overlap_ends(f, end_a, end_b)) {
        const point2<T> pa = end_a == 0 ? a.point0() : a.point1();
        const point2<T> pb = end_b == 0 ? b.point0() : b.point1();
        if (!(norm(pa - pb) > tolerance))
            return false;
    }
    arc2<T> covering;
    arc_union(a, b, covering);
    out = overlying_type(overlying_type::nok_partial, i0, i1, edge_type(covering, I()));
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::line_overlying(unsigned i0, unsigned i1, const line2<T>& a, const line2<T>& b,
                                   T tolerance, overlying_type& out) {
    const net2_detail::end_flags f = net2_detail::ends_on_each_other(a, b, tolerance);
    if (!(length(a) > tolerance) || !(length(b) > tolerance))
        return false;
    if (f.a0 && f.a1 && f.b0 && f.b1) {
        out = overlying_type(overlying_type::nok_equal, i0, i1, edge_type(a, I()));
        return true;
    }
    if (inclusion(f, i0, i1, a, b, out))
        return true;
    unsigned end_a, end_b;
    if (!net2_detail::partial_overlap_ends(f, end_a, end_b))
        return false;
    // The shared part runs from the named end of b to the named end of a; the union runs
    // between the other two ends.
    const point2<T> inner_a = a.points[end_a], inner_b = b.points[end_b];
    if (!(norm(inner_a - inner_b) > tolerance))
        return false;
    const line2<T> covering(a.points[1 - end_a], b.points[1 - end_b]);
    out = overlying_type(overlying_type::nok_partial, i0, i1, edge_type(covering, I()));
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::test_overlying(unsigned i0, unsigned i1, T tolerance,
                                   overlying_type& out) const {
    if (!boxes_meet(i0, i1, tolerance))
        return false;
    const edge_type& e0 = edges_[i0];
    const edge_type& e1 = edges_[i1];
    if (e0.arc() && e1.arc())
        return arc_overlying(i0, i1, *e0.arc(), *e1.arc(), tolerance, out);
    if (e0.line() && e1.line())
        return line_overlying(i0, i1, *e0.line(), *e1.line(), tolerance, out);
    return false;
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_overlyings(T tolerance, std::vector<overlying_type, RA>& out) const {
    find_overlyings_with(edges_.size(), tolerance, out);
}

// The overlying pairs that include at least one of the first `fresh` edges (see
// find_collisions_with); auxiliary edges are never paired.
template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_overlyings_with(std::size_t fresh, T tolerance,
                                         std::vector<overlying_type, RA>& out) const {
    build_pathss();
    find_pair_records(fresh, tolerance, true, out,
                      [&](unsigned i, unsigned j, overlying_type& record) {
                          return test_overlying(i, j, tolerance, record);
                      });
}

// The net edges that lie on segments of the figures. The boxes of the net's edges and of the
// figures' segments go into one grid search, so that each segment meets only the edges near it
// rather than every edge of the net once per figure. An edge is reported once per segment it
// lies on, figure by figure, ascending by edge, then by segment.
template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::aux_overlyings_of(T tolerance,
                                      const std::vector<const composite_type*>& figures,
                                      std::vector<overlying_type, RA>& out) const {
    const std::size_t ne = edges_.size();
    std::vector<rect2<T>> figure_boxes(figures.size());
    edge_list<T> segments;
    std::vector<std::size_t> owner; // the figure of each segment
    for (std::size_t f = 0; f < figures.size(); ++f) {
        if (!rect_hull(*figures[f], figure_boxes[f]))
            continue;
        inflate(figure_boxes[f], tolerance, tolerance, figure_boxes[f]);
        edge_list<T> own;
        geometric::edges(*figures[f], own);
        segments.insert(segments.end(), own.begin(), own.end());
        owner.insert(owner.end(), own.size(), f);
    }
    // The segments' boxes first, so that the search can leave out the pairs of two net edges,
    // which are most of the overlapping pairs.
    const std::size_t ns = segments.size();
    std::vector<rect2<T>> boxes(ns + ne);
    for (std::size_t k = 0; k < ns; ++k) {
        edge_rect_hull(segments[k], boxes[k]);
        inflate(boxes[k], tolerance, tolerance, boxes[k]);
    }
    for (std::size_t j = 0; j < ne; ++j)
        inflate(edges_[j].rect(), tolerance, tolerance, boxes[ns + j]);
    struct hit {
        std::size_t figure;
        unsigned edge;
        std::size_t segment;
        bool operator<(const hit& o) const {
            return figure < o.figure ||
                   (figure == o.figure &&
                    (edge < o.edge || (edge == o.edge && segment < o.segment)));
        }
    };
    std::vector<hit> hits;
    rect2<T> common;
    overlying_type unused;
    for (const auto& [k, b] : net2_detail::overlapping_box_pairs<T>(boxes, ns)) {
        if (b < ns)
            continue; // two segments
        const unsigned j = static_cast<unsigned>(b - ns);
        if (!intersect(boxes[b], figure_boxes[owner[k]], common))
            continue;
        const edge_type& e = edges_[j];
        const arc2<T>* arc = boost::get<arc2<T>>(&segments[k]);
        const line2<T>* line = boost::get<line2<T>>(&segments[k]);
        const bool on =
            (e.arc() && arc && arc_overlying(j, no_edge(), *e.arc(), *arc, tolerance, unused)) ||
            (e.line() && line && line_overlying(j, j, *e.line(), *line, tolerance, unused));
        if (on)
            hits.push_back(hit{owner[k], j, k});
    }
    std::sort(hits.begin(), hits.end());
    std::vector<overlying_type, RA> found(out.get_allocator());
    found.reserve(hits.size());
    for (const hit& h : hits)
        found.push_back(overlying_type(overlying_type::nok_aux, h.edge));
    out.swap(found);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_aux_overlyings(T tolerance, const composite_type& figure,
                                        std::vector<overlying_type, RA>& out) const {
    aux_overlyings_of(tolerance, {&figure}, out);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_aux_overlyings(T tolerance, const figure_list& figures,
                                        std::vector<overlying_type, RA>& out) const {
    std::vector<const composite_type*> all;
    all.reserve(figures.size());
    for (const auto& figure : figures)
        all.push_back(&figure.first);
    aux_overlyings_of(tolerance, all, out);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::remove_aux_overlyings(const std::vector<overlying_type, RA>& entries,
                                          net2& target) const {
    std::vector<unsigned> indices;
    indices.reserve(entries.size());
    for (std::size_t j = 0; j < entries.size(); ++j) {
        QX_ASSERT(entries[j].kind() == overlying_type::nok_aux);
        indices.push_back(entries[j].edges()[0]);
    }
    remove_edges(indices, target);
}

} // namespace usrcl::geometric
