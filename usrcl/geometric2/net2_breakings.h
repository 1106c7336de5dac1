#pragma once

// Gaps between free ends: pairs of free end points (points where only one edge ends) of two
// different edges that lie closer than a limit.

#include "usrcl/geometric2/net2.h"

#include <algorithm>
#include <tuple>

namespace usrcl::geometric {

template <class T, class I, class A>
bool net2<T, I, A>::test_breaking(unsigned i0, unsigned i1, unsigned v0, unsigned v1, T limit,
                                  breaking_type& out) const {
    QX_ASSERT(pathss_ok_);
    QX_ASSERT(verticess_.size() == edges_.size());
    QX_ASSERT(i0 < edges_.size());
    QX_ASSERT(i1 < edges_.size());
    QX_ASSERT(v0 < 2);
    QX_ASSERT(v1 < 2);
    const unsigned k0 = verticess_[i0][v0];
    const unsigned k1 = verticess_[i1][v1];
    if (!is_end_point(k0) || !is_end_point(k1))
        return false;
    if (!(norm(points_[k1] - points_[k0]) < limit))
        return false;
    out = breaking_type(i0, i1, points_[k0], points_[k1], T(v0), T(v1));
    return true;
}

// Only free ends can form a gap, so the free ends are sorted by x and each is compared with the
// ends that follow it within the limit; the records come out in the order of edge pairs and
// end combinations ((0, 0), (0, 1), (1, 0), (1, 1)).
template <class T, class I, class A>
template <class RA>
void net2<T, I, A>::find_breakings(T limit, std::vector<breaking_type, RA>& out) const {
    build_pathss();
    struct free_end {
        unsigned edge;
        unsigned side;
        unsigned point;
    };
    std::vector<free_end> ends;
    for (unsigned k = 0; k < pathss_.size(); ++k) {
        if (pathss_[k].size() == 1 && !std::isnan(points_[k].x())) {
            const path_type& p = pathss_[k][0];
            ends.push_back(free_end{p.edge(), p.reversed() ? 1u : 0u, k});
        }
    }
    std::sort(ends.begin(), ends.end(), [&](const free_end& a, const free_end& b) {
        return points_[a.point].x() < points_[b.point].x() ||
               (points_[a.point].x() == points_[b.point].x() && a.point < b.point);
    });
    std::vector<std::tuple<unsigned, unsigned, unsigned, unsigned>> gaps;
    for (std::size_t a = 0; a < ends.size(); ++a) {
        for (std::size_t b = a + 1; b < ends.size(); ++b) {
            if (!(points_[ends[b].point].x() - points_[ends[a].point].x() < limit))
                break;
            free_end e0 = ends[a], e1 = ends[b];
            if (e0.edge == e1.edge)
                continue;
            if (e1.edge < e0.edge)
                std::swap(e0, e1);
            if (norm(points_[e1.point] - points_[e0.point]) < limit)
                gaps.emplace_back(e0.edge, e1.edge, e0.side, e1.side);
        }
    }
    std::sort(gaps.begin(), gaps.end());
    std::vector<breaking_type, RA> found(out.get_allocator());
    found.reserve(gaps.size());
    for (const auto& [i0, i1, v0, v1] : gaps) {
        breaking_type record;
        if (test_breaking(i0, i1, v0, v1, limit, record))
            found.push_back(record);
    }
    out.swap(found);
}

} // namespace usrcl::geometric
