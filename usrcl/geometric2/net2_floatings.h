/*
 * Both searches scan the edges by ascending index, collect one record per match and replace the
 * caller's list only once the scan is complete.
 */
#pragma once

// Floating edges (short strokes connected to nothing at either end) and the arc edges of a net.

#include "usrcl/geometric2/net2.h"

namespace usrcl::geometric {

// Relies on the incidence lists being built already, so callers run build_pathss first.
template <class T, class I, class A> bool net2<T, I, A>::is_floating(unsigned i) const {
    QX_ASSERT(pathss_ok_);
    QX_ASSERT(i < edges_.size());
    return is_end_point(verticess_[i][0]) && is_end_point(verticess_[i][1]);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_floatings(T limit, std::vector<floating_type, RA>& out) const {
    build_pathss();
    // Shares the allocator of `out`, because swapping vectors with unequal, non-propagating
    // allocators is undefined.
    std::vector<floating_type, RA> found(out.get_allocator());
    for (unsigned i = 0; i < edges_.size(); ++i) {
        // The limit is inclusive: at limit 2, a floating edge of length 2 is reported, one of 2.1
        // is not.
        if (is_floating(i) && edges_[i].length() <= limit)
            found.push_back(floating_type(i));
    }
    out.swap(found);
}

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_arc_edges(std::vector<arc_edge_type, RA>& out) const {
    build_pathss();
    std::vector<arc_edge_type, RA> found(out.get_allocator());
    for (unsigned i = 0; i < edges_.size(); ++i) {
        if (edges_[i].arc())
            found.push_back(arc_edge_type(i));
    }
    out.swap(found);
}

} // namespace usrcl::geometric
