#pragma once

// Conversions between line-and-arc chains, edge lists and point chains.

#include "usrcl/geometric2/arc_approximation.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/polyarc2.h"
#include "usrcl/geometric2/polygon2.h"

#include <vector>

namespace usrcl::geometric {

// The chain that travels the edges: arcs become arc vertices, lines corners at their ends. The
// closing line of a closed list is left out, since the closed flag implies it.
template <class T, class A>
void polyarc_from_edges(const edge_list<T>& list, bool closed, bool filled, bool negative,
                        polyarc2<T, A>& out) {
    typename polyarc2<T, A>::arcs_type vertices;
    vertices.reserve(list.size() + 1);
    point2<T> first;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const edge2<T>& edge = list[i];
        if (const arc2<T>* arc = boost::get<arc2<T>>(&edge)) {
            if (i == 0)
                first = arc->point0();
            vertices.push_back(*arc);
            continue;
        }
        const line2<T>& line = boost::get<line2<T>>(edge);
        if (i == 0) {
            first = line.point0();
            vertices.push_back(corner(line.point0()));
            vertices.push_back(corner(line.point1()));
        } else if (!(closed && i + 1 == list.size() && line.point1() == first)) {
            vertices.push_back(corner(line.point1()));
        }
    }
    out.assign(vertices, closed, filled, negative);
}

// One corner vertex per point, with the polygon's flags.
template <class T, class A> void to_polyarc2(const polygon2<T, A>& polygon, polyarc2<T, A>& out) {
    typename polyarc2<T, A>::arcs_type vertices;
    vertices.reserve(polygon.points.size());
    for (const point2<T>& p : polygon.points)
        vertices.push_back(corner(p));
    out.assign(vertices, polygon.closed, polygon.filled, polygon.negative);
}

// The chain with every arc replaced by corners at most `step` apart along it; an arc whose
// step count cannot be formed contributes its two end points.
template <class T, class A>
void approximate(const polyarc2<T, A>& chain, T step, polyarc2<T, A>& out) {
    typename polyarc2<T, A>::arcs_type vertices;
    std::vector<point2<T>> points;
    for (const arc2<T>& arc : chain) {
        if (arc.radius == T(0)) {
            vertices.push_back(corner(arc.point0()));
            continue;
        }
        if (!approximate(arc, step, points))
            points = {arc.point0(), arc.point1()};
        for (const point2<T>& p : points)
            vertices.push_back(corner(p));
    }
    out.assign(vertices, chain.closed, chain.filled, chain.negative);
}

} // namespace usrcl::geometric
