#pragma once

// Signed areas of chains: positive for counter-clockwise travel. Callers use the sign to orient
// outlines.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/point2.h"
#include "usrcl/geometric2/polyarc2.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace usrcl::geometric {

// Half the shoelace sum over the closed point sequence; 0 for fewer than 3 points.
template <class T, class Alloc> T polygon_area(const std::vector<point2<T>, Alloc>& points) {
    const std::size_t n = points.size();
    if (n < 3)
        return T(0);
    T sum = T(0);
    for (std::size_t i = 0; i < n; ++i) {
        const point2<T>& next = points[(i + 1) % n];
        const point2<T>& prev = points[(i + n - 1) % n];
        sum += points[i].x() * (next.y() - prev.y());
    }
    return sum / T(2);
}

// Area between the arc and its chord, signed by the arc's direction; 0 for a corner.
template <class T> T segment_area(const arc2<T>& arc) {
    const T s = arc.angle1() - arc.angle0();
    return (s - std::sin(s)) * arc.radius * arc.radius / T(2);
}

// The chord polygon of all vertex end points plus every arc's segment.
template <class T, class A> T area(const polyarc2<T, A>& chain) {
    if (chain.arcs.empty())
        return T(0);
    std::vector<point2<T>> points;
    points.reserve(2 * chain.arcs.size());
    T segments = T(0);
    for (const arc2<T>& arc : chain) {
        segments += segment_area(arc);
        points.push_back(arc.point0());
        points.push_back(arc.point1());
    }
    return segments + polygon_area(points);
}

} // namespace usrcl::geometric
