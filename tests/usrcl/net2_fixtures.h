#pragma once

// Small nets for the tests of the planar net: edges from point lists, squares, arcs.

#include "usrcl/geometric2/net2_types.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace net2_fixtures {

using Net = mware::RectiformNet;
using Edge = Net::edge_type;
using Edges = Net::edges_type;
using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

constexpr double pi = 3.141592653589793;

inline Edge line(double x0, double y0, double x1, double y1, int tag = 0) {
    return Edge(dpoint2(x0, y0), dpoint2(x1, y1), tag);
}

inline Edge arc(double cx, double cy, double r, double a0, double a1, int tag = 0) {
    return Edge(darc2(dpoint2(cx, cy), r, a0, a1), tag);
}

inline Net net_of(std::initializer_list<Edge> edges) {
    return Net(Edges(edges));
}

// The closed polyline through the points, one line edge per side, in the given order.
inline Edges ring(const std::vector<dpoint2>& points, int tag = 0) {
    Edges out;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const dpoint2& a = points[k];
        const dpoint2& b = points[(k + 1) % points.size()];
        out.push_back(Edge(a, b, tag));
    }
    return out;
}

inline Edges square(double x, double y, double side, int tag = 0) {
    return ring({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, tag);
}

inline Edges& append(Edges& to, const Edges& more) {
    to.insert(to.end(), more.begin(), more.end());
    return to;
}

// The tags of the net's edges, in edge order.
inline std::vector<int> tags_of(const Net& net) {
    std::vector<int> tags;
    for (const Edge& e : net.edges())
        tags.push_back(e.data());
    return tags;
}

inline bool near(const dpoint2& a, const dpoint2& b, double tolerance = 1e-9) {
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= tolerance;
}

// The corner points of a chain of corners, in order.
template <class Chain> std::vector<dpoint2> corner_points(const Chain& chain) {
    std::vector<dpoint2> out;
    for (const darc2& v : chain)
        out.push_back(v.point0());
    return out;
}

} // namespace net2_fixtures
