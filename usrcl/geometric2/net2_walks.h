#pragma once

// Closed paths by angular walks: a walk starts along a given edge and, at every point it
// reaches, leaves by the first edge not yet walked in the angular order around that point
// measured from the direction of arrival (the most clockwise continuation). Edges, not points,
// are marked; a walk that gets stuck is given up.
//
// Two choices keep the result from depending on the order of the edges: edges that lie on no
// closed path (dangling chains) are never walked, and a walk that gets stuck gives back the
// edges it walked, except its first, to the later walks.

#include "usrcl/geometric2/chain_cleanup.h"
#include "usrcl/geometric2/net2.h"
#include "usrcl/geometric2/net2_dangling.h"
#include "usrcl/geometric2/net2_directions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace usrcl::geometric {

namespace net2_detail {

// Positions 0 .. n-1 of a point's incidence list in increasing angle relative to the reference
// direction. An entry without a direction goes last, so the order is total whatever the input.
template <class Net>
void angular_order(const Net& net, const typename Net::paths_type& list,
                   const typename Net::point_type& reference, std::vector<std::size_t>& order) {
    const double ref = std::atan2(reference.y(), reference.x());
    std::vector<double> key(list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        double a = 0.0, unused = 0.0;
        const bool has = departure_angle(net, list[k], a);
        if (has)
            relative_angles(a, unused, ref);
        key[k] = has ? a : std::numeric_limits<double>::infinity();
    }
    order.resize(list.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return key[a] < key[b]; });
}

} // namespace net2_detail

// The walk from `point_index` until it reaches `target` or gets stuck. Modes 0 and 1 allow only
// the edge `first` for the first step; every further step allows any edge not yet marked.
template <class T, class I, class A>
bool net2<T, I, A>::walk_path(unsigned target, unsigned first, int mode, unsigned point_index,
                              point_type direction, steps_type& steps, marks_type& marks) const {
    std::vector<std::size_t> order;
    for (;;) {
        QX_ASSERT(point_index < pathss().size());
        const paths_type& list = pathss_[point_index];
        if (list.empty())
            return false;
        net2_detail::angular_order(*this, list, direction, order);
        const path_type* next = nullptr;
        for (const std::size_t k : order) {
            const path_type& p = list[k];
            if (!marks[p.edge()] && (mode != 0 && mode != 1 ? true : p.edge() == first)) {
                next = &p;
                break;
            }
        }
        if (next == nullptr)
            return false;
        steps.emplace_back(next->edge(), next->reversed());
        marks[next->edge()] = 1;
        if (next->vertex() == target)
            return true;
        direction = arrival_direction(next->edge(), next->reversed() ? 1u : 0u);
        point_index = next->vertex();
        mode = -1;
    }
}

template <class T, class I, class A>
void net2<T, I, A>::path_polyarc(const steps_type& steps, bool closed, polyarc_type& out) const {
    const std::size_t ii = steps.size();
    QX_ASSERT(ii > 0);
    typename polyarc_type::arcs_type vertices;
    vertices.reserve(2 * ii);
    for (const step_type& step : steps) {
        const edge_type& e = edges_[step.first];
        if (const arc2<T>* arc = e.arc()) {
            vertices.push_back(step.second
                                   ? arc2<T>(arc->center, arc->radius, arc->angle1(), arc->angle0())
                                   : *arc);
        } else {
            const line2<T>& line = *e.line();
            vertices.push_back(corner(step.second ? line.point1() : line.point0()));
            vertices.push_back(corner(step.second ? line.point0() : line.point1()));
        }
    }
    polyarc_type chain(vertices, closed, false, false);
    remove_duplicate_vertices(chain, point_tolerance(), chain);
    out.swap(chain);
}

template <class T, class I, class A>
template <class PV>
void net2<T, I, A>::trace_closed_paths(PV& outlines, net2& rest) const {
    const std::size_t ii = edges_.size();
    QX_ASSERT(ii == verticess().size());
    marks_type tried, taken(ii, 0);
    mark_dangling(tried);
    PV found(outlines.get_allocator());
    steps_type steps;
    for (unsigned i = 0; i < ii; ++i) {
        if (tried[i])
            continue;
        steps.clear();
        const unsigned k0 = verticess_[i][0];
        if (walk_path(k0, i, 0, k0, end_direction(i, 0), steps, tried)) {
            if (steps.size() > 1) {
                polyarc_type outline;
                path_polyarc(steps, true, outline);
                found.push_back(outline);
            }
            for (const step_type& step : steps)
                taken[step.first] = 1;
        } else {
            for (const step_type& step : steps)
                tried[step.first] = 0;
            tried[i] = 1;
        }
    }
    edges_type left;
    for (std::size_t i = 0; i < ii; ++i) {
        if (!taken[i])
            left.push_back(edges_[i]);
    }
    outlines.swap(found);
    rest.set_edges(left);
}

template <class T, class I, class A>
bool net2<T, I, A>::trace_path(unsigned point, unsigned edge, bool side, steps_type& steps,
                               polyarc_type& out) const {
    QX_ASSERT(edge < edges_.size());
    QX_ASSERT(point == verticess()[edge][side ? 1 : 0]);
    steps_type walked;
    walked.reserve(edges_.size());
    marks_type marks(edges_.size(), 0);
    const bool closed = walk_path(point, edge, side ? 1 : 0, point,
                                  end_direction(edge, side ? 1u : 0u), walked, marks);
    path_polyarc(walked, closed, out);
    steps.swap(walked);
    return closed;
}

} // namespace usrcl::geometric
