#pragma once

// Cutting the edges of a merge graph at the points where edges cross.
//
// Every cross point names the edge it lies on. The points are grouped by edge, each group is
// ordered along its edge, and the edge is cut piece by piece from its start; afterwards each
// point refers to the piece that starts at it, except the last point of an edge, which refers
// to the piece that ends at it. A point at the very start of its edge (closer than 1e-6 along
// it) cuts nothing and keeps its edge.
//
// The graph itself belongs to the contour merge, which instantiates this with its own records:
//   XPoint  {double x; double y; Edge* edge;}
//   position(edge, x, y) -> double: the length along the edge from its start to the point
//   split(ctx, edge, x, y, Edge** ending, Edge** starting) -> int32_t: cuts the edge at the
//     point; the edge keeps the part after the point. Its first failure is returned.

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

constexpr double EDGE_SPLIT_AT_START = 1e-6;

template <typename Ctx, typename XPoint, typename Position, typename Split>
[[nodiscard]] int32_t edge_split_at_points(Ctx* ctx, int32_t count, XPoint* points,
                                           Position position, Split split) {
    if (!ctx || count <= 0 || !points)
        return 0;
    using Edge = std::remove_pointer_t<decltype(points->edge)>;
    struct node_t {
        XPoint* point;
        double position;
    };
    // Groups in the order in which their edges first appear; a map finds a point's group.
    std::vector<std::pair<Edge*, std::vector<node_t>>> groups;
    std::unordered_map<Edge*, size_t> group_of;
    for (int32_t i = 0; i < count; ++i) {
        XPoint& p = points[i];
        const auto [at, added] = group_of.emplace(p.edge, groups.size());
        if (added)
            groups.emplace_back(p.edge, std::vector<node_t>{});
        groups[at->second].second.push_back({&p, position(p.edge, p.x, p.y)});
    }
    for (auto& [edge, nodes] : groups) {
        std::stable_sort(nodes.begin(), nodes.end(),
                         [](const node_t& a, const node_t& b) { return a.position < b.position; });
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].position < EDGE_SPLIT_AT_START)
                continue;
            Edge* ending = nullptr;
            Edge* starting = nullptr;
            if (const int32_t status =
                    split(ctx, edge, nodes[i].point->x, nodes[i].point->y, &ending, &starting))
                return status;
            nodes[i].point->edge = ending;
            if (i > 0)
                nodes[i - 1].point->edge = ending;
        }
    }
    return 0;
}
