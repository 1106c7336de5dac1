// Commands that offer several results put their candidates into the preview list and record
// where the chosen one goes (the apply target); the chosen candidate then replaces the picked
// figures, its lines and arcs becoming figures of their own.

#include "mware/corner_bend.h"
#include "mware/edge_runs.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/math/constants.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using figure = db_cad2::figure_type;
using chain_type = figure::polyarc_type;

constexpr int candidate_kind = 0;

// Zero radius and zero angles make the vertex a plain corner, so a chain of such vertices has
// straight edges.
void add_corner(chain_type::arcs_type& vertices, const point& p) {
    vertices.push_back(geo::darc2(p, 0.0, 0.0, 0.0));
}

} // namespace

// Deletes the picked figures, then registers each edge of the candidate as a pattern of its own on
// the board, layer and pen recorded when the candidates were made. An index outside the list
// changes nothing.
void mware_basis::ApplyCandidate(int index, TProp_Cad& props) {
    if (index < 0 || static_cast<std::size_t>(index) >= preview_geoms.size())
        return;
    // The candidate stays valid while the selection is deleted: the list holds copies.
    const db_cad2::pattern_type outline(preview_geoms[static_cast<std::size_t>(index)].first,
                                        Prop_Pattern());
    DeleteListedGeoms(false);
    PurgeUndoneObjects();
    bool keep = false;
    for (const edge_type& edge : outline.edges()) {
        std::list<db_cad2::pattern_type> made;
        // A negative pen means a pattern without one, so the test has to come before the cast to
        // unsigned.
        made.push_back(edited_pen < 0
                           ? db_cad2::pattern_type(edge_figure(edge), Prop_Pattern())
                           : db_cad2::pattern_type(edge_figure(edge),
                                                   static_cast<std::uint32_t>(edited_pen),
                                                   Prop_Pattern()));
        // The call stands left of the || so that it runs for each edge, even once keep is true.
        keep = RegisterLayerPatterns(edited_board, edited_layer, made, keep) || keep;
    }
    EndListedEdit(false);
    RefreshSnapshot(props);
}

// Circles of this radius around both points cross at the centres of the arcs through them: (0, 0)
// and (6, 0) with radius 5 give (3, 4) and (3, -4), hence 4 candidates. Equal points or circles
// that do not cross return -1 before the target is touched.
int mware_basis::MakeArc2ptRCandidates(double x1, double y1, double x2, double y2, double radius,
                                       int board_handle, int layer_handle, int pen_index) {
    const point p1(x1, y1), p2(x2, y2);
    const double full = usrcl::math::two_pi<double>;
    point c1, c2;
    double s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    if (p1 == p2 || !cutils::geom_arcs_circle_cross(geo::darc2(p1, radius, 0, full),
                                                    geo::darc2(p2, radius, 0, full), c1, c2, s1a,
                                                    s2a, s1b, s2b))
        return -1;
    edited_board = board_handle;
    edited_layer = layer_handle;
    edited_pen = pen_index;
    std::vector<point> centres{c1};
    // Circles that just touch have one centre: (0, 0) and (10, 0) with radius 5 give (5, 0), so
    // two half circles are offered, not four.
    if (!(c1 == c2))
        centres.push_back(c2);
    for (const point& c : centres) {
        for (const bool clockwise : {true, false}) {
            double a0 = 0, a1 = 0;
            cutils::calc_se_angles(x1, y1, x2, y2, c.x(), c.y(), clockwise, a0, a1);
            preview_geoms.emplace_back(
                figure(chain_type(geo::darc2(c, radius, a0, a1), false, false, false)),
                candidate_kind, 0);
        }
    }
    return static_cast<int>(centres.size() * 2);
}

// Returns -1 for picks that cannot be bent. 0 stands for success and also for fewer than two
// picks.
int mware_basis::MakeCornerBendCandidates(double x1, double y1, double x2, double y2,
                                          double distance) {
    if (selected_geoms.size() < 2)
        return 0;
    const selected_geom& a = selected_geoms[0];
    const selected_geom& b = selected_geoms[1];
    if (a.pattern == b.pattern && a.element_index == b.element_index)
        return -1;
    const int ea = picked_edge(a), eb = picked_edge(b);
    if (ea < 0 || eb < 0 || a.pattern->prop().IsClosed() || b.pattern->prop().IsClosed())
        return -1;
    // The pointer form of get yields null for an arc, so only two straight edges go on.
    const auto* first = boost::get<geo::dline2>(&a.pattern->edges()[static_cast<std::size_t>(ea)]);
    const auto* second = boost::get<geo::dline2>(&b.pattern->edges()[static_cast<std::size_t>(eb)]);
    if (first == nullptr || second == nullptr)
        return -1;
    // The first pick alone decides where the result goes, even if the second lies on another
    // layer.
    edited_board = a.board_handle;
    edited_layer = a.layer_handle;
    edited_pen = a.pen_index;
    std::vector<bevel_lines> candidates;
    if (!corner_bend_candidates(*first, *second, point(x1, y1), point(x2, y2), distance,
                                usrcl::math::pi<double> / 4, candidates))
        return -1;
    for (const bevel_lines& c : candidates) {
        chain_type::arcs_type vertices;
        // Three lines make four vertices, the two joints taken from the middle line; applying the
        // candidate thus registers three patterns.
        add_corner(vertices, c[0].point0());
        add_corner(vertices, c[1].point0());
        add_corner(vertices, c[1].point1());
        add_corner(vertices, c[2].point1());
        preview_geoms.emplace_back(figure(chain_type(vertices, false, false, false)),
                                   candidate_kind, 0);
    }
    return 0;
}

} // namespace mware
