// Corner rounding: the two picked edges and a radius become candidate corner shapes in the
// preview list (see Utils/fillet_constructions.h); the document itself is not changed here.
// A check pass only says whether candidates exist and, when not, proposes the radius that
// would close the gap between the two elements.

#include "mware/edge_runs.h"
#include "mware/mware_basis.h"

#include "Utils/fillet_constructions.h"
#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

#include <algorithm>
#include <vector>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using line = geo::dline2;
using arc = geo::darc2;
using chain_type = db_cad2::figure_type::polyarc_type;
using vertex_list = chain_type::arcs_type;

constexpr int candidate_kind = 0;
constexpr int refused = -1;
constexpr int radius_proposed = 2;

// A trimmed line adds its two end points as corners, an arc itself.
void append(vertex_list& vertices, const line& l) {
    vertices.push_back(geo::corner(l.point0()));
    vertices.push_back(geo::corner(l.point1()));
}
void append(vertex_list& vertices, const arc& a) {
    vertices.push_back(a);
}

bool fillets(const line& a, const line& b, const point& p1, const point& p2, double r,
             std::vector<cutils::TLineLineFillet>& out) {
    return cutils::fillet_line_line(a, b, p1, p2, r, out);
}
bool fillets(const line& a, const arc& b, const point& p1, const point& p2, double r,
             std::vector<cutils::TLineArcFillet>& out) {
    return cutils::fillet_line_arc(a, b, p1, p2, r, out);
}
bool fillets(const arc& a, const line& b, const point& p1, const point& p2, double r,
             std::vector<cutils::TArcLineFillet>& out) {
    return cutils::fillet_arc_line(a, b, p1, p2, r, out);
}
bool fillets(const arc& a, const arc& b, const point& p1, const point& p2, double r,
             std::vector<cutils::TArcArcFillet>& out) {
    return cutils::fillet_arc_arc(a, b, p1, p2, r, out);
}

// Each candidate as the vertices of one open chain: first element, corner arc, second element.
template <class First, class Second>
std::vector<vertex_list> candidate_chains(const First& a, const Second& b, const point& p1,
                                          const point& p2, double r) {
    std::vector<cutils::TFilletCandidate<First, Second>> candidates;
    fillets(a, b, p1, p2, r, candidates);
    std::vector<vertex_list> chains;
    for (const auto& c : candidates) {
        vertex_list vertices;
        append(vertices, c.first);
        append(vertices, c.corner);
        append(vertices, c.second);
        chains.push_back(vertices);
    }
    return chains;
}

// The radius proposals: the gap between the two elements that a corner arc would have to span.
int propose(const line& a, const line& b, double& out) {
    const auto d = [](const point& p, const point& q) {
        return cutils::calc_distance(p.x(), p.y(), q.x(), q.y());
    };
    const double gap = std::min({d(a.point0(), b.point0()), d(a.point0(), b.point1()),
                                 d(a.point1(), b.point0()), d(a.point1(), b.point1())});
    if (gap == 0)
        return refused;
    out = gap;
    return radius_proposed;
}
int propose(const line& l, const arc& a, double& out) {
    double t = 0;
    if (!geo::project(l.point0(), l.point1(), a.center, t))
        return refused;
    const point f = l.point_at(t);
    const double d = geo::norm(f - a.center);
    if (a.radius >= d)
        return refused;
    out = geo::norm(f - (a.center + (f - a.center) * (a.radius / d)));
    return radius_proposed;
}
int propose(const arc& a, const line& l, double& out) {
    return propose(l, a, out);
}
int propose(const arc& a, const arc& b, double& out) {
    point on_a, on_b;
    if (!cutils::geom_arcs_facing_points(a, b, on_a, on_b))
        return refused;
    out = geo::norm(on_b - on_a);
    return radius_proposed;
}

// The two edges of one pair of kinds through the check or the build pass.
struct corner_request {
    point pick1, pick2;
    double radius;
    bool check_pass;
    double& proposal;
    std::vector<mware_basis::TPrevGeom>& preview;

    template <class First, class Second> int run(const First& a, const Second& b) const {
        const std::vector<vertex_list> chains = candidate_chains(a, b, pick1, pick2, radius);
        if (check_pass)
            return chains.empty() ? propose(a, b, proposal) : 0;
        if (chains.empty())
            return refused;
        for (const vertex_list& vertices : chains)
            preview.emplace_back(db_cad2::figure_type(chain_type(vertices, false, false, false)),
                                 candidate_kind, 0);
        return 0;
    }
};

template <class First> int run_with(const corner_request& request, const First& a, const edge_type& b) {
    if (const auto* l = boost::get<line>(&b))
        return request.run(a, *l);
    return request.run(a, boost::get<arc>(b));
}

} // namespace

int mware_basis::MakeCornerRCandidates(double x1, double y1, double x2, double y2, double radius,
                                       bool check_pass, double& proposed_radius) {
    if (selected_geoms.size() < 2)
        return 0;
    const selected_geom& a = selected_geoms[0];
    const selected_geom& b = selected_geoms[1];
    const int ea = picked_edge(a), eb = picked_edge(b);
    if (ea < 0 || eb < 0 || a.pattern->prop().IsClosed())
        return refused;
    // Copies: the preview list and the proposal must not depend on the selected patterns.
    const edge_type first = a.pattern->edges()[static_cast<std::size_t>(ea)];
    const edge_type second = b.pattern->edges()[static_cast<std::size_t>(eb)];
    edited_board = a.board_handle;
    edited_layer = a.layer_handle;
    edited_pen = a.pen_index;
    const corner_request request{point(x1, y1), point(x2, y2), radius,
                                 check_pass,    proposed_radius, preview_geoms};
    if (const auto* l = boost::get<line>(&first))
        return run_with(request, *l, second);
    return run_with(request, boost::get<arc>(first), second);
}

} // namespace mware
