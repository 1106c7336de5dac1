#pragma once

// Collisions of edges: two edges that cross, or where an end of one lies inside the other (a
// T-junction). Each colliding pair is reported with its meeting points and with the pieces that
// replace the two edges when they are cut at the first meeting point; the net is not changed.
//
// Pairs are proposed by a sweep over the edges' widened boxes rather than by testing every
// pair; the records still come out ascending by the first, then the second edge index.

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/net2.h"
#include "usrcl/geometric2/net2_box_pairs.h"

#include "Utils/geom_advanced.h"

#include <boost/array.hpp>

namespace usrcl::geometric {

namespace net2_detail {

// A meeting point counts when it lies on both edges, allowing for rounding at the ends.
template <class T> bool within_window(T a, T b) {
    const T lo = T(-0.0001), hi = T(1.0001);
    return a >= lo && a <= hi && b >= lo && b <= hi;
}

// Remnants shorter than three tenths of the cut edge's parameter range are marked.
template <class Edge> void mark_remnants(Edge& first, Edge& second, double t) {
    first.set_mark(t < 0.3);
    second.set_mark(t > 0.7);
}

template <class Edge, class PV, class T>
void cut_arc(const Edge& edge, const arc2<T>& arc, T t, PV& pieces) {
    const T middle = arc.angle0() + (arc.angle1() - arc.angle0()) * t;
    Edge first(arc2<T>(arc.center, arc.radius, arc.angle0(), middle), edge.data());
    Edge second(arc2<T>(arc.center, arc.radius, middle, arc.angle1()), edge.data());
    mark_remnants(first, second, t);
    pieces.push_back(first);
    pieces.push_back(second);
}

template <class Edge, class PV, class T>
void cut_line(const Edge& edge, const line2<T>& line, T t, const point2<T>& x, PV& pieces) {
    Edge first(line.point0(), x, edge.data());
    Edge second(x, line.point1(), edge.data());
    mark_remnants(first, second, t);
    pieces.push_back(first);
    pieces.push_back(second);
}

template <class Edge, class PV> void keep_whole(const Edge& edge, PV& pieces) {
    pieces.push_back(Edge(edge.segment(), edge.data()));
}

// Which of the two edges the node's kind cuts.
inline void cut_sides(int kind, bool& cut0, bool& cut1) {
    switch (kind) {
    case 0:
        cut0 = cut1 = true;
        return;
    case 1:
    case 2:
        cut0 = false;
        cut1 = true;
        return;
    case 3:
    case 4:
        cut0 = true;
        cut1 = false;
        return;
    default:
        QX_ASSERT(0);
    }
}

} // namespace net2_detail

template <class T, class I, class A>
bool net2<T, I, A>::crossing_node(const point_type& point, T a, T b, const point_type& p0,
                                  const point_type& p1, const point_type& q0,
                                  const point_type& q1, collision_node_type& node) {
    const T near = point_tolerance();
    const bool s0 = norm(point - p0) < near, e0 = norm(point - p1) < near;
    const bool s1 = norm(point - q0) < near, e1 = norm(point - q1) < near;
    int kind;
    if (s0 && !s1 && !e1)
        kind = 1;
    else if (e0 && !s1 && !e1)
        kind = 2;
    else if (s1 && !s0 && !e0)
        kind = 3;
    else if (e1 && !s0 && !e0)
        kind = 4;
    else if (s0 || e0 || s1 || e1)
        return false; // an end of both edges: they only share a point
    else if (a > T(0) && a < T(1) && b > T(0) && b < T(1))
        kind = 0;
    else
        return false;
    node = collision_node_type(kind, point, a, b);
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_arcs(unsigned i0, unsigned i1, const arc2<T>& a, const arc2<T>& b,
                                 T, collision_type& out) const {
    point2<T> x[2];
    T pa[2], pb[2];
    if (!cutils::geom_arcs_circle_cross(a, b, x[0], x[1], pa[0], pa[1], pb[0], pb[1]))
        return false;
    typename collision_type::nodes_type nodes;
    for (int k = 0; k < 2; ++k) {
        collision_node_type node;
        if (net2_detail::within_window(pa[k], pb[k]) &&
            crossing_node(x[k], pa[k], pb[k], a.point0(), a.point1(), b.point0(), b.point1(), node))
            nodes.push_back(node);
    }
    if (nodes.empty())
        return false;
    bool cut0, cut1;
    net2_detail::cut_sides(nodes.front().kind(), cut0, cut1);
    typename collision_type::pieces_type pieces;
    pieces.reserve(4);
    const T t0 = nodes.front().params()[0], t1 = nodes.front().params()[1];
    if (cut0)
        net2_detail::cut_arc(edges_[i0], a, t0, pieces);
    else
        net2_detail::keep_whole(edges_[i0], pieces);
    if (cut1)
        net2_detail::cut_arc(edges_[i1], b, t1, pieces);
    else
        net2_detail::keep_whole(edges_[i1], pieces);
    out = collision_type(i0, i1, nodes, pieces);
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_arc_line(unsigned i0, unsigned i1, const arc2<T>& a,
                                     const line2<T>& b, T, collision_type& out) const {
    point2<T> x[2];
    T pa[2], pb[2];
    if (!intersect_arc_line(a, b, x[0], x[1], pa[0], pa[1], pb[0], pb[1]))
        return false;
    typename collision_type::nodes_type nodes;
    for (int k = 0; k < 2; ++k) {
        collision_node_type node;
        if (net2_detail::within_window(pa[k], pb[k]) &&
            crossing_node(x[k], pa[k], pb[k], a.point0(), a.point1(), b.point0(), b.point1(), node))
            nodes.push_back(node);
    }
    if (nodes.empty())
        return false;
    bool cut0, cut1;
    net2_detail::cut_sides(nodes.front().kind(), cut0, cut1);
    typename collision_type::pieces_type pieces;
    pieces.reserve(4);
    const collision_node_type& first = nodes.front();
    if (cut0)
        net2_detail::cut_arc(edges_[i0], a, first.params()[0], pieces);
    else
        net2_detail::keep_whole(edges_[i0], pieces);
    if (cut1)
        net2_detail::cut_line(edges_[i1], b, first.params()[1], first.point(), pieces);
    else
        net2_detail::keep_whole(edges_[i1], pieces);
    out = collision_type(i0, i1, nodes, pieces);
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_lines(unsigned i0, unsigned i1, const line2<T>& a, const line2<T>& b,
                                  T, collision_type& out) const {
    point2<T> x;
    T s, t;
    if (!cutils::geom_lines_intersection(a, b, x, s, t) || !net2_detail::within_window(s, t))
        return false;
    collision_node_type node;
    if (!crossing_node(x, s, t, a.point0(), a.point1(), b.point0(), b.point1(), node))
        return false;
    bool cut0, cut1;
    net2_detail::cut_sides(node.kind(), cut0, cut1);
    typename collision_type::pieces_type pieces;
    pieces.reserve(4);
    if (cut0 && cut1) {
        net2_detail::cut_line(edges_[i0], a, s, x, pieces);
        net2_detail::cut_line(edges_[i1], b, t, x, pieces);
    } else if (cut1) {
        net2_detail::keep_whole(edges_[i0], pieces);
        net2_detail::cut_line(edges_[i1], b, t, x, pieces);
    } else {
        net2_detail::keep_whole(edges_[i1], pieces);
        net2_detail::cut_line(edges_[i0], a, s, x, pieces);
    }
    typename collision_type::nodes_type nodes(1, node);
    out = collision_type(i0, i1, nodes, pieces);
    return true;
}

template <class T, class I, class A>
bool net2<T, I, A>::collide(unsigned i0, unsigned i1, T tolerance, collision_type& out) const {
    QX_ASSERT(i0 < edges_.size());
    QX_ASSERT(i1 < edges_.size());
    const edge_type& e0 = edges_[i0];
    const edge_type& e1 = edges_[i1];
    rect2<T> r0, r1, common;
    inflate(e0.rect(), tolerance, tolerance, r0);
    inflate(e1.rect(), tolerance, tolerance, r1);
    if (!intersect(r0, r1, common))
        return false;
    if (e0.arc() && e1.arc())
        return collide_arcs(i0, i1, *e0.arc(), *e1.arc(), tolerance, out);
    if (e0.arc())
        return collide_arc_line(i0, i1, *e0.arc(), *e1.line(), tolerance, out);
    if (e1.arc())
        return collide_arc_line(i1, i0, *e1.arc(), *e0.line(), tolerance, out);
    return collide_lines(i0, i1, *e0.line(), *e1.line(), tolerance, out);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_collisions(T tolerance, std::vector<collision_type, RA>& out) const {
    std::vector<rect2<T>> boxes(edges_.size());
    for (std::size_t i = 0; i < edges_.size(); ++i)
        inflate(edges_[i].rect(), tolerance, tolerance, boxes[i]);
    std::vector<collision_type, RA> found(out.get_allocator());
    for (const auto& [i, j] : net2_detail::overlapping_box_pairs<T>(boxes)) {
        collision_type record;
        if (collide(i, j, tolerance, record))
            found.push_back(record);
    }
    out.swap(found);
}

} // namespace usrcl::geometric
