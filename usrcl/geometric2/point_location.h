#pragma once

// Whether a point lies inside a closed chain: a horizontal scan line from the point to the
// left; the nearest boundary crossing decides by the direction the boundary runs there. Lines
// and arcs cross the scan line under one half-open rule (ray_crossings.h).

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/ray_crossings.h"

#include <cmath>

namespace usrcl::geometric {

namespace point_location_detail {

// The nearest boundary crossing left of the query point so far, on the scan line taken an
// infinitesimal above the point: its x and whether the boundary runs downwards (1) or upwards
// (-1) there; code 0 before the first crossing. Crossings at the same x are ordered as they lie
// just above the line (by dx/dy), so the answer does not depend on the walking order.
template <class T> struct crossing_state {
    T best = T(0);
    T best_slope = T(0);
    int code = 0;

    void offer(const ray_crossing<T>& c, const point2<T>& q) {
        if (c.x > q.x())
            return;
        if (code == 0 || c.x > best || (c.x == best && c.slope > best_slope)) {
            best = c.x;
            best_slope = c.slope;
            code = c.direction;
        }
    }
};

template <class T>
void nearest_left_crossing(const arc2<T>& arc, const point2<T>& q, crossing_state<T>& state) {
    arc_ray_crossings(arc, q.y(), [&](const ray_crossing<T>& c) { state.offer(c, q); });
}

template <class T>
void nearest_left_crossing(const point2<T>& p0, const point2<T>& p1, const point2<T>& q,
                           crossing_state<T>& state) {
    segment_ray_crossings(p0, p1, q.y(), [&](const ray_crossing<T>& c) { state.offer(c, q); });
}

} // namespace point_location_detail

// 1 when q lies inside the closed chain, -1 outside, 0 for an open chain. `found` tells whether
// any boundary lay to the left of q, `best` is the x of the nearest one.
template <class T, class A>
int locate_point(const polyarc2<T, A>& chain, const point2<T>& q, T& best, bool& found) {
    using namespace point_location_detail;
    if (!chain.closed)
        return 0;
    crossing_state<T> state;
    const arc2<T>* prev = nullptr;
    for (const arc2<T>& v : chain) {
        if (prev)
            nearest_left_crossing(prev->point1(), v.point0(), q, state);
        if (v.radius > T(0))
            nearest_left_crossing(v, q, state);
        prev = &v;
    }
    if (prev)
        nearest_left_crossing(prev->point1(), chain.arcs.front().point0(), q, state);
    if (state.code == 0) {
        found = false;
        return -1;
    }
    found = true;
    best = state.best;
    return (area(chain) > T(0)) == (state.code == 1) ? 1 : -1;
}

// Whether q lies inside the closed chain, whatever its orientation. Points on the boundary may
// come out either way; open chains contain nothing.
template <class T, class A> bool inside(const polyarc2<T, A>& chain, const point2<T>& q) {
    T best;
    bool found;
    if (area(chain) > T(0))
        return locate_point(chain, q, best, found) > 0;
    polyarc2<T, A> reversed;
    reverse(chain, reversed);
    return locate_point(reversed, q, best, found) > 0;
}

} // namespace usrcl::geometric
