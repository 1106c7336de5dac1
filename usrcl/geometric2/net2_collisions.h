#pragma once

// Collisions of edges: two edges that cross, or where an end of one lies inside the other (a
// T-junction). Each colliding pair is reported with its meeting points and with the pieces that
// replace the two edges when they are cut at the first meeting point; the net is not changed.
//
// Pairs are proposed by a sweep over the edges' widened boxes rather than by testing every
// pair; the records still come out ascending by the first, then the second edge index.

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/figure_crossings.h"
#include "usrcl/geometric2/net2.h"
#include "usrcl/geometric2/net2_box_pairs.h"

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

// Cuts an arc at its parameter t, a line at the meeting point x.
template <class Edge, class PV, class T>
void cut_edge(const Edge& edge, T t, const point2<T>& x, PV& pieces) {
    if (const auto* arc = edge.arc())
        cut_arc(edge, *arc, t, pieces);
    else
        cut_line(edge, *edge.line(), t, x, pieces);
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
                                  const point_type& p1, const point_type& q0, const point_type& q1,
                                  collision_node_type& node) {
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

// The record of a colliding pair from its accepted nodes: the first node alone decides which
// edges are cut. Edge 0's pieces (or edge 0 whole) come first, except for two lines where only
// edge 0 is cut: then edge 1 whole comes first.
template <class T, class I, class A>
bool net2<T, I, A>::record_collision(unsigned i0, unsigned i1, nodes_type& nodes, bool lines,
                                     collision_type& out) const {
    if (nodes.empty())
        return false;
    const collision_node_type& first = nodes.front();
    bool cut0, cut1;
    net2_detail::cut_sides(first.kind(), cut0, cut1);
    pieces_type pieces;
    pieces.reserve(4);
    const auto add = [&](unsigned i, bool cut, T t) {
        if (cut)
            net2_detail::cut_edge(edges_[i], t, first.point(), pieces);
        else
            net2_detail::keep_whole(edges_[i], pieces);
    };
    if (lines && !cut1) {
        add(i1, false, T(0));
        add(i0, true, first.params()[0]);
    } else {
        add(i0, cut0, first.params()[0]);
        add(i1, cut1, first.params()[1]);
    }
    out = collision_type(i0, i1, nodes, pieces);
    return true;
}

// Nodes of the up to two meeting points of an arc with another edge.
template <class T, class I, class A>
void net2<T, I, A>::accept_nodes(const point_type (&x)[2], const T (&pa)[2], const T (&pb)[2],
                                 const edge_type& e0, const edge_type& e1,
                                 nodes_type& nodes) const {
    for (int k = 0; k < 2; ++k) {
        collision_node_type node;
        if (net2_detail::within_window(pa[k], pb[k]) &&
            crossing_node(x[k], pa[k], pb[k], e0.point0(), e0.point1(), e1.point0(), e1.point1(),
                          node))
            nodes.push_back(node);
    }
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_arcs(unsigned i0, unsigned i1, const arc2<T>& a, const arc2<T>& b, T,
                                 collision_type& out) const {
    point_type x[2];
    T pa[2], pb[2];
    if (!geom_arcs_circle_cross(a, b, x[0], x[1], pa[0], pa[1], pb[0], pb[1]))
        return false;
    nodes_type nodes;
    accept_nodes(x, pa, pb, edges_[i0], edges_[i1], nodes);
    return record_collision(i0, i1, nodes, false, out);
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_arc_line(unsigned i0, unsigned i1, const arc2<T>& a, const line2<T>& b,
                                     T, collision_type& out) const {
    point_type x[2];
    T pa[2], pb[2];
    if (!intersect_arc_line(a, b, x[0], x[1], pa[0], pa[1], pb[0], pb[1]))
        return false;
    nodes_type nodes;
    accept_nodes(x, pa, pb, edges_[i0], edges_[i1], nodes);
    return record_collision(i0, i1, nodes, false, out);
}

template <class T, class I, class A>
bool net2<T, I, A>::collide_lines(unsigned i0, unsigned i1, const line2<T>& a, const line2<T>& b, T,
                                  collision_type& out) const {
    point_type x;
    T s, t;
    if (!geom_lines_intersection(a, b, x, s, t) || !net2_detail::within_window(s, t))
        return false;
    collision_node_type node;
    if (!crossing_node(x, s, t, a.point0(), a.point1(), b.point0(), b.point1(), node))
        return false;
    nodes_type nodes(1, node);
    return record_collision(i0, i1, nodes, true, out);
}

template <class T, class I, class A>
bool net2<T, I, A>::collide(unsigned i0, unsigned i1, T tolerance, collision_type& out) const {
    if (!boxes_meet(i0, i1, tolerance))
        return false;
    const edge_type& e0 = edges_[i0];
    const edge_type& e1 = edges_[i1];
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
    find_collisions_with(edges_.size(), tolerance, out);
}

// The collisions of the pairs that include at least one of the first `fresh` edges. A pass that
// has just replaced some edges by new ones asks only for these: two edges it left alone did not
// collide before, so they do not now.
template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_collisions_with(std::size_t fresh, T tolerance,
                                         std::vector<collision_type, RA>& out) const {
    find_pair_records(fresh, tolerance, false, out,
                      [&](unsigned i, unsigned j, collision_type& record) {
                          return collide(i, j, tolerance, record);
                      });
}

} // namespace usrcl::geometric
