#include "mware/contour_nets.h"

#include "usrcl/geometric2/arc_approximation.h"

#include <algorithm>
#include <deque>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using arc = geo::arc2<double>;
using point = geo::point2<double>;
using edge_type = RectiformNet::edge_type;
using link_type = RectiformNet::path_type;

// The arc run the other way round, its stored points kept exact.
arc reversed(const arc& a) {
    return arc(a.center, a.radius, a.angle1(), a.angle0(), a.point1(), a.point0());
}

// Walks on from `vertex` while the point joins exactly two edge ends and the next edge is free
// and of the tag, adding each edge as it leaves the point; returns the point where it stops.
template <class Add>
unsigned walk(const RectiformNet& net, unsigned edge, unsigned vertex, int tag,
              std::vector<char>& free, Add add) {
    const auto& links = net.pathss();
    for (;;) {
        const auto& at = links[vertex];
        if (at.size() != 2)
            return vertex;
        const link_type& next = at[0].edge() != edge ? at[0] : at[1];
        const unsigned n = next.edge();
        if (!free[n] || net.edges()[n].data() != tag)
            return vertex;
        add(net.edges()[n], next.reversed());
        free[n] = 0;
        edge = n;
        vertex = next.vertex();
    }
}

} // namespace

contour_chain edge_chain(const edge_type& e, bool flatten, double step) {
    if (const arc* a = e.arc()) {
        std::vector<point> points;
        if (!flatten || !(step > 0.0) || !geo::approximate(*a, step, points))
            return contour_chain(*a, false, false, false);
        contour_chain::arcs_type corners;
        for (const point& p : points)
            corners.push_back(geo::corner(p));
        return contour_chain(corners, false, false, false);
    }
    const arc corners[2] = {geo::corner(e.line()->point0()), geo::corner(e.line()->point1())};
    return contour_chain(corners, corners + 2, false, false, false);
}

void build_net_from_figures(const tagged_figures& figures, RectiformNet& net,
                            tagged_figures& leftovers) {
    RectiformNet::transform(figures, net, leftovers);
}

void net_edges_to_figures(const RectiformNet& net, bool flatten, double step, tagged_figures& out) {
    out.reserve(out.size() + net.edges().size());
    for (const edge_type& e : net.edges())
        out.emplace_back(contour_figure(edge_chain(e, flatten, step)), e.data());
}

void net_to_composite(const RectiformNet& net, contour_figure& out) {
    net.to_composite(out);
}

void extract_net_loops(RectiformNet& net, tagged_figures& loops, RectiformNet& marked,
                       RectiformNet& work) {
    contour_chains found;
    RectiformNet rest;
    net.extract_loops(found, marked, work, rest);
    loops.reserve(loops.size() + found.size());
    for (contour_chain& loop : found)
        loops.emplace_back(contour_figure(loop), -1);
    net.swap(rest);
}

void list_end_vertices(const RectiformNet& net, std::vector<RectiformNet::point_type>& out) {
    std::vector<unsigned> ends;
    net.end_points(ends);
    std::vector<RectiformNet::point_type> points;
    points.reserve(ends.size());
    for (const unsigned v : ends)
        points.push_back(net.points()[v]);
    out.swap(points);
}

void chain_net_edges(RectiformNet& net, tagged_figures& out) {
    const auto& edges = net.edges();
    const auto& ends = net.verticess();
    net.pathss();
    tagged_figures made;
    made.reserve(edges.size());
    std::vector<char> free(edges.size(), 1);
    std::deque<arc> chain;
    for (unsigned i = 0; i < edges.size(); ++i) {
        if (!free[i])
            continue;
        free[i] = 0;
        const edge_type& seed = edges[i];
        const int tag = seed.data();
        chain.clear();
        if (const arc* a = seed.arc()) {
            chain.push_back(*a);
        } else {
            chain.push_back(geo::corner(seed.line()->point0()));
            chain.push_back(geo::corner(seed.line()->point1()));
        }
        // Forward: a link taken at its edge's start (not reversed) leaves along the edge.
        const unsigned forward_end =
            walk(net, i, ends[i][1], tag, free, [&](const edge_type& e, bool at_end) {
                if (const arc* a = e.arc())
                    chain.push_back(at_end ? reversed(*a) : *a);
                else
                    chain.push_back(geo::corner(at_end ? e.line()->point0() : e.line()->point1()));
            });
        const unsigned backward_end =
            walk(net, i, ends[i][0], tag, free, [&](const edge_type& e, bool at_end) {
                if (const arc* a = e.arc())
                    chain.push_front(at_end ? *a : reversed(*a));
                else
                    chain.push_front(geo::corner(at_end ? e.line()->point0() : e.line()->point1()));
            });
        contour_chain::arcs_type vertices(chain.begin(), chain.end());
        made.emplace_back(
            contour_figure(contour_chain(vertices, forward_end == backward_end, false, false)),
            tag);
    }
    QX_ASSERT(std::find(free.begin(), free.end(), 1) == free.end());
    out.swap(made);
    RectiformNet empty;
    net.swap(empty);
}

} // namespace mware
