#pragma once

// Removal of corners that repeat the point before them.

#include "usrcl/geometric2/polyarc2.h"

#include <cmath>
#include <cstddef>

namespace usrcl::geometric {

// Keeps the first vertex, every arc whose radius exceeds the tolerance, and every corner that
// lies farther than the tolerance from the end of the last kept vertex; the last corner of a
// closed chain must also lie that far from the chain's start.
template <class T, class A>
void remove_duplicate_vertices(const polyarc2<T, A>& chain, T tolerance, polyarc2<T, A>& out) {
    typename polyarc2<T, A>::arcs_type kept;
    const std::size_t n = chain.arcs.size();
    kept.reserve(n);
    if (n > 0) {
        const point2<T> first = chain.arcs[0].point0();
        point2<T> last = chain.arcs[0].point1();
        kept.push_back(chain.arcs[0]);
        for (std::size_t i = 1; i < n; ++i) {
            const arc2<T>& v = chain.arcs[i];
            const point2<T> p = v.point0();
            bool retain = std::fabs(v.radius) > tolerance;
            if (!retain) {
                retain = norm(p - last) > tolerance &&
                         (i + 1 < n || !chain.closed || norm(p - first) > tolerance);
            }
            if (retain) {
                kept.push_back(v);
                last = v.point1();
            }
        }
    }
    out.assign(kept, chain.closed, chain.filled, chain.negative);
}

} // namespace usrcl::geometric
