#include "Utils/cutting_arcs.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/chain_cleanup.h"
#include "usrcl/geometric2/edge2.h"

#include <vector>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dedge_list;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

namespace {

constexpr double kEdgeTolerance = 0.001;
// How far from the arc's centre the crossing may lie, in limits: a rounding arc of the limit
// radius reaches this at a corner of about 31 degrees; sharper corners keep their arc, so that
// the cutter does not overshoot into a long spike.
constexpr double kCornerReach = 3.7321;

bool is_line(const dedge_list& edges, std::size_t i) {
    return boost::get<dline2>(&edges[i]) != nullptr;
}

// Drops the arc at i when its neighbours are lines that meet close to its centre, extending
// them to their crossing.
bool reduce_at(dedge_list& edges, std::size_t i, double limit) {
    const std::size_t n = edges.size();
    const std::size_t before = (i + n - 1) % n;
    const std::size_t after = (i + 1) % n;
    const darc2* arc = boost::get<darc2>(&edges[i]);
    if (!arc || arc->radius > limit || !is_line(edges, before) || !is_line(edges, after))
        return false;
    const dline2 prev = boost::get<dline2>(edges[before]);
    const dline2 next = boost::get<dline2>(edges[after]);
    dpoint2 p;
    double u = 0, v = 0;
    if (!geom_lines_intersection(prev, next, p, u, v))
        return false;
    if (!(calc_distance(arc->center.x(), arc->center.y(), p.x(), p.y()) < kCornerReach * limit))
        return false;
    edges[before] = dline2(prev.point0(), p);
    edges[after] = dline2(p, next.point1());
    return true;
}

} // namespace

bool ReduceCuttingArcs(const dpolyarc2& contour, const double& radius_limit, dpolyarc2& out) {
    dedge_list edges;
    usrcl::geometric::edges(contour, kEdgeTolerance, edges);
    if (edges.size() < 3)
        return false;
    std::vector<bool> kept(edges.size(), true);
    for (std::size_t i = 0; i < edges.size(); ++i)
        kept[i] = !reduce_at(edges, i, radius_limit);

    dpolyarc2::arcs_type vertices;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (!kept[i])
            continue;
        if (const darc2* arc = boost::get<darc2>(&edges[i])) {
            vertices.push_back(*arc);
        } else {
            const dline2& line = boost::get<dline2>(edges[i]);
            vertices.push_back(usrcl::geometric::corner(line.point0()));
            vertices.push_back(usrcl::geometric::corner(line.point1()));
        }
    }
    if (vertices.empty())
        return false;
    const dpolyarc2 chain(vertices, contour.closed, contour.filled, contour.negative);
    usrcl::geometric::remove_duplicate_vertices(chain, kEdgeTolerance, out);
    return true;
}

} // namespace cutils
