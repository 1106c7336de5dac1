/*
 * Puts the edges of all chains into one list and lets each edge, in list order, lose the parts
 * that earlier edges cover. What is left of an edge is kept as a region of its parameter, starting
 * as 0 to 1; arcs can only empty it, lines can also cut pieces out. A box tree limits the
 * comparisons to edges that come close, and the remaining intervals become the new one-edge
 * chains.
 */
#include "Utils/duplicate_edges.h"

#include "Utils/edge_box_tree.h"
#include "Utils/land_edges.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using usrcl::geometric::dedge2;
using usrcl::geometric::dedge_list;
using usrcl::geometric::norm;

// The comparison is strict, so with eps 0 even equal points are not near.
bool near(const dpoint2& a, const dpoint2& b, double eps) {
    return norm(a - b) < eps;
}

// An arc and a line never cover one another, so a mixed pair leaves the region as it is.
void compare(const dedge2& later, const dedge2& earlier, double eps, region1& region) {
    const darc2* la = boost::get<darc2>(&later);
    const darc2* ea = boost::get<darc2>(&earlier);
    if (la && ea)
        same_arc(*la, *ea, eps, region);
    else if (!la && !ea)
        subtract_overlap_line(boost::get<dline2>(later), boost::get<dline2>(earlier), eps, region);
}

} // namespace

// All or nothing: arcs of one circle that overlap only in part leave the region whole.
void same_arc(const darc2& later, const darc2& earlier, double eps, region1& region) {
    if (!near(later.center, earlier.center, eps) ||
        !(std::fabs(later.radius - earlier.radius) < eps))
        return;
    const bool backwards =
        near(later.point0(), earlier.point1(), eps) && near(later.point1(), earlier.point0(), eps);
    const bool forwards =
        near(later.point0(), earlier.point0(), eps) && near(later.point1(), earlier.point1(), eps);
    if (backwards || forwards)
        region.clear();
}

bool line_param_of_point(const dpoint2& p0, const dpoint2& p1, const dpoint2& q, double& t) {
    return usrcl::geometric::project(p0, p1, q, t);
}

void subtract_overlap_line(const dline2& later, const dline2& earlier, double eps,
                           region1& region) {
    const dpoint2 &p0 = later.point0(), &p1 = later.point1();
    const dpoint2 &q0 = earlier.point0(), &q1 = earlier.point1();
    // Equal ends clear the whole region, so no sliver within eps survives at an end. This also
    // catches a later line of no length, for which the projection below fails.
    if ((near(p0, q0, eps) && near(p1, q1, eps)) || (near(p0, q1, eps) && near(p1, q0, eps))) {
        region.clear();
        return;
    }
    double a = 0.0, b = 0.0;
    if (!line_param_of_point(p0, p1, q0, a) || !line_param_of_point(p0, p1, q1, b))
        return;
    // Both ends of the earlier line must lie on the later one's carrier. For a later line from
    // (0,0) to (10,0) and an earlier one from (4,0) to (14,0), a is 0.4 and b is 1.4, so 0 to 0.4
    // remains.
    if (!near(later.point_at(a), q0, eps) || !near(later.point_at(b), q1, eps))
        return;
    region1_subtract(region, region1(std::min(a, b), std::max(a, b)), region);
}

bool remove_duplicate_edges(const dpolyarc2s_type& chains, double eps, dpolyarc2s_type& result) {
    dedge_list edges, list;
    for (const dpolyarc2& chain : chains) {
        usrcl::geometric::edges(chain, eps, list);
        edges.insert(edges.end(), list.begin(), list.end());
    }
    if (edges.empty())
        return false;
    // Only edges whose boxes grown by eps meet can repeat one another: the box tree gives each
    // edge its earlier neighbours, compared in order as comparing every pair would.
    std::vector<edge_boxes::entry> entries;
    entries.reserve(edges.size());
    for (unsigned i = 0; i < edges.size(); ++i)
        entries.emplace_back(edge_boxes::grown(edge_boxes::rect_of(edges[i]), eps), i);
    const edge_boxes::tree tree(entries);
    std::vector<unsigned> found;
    std::size_t intervals = 0;
    dpolyarc2s_type out;
    for (unsigned i = 0; i < edges.size(); ++i) {
        region1 region(0.0, 1.0);
        edge_boxes::meeting(tree, entries[i].first, found);
        for (const unsigned k : found) {
            // Relies on `found` being in ascending order; the edge's own index, whose box meets
            // itself, also ends the walk here.
            if (k >= i)
                break;
            compare(edges[i], edges[k], eps, region);
        }
        intervals += region.intervals.size();
        for (const auto& [t0, t1] : region.intervals) {
            const dedge2 piece = sub_edge(edges[i], t0, t1);
            if (edge_length(piece) > eps)
                out.push_back(edge_chain(piece));
        }
    }
    // The pieces are built aside, so `result` may be the same object as `chains`.
    result.swap(out);
    return intervals != edges.size();
}

} // namespace mware
