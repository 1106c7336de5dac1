#pragma once

// Whether a point lies inside a closed chain: a horizontal scan line from the point to the
// left; the nearest boundary crossing decides by the direction the boundary runs there.

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/geometric2/circle2.h"
#include "usrcl/geometric2/line2.h"
#include "usrcl/geometric2/polyarc2.h"

#include <cmath>

namespace usrcl::geometric {

// x1 <= x2 where the circle meets the horizontal line at height y; false when it misses.
template <class T> bool circle_x_at_y(const circle2<T>& circle, T y, T& x1, T& x2) {
    const T d = y - circle.center.y();
    const T disc = circle.radius * circle.radius - d * d;
    if (!(disc >= T(0)))
        return false;
    const T s = std::sqrt(disc);
    x1 = circle.center.x() - s;
    x2 = circle.center.x() + s;
    return true;
}

// The crossings of the arc's circle with the horizontal line at height y, with their parameters
// along the arc. A crossing within `tolerance` of an end point takes that end's parameter
// exactly, so an arc without sweep still yields its end point.
template <class T>
bool crossings_at_y(const arc2<T>& arc, T y, T tolerance, point2<T>& p1, point2<T>& p2, T& u1,
                    T& u2) {
    T x1, x2;
    if (!circle_x_at_y(circle2<T>(arc.center, arc.radius, false, false), y, x1, x2))
        return false;
    p1 = point2<T>(x1, y);
    p2 = point2<T>(x2, y);
    T a1, a2;
    bool ok = angle(p1 - arc.center, a1) && angle(p2 - arc.center, a2) &&
              arc_parameter(arc.angle0(), arc.angle1(), a1, u1) &&
              arc_parameter(arc.angle0(), arc.angle1(), a2, u2);
    auto snap = [&](const point2<T>& p, T& u) {
        if (norm(p - arc.point0()) <= tolerance) {
            u = T(0);
            return true;
        }
        if (norm(p - arc.point1()) <= tolerance) {
            u = T(1);
            return true;
        }
        return false;
    };
    const bool snapped1 = snap(p1, u1);
    const bool snapped2 = snap(p2, u2);
    return ok || snapped1 || snapped2;
}

namespace point_location_detail {

// The nearest boundary crossing left of the query point so far: its x and whether the boundary
// runs downwards (1) or upwards (-1) there; code 0 before the first crossing.
template <class T> struct crossing_state {
    T best = T(0);
    int code = 0;

    void offer(T x, const point2<T>& q, int direction) {
        if (x <= q.x() && (code == 0 || x > best)) {
            best = x;
            code = direction;
        }
    }
};

template <class T>
void nearest_left_crossing(const arc2<T>& arc, const point2<T>& q, crossing_state<T>& state) {
    rect2<T> box;
    rect_hull(arc, box);
    if (q.y() < box.corner0().y() || q.y() > box.corner1().y())
        return;
    point2<T> p[2];
    T u[2];
    if (!crossings_at_y(arc, q.y(), T(0.001), p[0], p[1], u[0], u[1]))
        return;
    const bool ccw = arc.angle1() >= arc.angle0();
    for (int i = 0; i < 2; ++i) {
        if (u[i] >= T(0) && u[i] <= T(1))
            state.offer(p[i].x(), q, (p[i].x() < arc.center.x()) == ccw ? 1 : -1);
    }
}

template <class T>
void nearest_left_crossing(const line2<T>& line, const point2<T>& q, crossing_state<T>& state) {
    const point2<T>& p0 = line.point0();
    const point2<T>& p1 = line.point1();
    if (std::fabs(p1.y() - p0.y()) < T(0.001))
        return;
    if (q.y() < std::min(p0.y(), p1.y()) || q.y() > std::max(p0.y(), p1.y()))
        return;
    T x;
    if (x_at_y(line, q.y(), x))
        state.offer(x, q, p0.y() > p1.y() ? 1 : -1);
}

// Gaps between vertices shorter than this in both x and y are no boundary of their own.
template <class T> bool is_gap(const point2<T>& a, const point2<T>& b) {
    return std::fabs(a.x() - b.x()) > T(0.0005) || std::fabs(a.y() - b.y()) > T(0.0005);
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
        if (prev && is_gap(prev->point1(), v.point0()))
            nearest_left_crossing(line2<T>(prev->point1(), v.point0()), q, state);
        if (v.radius > T(0))
            nearest_left_crossing(v, q, state);
        prev = &v;
    }
    if (prev && is_gap(prev->point1(), chain.arcs.front().point0()))
        nearest_left_crossing(line2<T>(prev->point1(), chain.arcs.front().point0()), q, state);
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
