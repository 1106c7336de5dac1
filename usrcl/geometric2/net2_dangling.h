#pragma once

// Dangling edges: chains that end in a free point and the edges that only lead to such chains.
// They cannot lie on a closed loop and are taken out before loops are traced.

#include "usrcl/geometric2/net2.h"

#include <vector>

namespace usrcl::geometric {

// Whether edge e dangles at its end point v: v is a free end, or v only continues a chain and
// the edge on the other side already dangles. A junction of three or more edge ends never lets
// an edge dangle.
template <class T, class I, class A>
bool net2<T, I, A>::is_dangling(unsigned e, unsigned v, const marks_type& removed) const {
    QX_ASSERT(pathss_ok_);
    QX_ASSERT(v < pathss_.size());
    const paths_type& list = pathss_[v];
    if (list.size() == 1) {
        QX_ASSERT(list[0].edge() == e);
        return true;
    }
    if (list.size() != 2)
        return false;
    unsigned d;
    if (list[0].edge() == e) {
        d = list[1].edge();
    } else if (list[1].edge() == e) {
        d = list[0].edge();
    } else {
        QX_ASSERT(0);
        return false;
    }
    if (d == e)
        return false; // an edge from v back to v
    QX_ASSERT(d < edges_.size());
    return removed[d] != 0;
}

// Marks every dangling edge. Marking an edge can only make the edges next to it dangle, so the
// marks spread from the free ends through a work list instead of by repeated passes over the
// whole net; the final marks are the same.
template <class T, class I, class A> void net2<T, I, A>::mark_dangling(marks_type& removed) const {
    build_pathss();
    marks_type marks(edges_.size(), 0);
    std::vector<unsigned> pending;
    const auto test = [&](unsigned e) {
        if (marks[e])
            return;
        if (is_dangling(e, verticess_[e][0], marks) || is_dangling(e, verticess_[e][1], marks)) {
            marks[e] = 1;
            pending.push_back(e);
        }
    };
    for (unsigned e = 0; e < edges_.size(); ++e)
        test(e);
    while (!pending.empty()) {
        const unsigned e = pending.back();
        pending.pop_back();
        for (unsigned side = 0; side < 2; ++side) {
            for (const path_type& p : pathss_[verticess_[e][side]])
                test(p.edge());
        }
    }
    removed.swap(marks);
}

template <class T, class I, class A>
void net2<T, I, A>::remove_dangling(net2& kept, net2& dangling) const {
    marks_type removed;
    mark_dangling(removed);
    edges_type keep, drop;
    for (std::size_t i = 0; i < edges_.size(); ++i)
        (removed[i] ? drop : keep).push_back(edges_[i]);
    kept.set_edges(keep);
    dangling.set_edges(drop);
}

} // namespace usrcl::geometric
