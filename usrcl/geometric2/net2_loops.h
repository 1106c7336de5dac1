#pragma once

// Closed-loop tracing: the net is walked from point to point, always taking the most clockwise
// turn, and every walk that comes back to its start point becomes one closed chain. Start
// points are taken by increasing x; the points of a found loop never start a walk again.
//
// A later walk may pass through a point of a loop already found, over edges that no loop has
// taken, so that two loops sharing one point (a figure eight) are both traced; it never walks
// an edge of a found loop.

#include "usrcl/geometric2/chain_cleanup.h"
#include "usrcl/geometric2/net2.h"
#include "usrcl/geometric2/net2_directions.h"
#include "usrcl/geometric2/net2_duplicates.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace usrcl::geometric {

// The next start point: the unstarted point of no found loop with the smallest x, the lowest
// index on ties. `by_x` lists the points in that order; marks are only ever set, so the cursor
// never has to move back.
template <class T, class I, class A>
bool net2<T, I, A>::find_start(const std::vector<unsigned>& by_x, std::size_t& cursor,
                               const marks_type& started, const marks_type& visited,
                               unsigned& vertex) const {
    const std::size_t ii = points_.size();
    QX_ASSERT(started.size() == ii);
    QX_ASSERT(visited.size() == ii);
    for (; cursor < by_x.size(); ++cursor) {
        const unsigned i = by_x[cursor];
        if (!started[i] && !visited[i]) {
            vertex = i;
            return true;
        }
    }
    return false;
}

// One step: among the edges at `vertex` that no loop has taken and that lead to a point not yet
// on this walk (or back to the start over another edge than the one just walked), the one with
// the smallest signed angle from the direction of arrival.
template <class T, class I, class A>
bool net2<T, I, A>::next_path(unsigned& vertex, unsigned& edge, unsigned vertex0,
                              point_type& direction, const marks_type& in_walk,
                              const marks_type& used, path_type& path) const {
    const std::size_t ii = pathss_.size();
    QX_ASSERT(points_.size() == ii);
    QX_ASSERT(in_walk.size() == ii);
    QX_ASSERT(vertex < ii);
    QX_ASSERT(vertex0 < ii);
    const path_type* choice = nullptr;
    point_type best;
    for (const path_type& p : pathss_[vertex]) {
        if (used[p.edge()])
            continue;
        if (in_walk[p.vertex()] && !(p.vertex() == vertex0 && p.edge() != edge))
            continue;
        const point_type d = path_tangent_begin(p);
        if (choice == nullptr || less_turn(*choice, best, p, d, direction)) {
            choice = &p;
            best = d;
        }
    }
    if (choice == nullptr)
        return false;
    const point_type arrival = unit(path_tangent_end(*choice));
    vertex = choice->vertex();
    edge = choice->edge();
    direction = arrival;
    path = *choice;
    return true;
}

// Turns a closed walk into an outline: marks its edges as taken and appends its chain unless
// every edge of it is auxiliary or a marked remnant.
template <class T, class I, class A>
template <class PV>
void net2<T, I, A>::emit_loop(const std::vector<path_type>& walk, marks_type& used,
                              PV& loops) const {
    typename polyarc_type::arcs_type vertices;
    vertices.reserve(2 * walk.size());
    bool all_reversed = true;
    bool all_aux = true;
    point_type cur(T(0), T(0));
    const auto add_corner = [&](const point_type& p, bool always) {
        if (always || p != cur) {
            vertices.push_back(corner(p));
            cur = p;
        }
    };
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const path_type& step = walk[k];
        const unsigned ul = step.edge();
        QX_ASSERT(ul < edges_.size());
        const edge_type& e = edges_[ul];
        used[ul] = 1;
        all_reversed = all_reversed && step.reversed();
        all_aux = all_aux && (e.aux() || e.mark());
        if (const arc2<T>* arc = e.arc()) {
            if (step.reversed()) {
                cur = arc->point0();
                vertices.push_back(arc2<T>(arc->center, arc->radius, arc->angle1(), arc->angle0()));
            } else {
                cur = arc->point1();
                vertices.push_back(*arc);
            }
            continue;
        }
        const line2<T>& line = *e.line();
        const point_type& near = step.reversed() ? line.point1() : line.point0();
        const point_type& far = step.reversed() ? line.point0() : line.point1();
        add_corner(near, k == 0);
        add_corner(far, false);
    }
    if (all_aux)
        return;
    polyarc_type chain(vertices, true, false, false);
    remove_duplicate_vertices(chain, point_tolerance(), chain);
    if (all_reversed)
        reverse(chain, chain);
    loops.push_back(chain);
}

template <class T, class I, class A>
template <class PV>
void net2<T, I, A>::trace_loops(PV& loops, net2& marked, net2& rest) const {
    build_pathss();
    const std::size_t np = points_.size();
    marks_type started(np, 0), visited(np, 0), in_walk(np, 0), used(edges_.size(), 0);
    std::vector<unsigned> by_x(np);
    std::iota(by_x.begin(), by_x.end(), 0u);
    std::sort(by_x.begin(), by_x.end(), [&](unsigned a, unsigned b) {
        const T xa = points_[a].x(), xb = points_[b].x();
        const bool na = std::isnan(xa), nb = std::isnan(xb);
        if (na != nb)
            return nb;
        return (!na && xa < xb) || ((na || xa == xb) && a < b);
    });
    PV found(loops.get_allocator());
    std::vector<path_type> walk;
    std::vector<unsigned> on_walk;
    std::size_t cursor = 0;
    unsigned s;
    while (find_start(by_x, cursor, started, visited, s)) {
        started[s] = 1;
        walk.clear();
        on_walk.assign(1, s);
        in_walk[s] = 1;
        point_type direction(T(1), T(0));
        unsigned vertex = s;
        unsigned last = static_cast<unsigned>(edges_.size());
        path_type step;
        while (next_path(vertex, last, s, direction, in_walk, used, step)) {
            walk.push_back(step);
            if (vertex == s)
                break;
            in_walk[vertex] = 1;
            on_walk.push_back(vertex);
        }
        const bool closed = vertex == s;
        for (const unsigned v : on_walk) {
            in_walk[v] = 0;
            if (closed)
                visited[v] = 1;
        }
        if (closed)
            emit_loop(walk, used, found);
    }
    edges_type left, kept_marked;
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        if (!used[i])
            left.push_back(edges_[i]);
        else if (edges_[i].mark())
            kept_marked.push_back(edges_[i]);
    }
    loops.swap(found);
    marked.set_edges(kept_marked);
    rest.set_edges(left);
}

template <class T, class I, class A>
template <class PV>
void net2<T, I, A>::extract_loops(PV& loops, net2& marked, net2& work, net2& leftovers) const {
    std::vector<overlying_type> duplicates;
    remove_duplicates(work, duplicates);
    net2 dangling, rest;
    work.remove_dangling(work, dangling);
    work.trace_loops(loops, marked, rest);
    merge_edges(dangling, rest, leftovers);
}

} // namespace usrcl::geometric
