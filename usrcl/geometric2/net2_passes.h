#pragma once

// Clean-up passes that apply the reports of the analyses: overlying pairs merged into their
// covering edges, colliding pairs replaced by their pieces, gaps bridged by short auxiliary
// lines, floating edges split off, short spurs found and edges removed. Every pass writes a
// target net that may be the source itself.

#include "usrcl/geometric2/net2.h"

#include <vector>

namespace usrcl::geometric {

namespace net2_detail {

// One round of applying pair records: a record whose two edges are both still free takes them
// and contributes its replacement edges; then every edge no record took follows in index order.
// A record whose edges were taken by an earlier record waits for the next round. Returns the
// number of replacement edges, which stand at the front of `out`.
template <class Edges, class Records, class Replace>
std::size_t apply_pair_records(const Edges& edges, const Records& records, Edges& out,
                               std::size_t reserve, Replace replace) {
    const std::size_t ii = edges.size();
    std::vector<char> taken(ii, 0);
    Edges w;
    w.reserve(reserve);
    for (const auto& record : records) {
        const unsigned e0 = record.edges()[0], e1 = record.edges()[1];
        QX_ASSERT(e0 < ii);
        QX_ASSERT(e1 < ii);
        if (taken[e0] || taken[e1])
            continue;
        taken[e0] = taken[e1] = 1;
        replace(record, w);
    }
    const std::size_t replacements = w.size();
    for (std::size_t i = 0; i < ii; ++i) {
        if (!taken[i])
            w.push_back(edges[i]);
    }
    out.swap(w);
    return replacements;
}

} // namespace net2_detail

template <class T, class I, class A>
void net2<T, I, A>::merge_overlyings(T tolerance, net2& target) const {
    net2 work(*this);
    std::vector<overlying_type> found;
    work.find_overlyings(tolerance, found);
    while (!found.empty()) {
        const std::size_t ii = work.edges_.size();
        edges_type w;
        const std::size_t covering = net2_detail::apply_pair_records(
            work.edges_, found, w, ii,
            [](const overlying_type& r, edges_type& to) { to.push_back(r.edge()); });
        QX_ASSERT(w.size() < ii);
        work.set_edges(w);
        work.find_overlyings_with(covering, tolerance, found);
    }
    target.swap(work);
}

template <class T, class I, class A>
void net2<T, I, A>::split_collisions(T tolerance, net2& target) const {
    net2 work(*this);
    std::vector<collision_type> found;
    work.find_collisions(tolerance, found);
    while (!found.empty()) {
        edges_type w;
        const std::size_t pieces = net2_detail::apply_pair_records(
            work.edges_, found, w, 2 * found.size() + work.edges_.size(),
            [](const collision_type& r, edges_type& to) {
                to.insert(to.end(), r.pieces().begin(), r.pieces().end());
            });
        work.set_edges(w);
        work.find_collisions_with(pieces, tolerance, found);
    }
    target.swap(work);
}

template <class T, class I, class A>
void net2<T, I, A>::bridge_breakings(T limit, net2& target) const {
    std::vector<breaking_type> gaps;
    find_breakings(limit, gaps);
    edges_type w;
    w.reserve(edges_.size() + gaps.size());
    w.insert(w.end(), edges_.begin(), edges_.end());
    for (const breaking_type& gap : gaps) {
        const unsigned k = gap.edges()[0];
        QX_ASSERT(k < edges_.size());
        edge_type bridge(gap.points()[0], gap.points()[1], edges_[k].data());
        bridge.set_aux(true);
        w.push_back(bridge);
    }
    net2 made(w);
    target.swap(made);
}

template <class T, class I, class A>
void net2<T, I, A>::separate_floatings(T limit, net2& rest, net2& floating) const {
    std::vector<floating_type> found;
    find_floatings(limit, found);
    const std::size_t ii = edges_.size();
    marks_type marks(ii, 0);
    for (const floating_type& f : found) {
        QX_ASSERT(f.edge() < ii);
        marks[f.edge()] = 1;
    }
    edges_type keep, split;
    keep.reserve(ii);
    split.reserve(ii);
    for (std::size_t i = 0; i < ii; ++i)
        (marks[i] ? split : keep).push_back(edges_[i]);
    net2 kept_net(keep), floating_net(split);
    rest.swap(kept_net);
    floating.swap(floating_net);
}

// Short spurs (one free end, the other at a junction of three or more edge ends) and marked
// remnants of cuts shorter than the limit, and auxiliary edges with a free end whatever their
// length.
template <class T, class I, class A>
void net2<T, I, A>::find_short_edges(T limit, std::vector<unsigned>& out) const {
    build_pathss();
    std::vector<unsigned> found;
    for (unsigned i = 0; i < edges_.size(); ++i) {
        const edge_type& e = edges_[i];
        const std::size_t s = pathss_[verticess_[i][0]].size();
        const std::size_t n = pathss_[verticess_[i][1]].size();
        const bool spur = (s == 1 && n >= 3) || (n == 1 && s >= 3);
        if (e.mark() || spur) {
            if (e.length() < limit)
                found.push_back(i);
        } else if (e.aux() && (s < 2 || n < 2)) {
            found.push_back(i);
        }
    }
    out.swap(found);
}

template <class T, class I, class A>
void net2<T, I, A>::remove_edges(const std::vector<unsigned>& indices, net2& target) const {
    const std::size_t ii = edges_.size();
    marks_type marks(ii, 0);
    for (const unsigned i : indices) {
        QX_ASSERT(i < ii);
        marks[i] = 1;
    }
    edges_type kept;
    kept.reserve(ii);
    for (std::size_t i = 0; i < ii; ++i) {
        if (!marks[i])
            kept.push_back(edges_[i]);
    }
    target.set_edges(kept);
}

} // namespace usrcl::geometric
