#pragma once

// Crossings of boundary pieces with the horizontal line at height y, under the half-open rule:
// the line is taken an infinitesimal above y, so a piece counts when exactly one of its two
// ends lies above y. A vertex on the line is then counted once where the boundary passes
// through it and twice or not at all where the boundary only touches the line, whatever the
// order in which the pieces are walked. Arcs are split at the top and bottom of their circle
// into pieces whose y runs one way, and those pieces are judged by their stored end points, so
// a line and an arc meeting at a joint obey the very same comparison.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/math/constants.h"

#include <cmath>
#include <limits>

namespace usrcl::geometric {

// One crossing: its x, the direction of the boundary there (1 running downwards, -1 upwards)
// and dx/dy of the boundary at the crossing, which orders crossings of equal x as they lie on
// the line just above y.
template <class T> struct ray_crossing {
    T x;
    int direction;
    T slope;
};

// Calls `f(ray_crossing)` when the segment p0-p1 crosses the line.
template <class T, class F>
void segment_ray_crossings(const point2<T>& p0, const point2<T>& p1, T y, F&& f) {
    if ((p0.y() > y) == (p1.y() > y))
        return;
    const T dy = p1.y() - p0.y();
    const T slope = (p1.x() - p0.x()) / dy;
    // Through an end the crossing is that end exactly, so the pieces meeting there tie exactly
    // and their slopes decide.
    const T x = y == p0.y() ? p0.x() : y == p1.y() ? p1.x() : p0.x() + (y - p0.y()) * slope;
    f(ray_crossing<T>{x, p0.y() > p1.y() ? 1 : -1, slope});
}

namespace ray_crossings_detail {

// The piece of the arc's circle between angles a and b (a y-monotonic run) with its end points.
template <class T, class F>
void monotonic_piece(const arc2<T>& arc, T a, T b, const point2<T>& pa, const point2<T>& pb, T y,
                     F&& f) {
    if ((pa.y() > y) == (pb.y() > y))
        return;
    const T r = std::fabs(arc.radius);
    const T dy = y - arc.center.y();
    const T dx = std::sqrt(std::fmax(r * r - dy * dy, T(0)));
    // The run lies on one side of the centre: the side of its middle.
    const bool right = std::cos((a + b) / T(2)) >= T(0);
    const T x = y == pa.y()   ? pa.x()
                : y == pb.y() ? pb.x()
                : right       ? arc.center.x() + dx
                              : arc.center.x() - dx;
    const T rel_x = x - arc.center.x();
    const T slope = rel_x != T(0) ? -dy / rel_x
                                  : ((pb.x() - pa.x()) * (pb.y() - pa.y()) >= T(0)
                                         ? std::numeric_limits<T>::infinity()
                                         : -std::numeric_limits<T>::infinity());
    f(ray_crossing<T>{x, pa.y() > pb.y() ? 1 : -1, slope});
}

} // namespace ray_crossings_detail

// Calls `f(ray_crossing)` for each crossing of the arc (radius above 0) with the line.
template <class T, class F> void arc_ray_crossings(const arc2<T>& arc, T y, F&& f) {
    const T r = std::fabs(arc.radius);
    if (!(r > T(0)) || y > arc.center.y() + r || y < arc.center.y() - r) {
        // The whole circle is off the line, but a degenerate arc's stored ends still count.
        if (!(r > T(0)))
            segment_ray_crossings(arc.point0(), arc.point1(), y, f);
        return;
    }
    const T a0 = arc.angle0();
    const T a1 = arc.angle1();
    const T step = a1 >= a0 ? T(1) : T(-1);
    const T half_pi = math::pi<T> / T(2);
    // The tops and bottoms of the circle (odd multiples of pi/2) strictly inside the sweep, in
    // the order the arc meets them; a sweep beyond a few turns is no real arc and is cut short.
    T a = a0;
    point2<T> p = arc.point0();
    T k = step > 0 ? std::floor(a0 / half_pi) + T(1) : std::ceil(a0 / half_pi) - T(1);
    if (std::fmod(std::fabs(k), T(2)) == T(0))
        k += step;
    for (int guard = 0; guard < 8 && (step > 0 ? k * half_pi < a1 : k * half_pi > a1); ++guard) {
        const T extreme = k * half_pi;
        const point2<T> q(arc.center.x(), arc.center.y() + (std::sin(extreme) > T(0) ? r : -r));
        ray_crossings_detail::monotonic_piece(arc, a, extreme, p, q, y, f);
        a = extreme;
        p = q;
        k += T(2) * step;
    }
    ray_crossings_detail::monotonic_piece(arc, a, a1, p, arc.point1(), y, f);
}

} // namespace usrcl::geometric
