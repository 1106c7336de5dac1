#pragma once

// Removal of exact duplicates: an edge that joins the same two points as an earlier kept edge
// (in either direction) and is the same kind of segment along the same way (two lines, or two
// arcs whose mid points coincide) is dropped and reported.

#include "usrcl/geometric2/net2.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace usrcl::geometric {

namespace net2_detail {

// Key of an undirected point pair.
inline std::uint64_t point_pair_key(unsigned a, unsigned b) {
    return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
}

} // namespace net2_detail

template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::remove_duplicates(net2& target, std::vector<overlying_type, RA>& out) const {
    build_vertices();
    const std::size_t ii = edges_.size();
    QX_ASSERT(verticess_.size() == ii);
    std::vector<overlying_type, RA> dropped(out.get_allocator());
    edges_type kept;
    kept.reserve(ii);
    // Per point pair, the indices in `kept` of the edges between them, in the order kept.
    std::unordered_map<std::uint64_t, std::vector<unsigned>> by_pair;
    by_pair.reserve(ii);
    for (std::size_t i = 0; i < ii; ++i) {
        const edge_type& e = edges_[i];
        std::vector<unsigned>& same_ends =
            by_pair[net2_detail::point_pair_key(verticess_[i][0], verticess_[i][1])];
        bool duplicate = false;
        for (const unsigned k : same_ends) {
            const edge_type& other = kept[k];
            if (e.line() && other.line())
                duplicate = true;
            else if (e.arc() && other.arc())
                duplicate = norm(e.arc()->point_at(T(0.5)) - other.arc()->point_at(T(0.5))) <
                            point_tolerance();
            if (duplicate) {
                dropped.push_back(overlying_type(overlying_type::nok_equal, k, k, e));
                break;
            }
        }
        if (!duplicate) {
            same_ends.push_back(static_cast<unsigned>(kept.size()));
            kept.push_back(e);
        }
    }
    target.set_edges(kept);
    out.swap(dropped);
}

} // namespace usrcl::geometric
