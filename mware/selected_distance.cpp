// The distance-information command: the distance between the centre lines (or flash centres)
// of the two selected geometries, and the clearance between the copper their pens make.

#include "mware/entry_element.h"
#include "mware/figure_reference.h"
#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/geom_clearance.h"
#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/move_rotate_figure.h"
#include "usrcl/geometric2/oval2.h"
#include "usrcl/geometric2/rline2.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = db_cad2::figure_type::polyarc_type;
using chain_list = std::vector<chain_type>;

constexpr double full_turn = usrcl::math::kTwoPi;

// What one selected entry is measured as.
struct measured_shape {
    // The order of these values matters: centre_distance sorts a pair by kind and switches on
    // a.kind * 3 + b.kind, with line as 0, arc as 1 and point as 2.
    enum { line, arc, point } kind = point;
    geo::dline2 segment;
    geo::darc2 curve;
    geo::dpoint2 centre;
};

// Reduces an entry to a line, an arc or a centre. A pattern with edges is measured by the single
// edge that entry_element picks; one without edges by the reference point of its figure, and only
// for flashes, circles and texts. Every other case gives nullopt, which makes GetSelectedDistance
// return false.
std::optional<measured_shape> shape_of(const selected_geom& entry) {
    measured_shape shape;
    if (!entry.pattern->edges().empty()) {
        const geo::dedge2* edge = entry_element(entry, true);
        if (edge == nullptr)
            return std::nullopt;
        if (const geo::dline2* l = boost::get<geo::dline2>(edge)) {
            shape.kind = measured_shape::line;
            shape.segment = *l;
        } else {
            shape.kind = measured_shape::arc;
            shape.curve = boost::get<geo::darc2>(*edge);
        }
        return shape;
    }
    if (entry.pen_index == -1)
        return std::nullopt; // a flash without pen has no size to measure
    double x = 0, y = 0, angle = 0;
    int style = -1;
    const int kind = get_figure_reference(entry.pattern->figure(), x, y, angle, style);
    if (kind != figure_flash && kind != figure_circle && kind != figure_text)
        return std::nullopt;
    shape.centre = geo::dpoint2(x, y);
    return shape;
}

// The centre-line distance; false when the two cross or touch.
bool centre_distance(const measured_shape& a, const measured_shape& b, double& out) {
    // Distance is symmetric, so the pair is swapped until a has the lower kind. That leaves the
    // codes 0, 1, 2, 4, 5 and 8; an arc with a line, for instance, would be 3 and is handled as 1.
    if (b.kind < a.kind)
        return centre_distance(b, a, out);
    const geo::dline2& s = a.segment;
    const geo::darc2& c = a.curve;
    int code = 0, pair_kind = 0;
    out = 0;
    switch (a.kind * 3 + b.kind) {
    case 0: // line, line
        return cutils::geom_segment_pair_distance(s, b.segment, out);
    case 1: // line, arc
        return cutils::geom_segment_arc_distance(
            s.point0().x(), s.point0().y(), s.point1().x(), s.point1().y(), b.curve.center.x(),
            b.curve.center.y(), b.curve.radius, b.curve.angle0(), b.curve.angle1(), out);
    case 2: // line, point
        out = cutils::geom_point_segment_distance(b.centre.x(), b.centre.y(), s.point0().x(),
                                                  s.point0().y(), s.point1().x(), s.point1().y(),
                                                  code);
        // A point has no crossing flag to go by, so a distance of exactly 0 is taken as touching.
        return out != 0;
    case 4: // arc, arc
        return cutils::geom_arc_arc_distance(
            c.center.x(), c.center.y(), c.radius, c.angle0(), c.angle1(), b.curve.center.x(),
            b.curve.center.y(), b.curve.radius, b.curve.angle0(), b.curve.angle1(), pair_kind, out);
    case 5: // arc, point
        cutils::geom_point_arc_distance(c.center.x(), c.center.y(), c.radius, c.angle0(),
                                        c.angle1(), b.centre.x(), b.centre.y(), out);
        return out != 0;
    default: // point, point
        out = cutils::calc_distance(a.centre.x(), a.centre.y(), b.centre.x(), b.centre.y());
        return true;
    }
}

// A pen is round unless it is a rectangle or a figure drawing an unfilled pattern.
bool is_circular(const selected_geom& entry) {
    // Without a pen there is no shape to trace, and a filled pattern takes the same short way
    // whatever its pen. Both spare GetSelectedDistance the outlines, provided the other entry is
    // circular too.
    if (entry.pen == nullptr || entry.pattern->prop().IsFilled())
        return true;
    return boost::get<geo::circle2<double>>(entry.pen) != nullptr;
}

// How far a round pen reaches beyond the centre line. No pen, or a pen of another shape, counts as
// 0.
double pen_radius(const selected_geom& entry) {
    if (entry.pen == nullptr || entry.pen_index == -1)
        return 0;
    const auto* round = boost::get<geo::circle2<double>>(entry.pen);
    return round != nullptr ? round->radius : 0;
}

void append_chains(const db_cad2::figure_type& figure, chain_list& out) {
    chain_list chains;
    geo::transform_to_polyarc2s(figure, chains);
    out.insert(out.end(), chains.begin(), chains.end());
}

// Strokes of an open pattern's edges drawn with a pen; false for an edge of another kind.
bool stroke_edges(const db_cad2::pattern_type& pattern, int element, const figure_type& pen,
                  double half_width, chain_list& out) {
    // An element of -1 strokes every edge, another value just the edge with that index. Strokes
    // made before a false return stay in out.
    const auto& edges = pattern.edges();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (element != -1 && static_cast<std::size_t>(element) != i)
            continue;
        if (const geo::dline2* line = boost::get<geo::dline2>(&edges[i])) {
            // Only a straight edge is swept with the rectangle itself. Under a pen of another
            // shape it becomes an oval of half_width, and an arc becomes a bean of half_width
            // under every pen.
            if (const auto* rect = boost::get<geo::rect2<double>>(&pen))
                out.push_back(geo::rline2<double>(*line, *rect, true, false).polyarc());
            else
                out.push_back(
                    geo::oval2<double>(*line, half_width, true, false, true, true).polyarc());
        } else if (const geo::darc2* arc = boost::get<geo::darc2>(&edges[i])) {
            out.push_back(geo::bean2<double>(*arc, half_width, true, false, true, true).polyarc());
        } else {
            return false;
        }
    }
    return true;
}

// The pen's shape placed at a flash.
bool placed_pen(const db_cad2::pattern_type& pattern, const figure_type& pen, chain_list& out) {
    // The figure's reference gives the place and the turn of the flash. The pen shapes are turned
    // about their own origin first and shifted afterwards; the other order would swing them away
    // from the flash point.
    double x = 0, y = 0, angle = 0;
    int style = -1;
    get_figure_reference(pattern.figure(), x, y, angle, style);
    if (const auto* round = boost::get<geo::circle2<double>>(&pen)) {
        const geo::circle2<double> disc(geo::dpoint2(x, y), round->radius, true,
                                        !pattern.prop().IsPositive());
        append_chains(db_cad2::figure_type(disc), out);
        return true;
    }
    if (const auto* rect = boost::get<geo::rect2<double>>(&pen)) {
        const double x0 = rect->corners[0].x(), y0 = rect->corners[0].y();
        const double x1 = rect->corners[1].x(), y1 = rect->corners[1].y();
        chain_type::arcs_type corners;
        // The first corner is repeated at the end to close the chain. With corners (-1, -0.5) and
        // (1, 0.5), a quarter turn and a flash at (10, 20), the corner (1, -0.5) turns to (0.5, 1)
        // and lands on (10.5, 21).
        for (const geo::dpoint2& c :
             {geo::dpoint2(x0, y0), geo::dpoint2(x1, y0), geo::dpoint2(x1, y1),
              geo::dpoint2(x0, y1), geo::dpoint2(x0, y0)}) {
            double rx = c.x(), ry = c.y();
            if (angle != 0)
                cutils::calc_rotate_point(c.x(), c.y(), angle, rx, ry);
            corners.push_back(geo::darc2(geo::dpoint2(x + rx, y + ry), 0.0, 0.0, 0.0));
        }
        out.push_back(chain_type(corners, true, true, false));
        return true;
    }
    const db_cad2::figure_type* shape = boost::get<db_cad2::figure_type>(&pen);
    if (shape == nullptr)
        return false;
    // Works on a copy, because the pen figure belongs to the board and can serve other patterns.
    db_cad2::figure_type turned = *shape;
    if (angle != 0) {
        db_cad2::figure_type rotated;
        rotate_figure(0.0, 0.0, std::cos(angle), std::sin(angle), angle, *shape, rotated);
        turned = rotated;
    }
    db_cad2::figure_type moved;
    move_figure(0.0, 0.0, x, y, turned, moved);
    append_chains(moved, out);
    return true;
}

// Edges without extent are left out of the comparison: a line whose ends coincide within the
// tolerance, an arc only at a radius of exactly 0.
bool degenerate(const geo::dedge2& edge) {
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge))
        return arc->radius == 0;
    const geo::dline2& l = boost::get<geo::dline2>(edge);
    return cutils::is_same_point(l.point0().x(), l.point0().y(), l.point1().x(), l.point1().y(),
                                 coincidence_tolerance);
}

} // namespace

// Finds the pattern again by its handles, among live boards, layers and patterns only, and appends
// its outlines. A filled closed pattern gives its own figure and ignores element_index, an open
// one gives strokes of its pen, and one without edges gives the pen placed at the flash. Nothing
// is cleared first, so the final result tells whether out holds anything at all, earlier contents
// included.
bool mware_basis::GetSelectedOutlines(int board_handle, int layer_handle, int pattern_id,
                                      int element_index, std::vector<chain_type>& out) const {
    for (const db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().handle != board_handle || !is_live(board.prop()))
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle || !is_live(layer.prop()))
                continue;
            for (const db_cad2::pattern_type& pattern : layer.patterns()) {
                if (!is_live(pattern.prop()) ||
                    pattern.prop().Id() != static_cast<std::uint32_t>(pattern_id))
                    continue;
                std::int32_t pen_index = -1;
                const figure_type* pen = pattern_pen(board, pattern, pen_index);
                const Prop_Pattern& state = pattern.prop();
                if (!pattern.edges().empty()) {
                    if (state.IsClosed() && state.IsFilled()) {
                        append_chains(pattern.figure(), out);
                    } else if (!state.IsClosed() && pen != nullptr) {
                        const auto& apertures = board.prop().apertures;
                        // pen_index was checked against the pens, not the apertures. If that list
                        // is shorter, the half width is 0 instead of a read past its end; a size1
                        // of 0.4 gives 0.2.
                        const double half =
                            static_cast<std::size_t>(pen_index) < apertures.size()
                                ? apertures[static_cast<std::size_t>(pen_index)].size1 / 2
                                : 0;
                        if (!stroke_edges(pattern, element_index, *pen, half, out))
                            return false;
                    }
                } else if (pen != nullptr && !placed_pen(pattern, *pen, out)) {
                    return false;
                }
            }
        }
    }
    return !out.empty();
}

// Compares each edge of one list with each edge of the other and collects the gaps. A pair without
// a gap ends the search: out is emptied, distances from before the call included, and the result
// is false. False also comes back when there was nothing to measure.
bool mware_basis::GetEdgeListDistances(const usrcl::geometric::dedge_list& first,
                                       const usrcl::geometric::dedge_list& second,
                                       std::vector<double>& out) {
    for (const geo::dedge2& a : first) {
        if (degenerate(a))
            continue;
        for (const geo::dedge2& b : second) {
            if (degenerate(b))
                continue;
            const geo::dline2* la = boost::get<geo::dline2>(&a);
            const geo::dline2* lb = boost::get<geo::dline2>(&b);
            // Starts below 0 to mark that no distance was written. For pairs with an arc, a
            // helper's false counts as contact only when d is exactly 0; with d still -1 the pair
            // is neither a contact nor added to out.
            double d = -1;
            bool apart = true;
            if (la != nullptr && lb != nullptr) {
                apart = cutils::geom_segment_distances(
                    la->point0().x(), la->point0().y(), la->point1().x(), la->point1().y(),
                    lb->point0().x(), lb->point0().y(), lb->point1().x(), lb->point1().y(), out);
            } else if (la != nullptr || lb != nullptr) {
                const geo::dline2& l = la != nullptr ? *la : *lb;
                const geo::darc2& c = boost::get<geo::darc2>(la != nullptr ? b : a);
                apart = cutils::geom_segment_arc_distance(
                            l.point0().x(), l.point0().y(), l.point1().x(), l.point1().y(),
                            c.center.x(), c.center.y(), c.radius, c.angle0(), c.angle1(), d) ||
                        d != 0;
                if (apart && d >= 0)
                    out.push_back(d);
            } else {
                const geo::darc2& c1 = boost::get<geo::darc2>(a);
                const geo::darc2& c2 = boost::get<geo::darc2>(b);
                int kind = 0;
                apart = cutils::geom_arc_arc_distance(c1.center.x(), c1.center.y(), c1.radius,
                                                      c1.angle0(), c1.angle1(), c2.center.x(),
                                                      c2.center.y(), c2.radius, c2.angle0(),
                                                      c2.angle1(), kind, d) ||
                        d != 0;
                if (apart && d >= 0)
                    out.push_back(d);
            }
            if (!apart) {
                out.clear();
                return false;
            }
        }
    }
    return !out.empty();
}

// Returns false only when the selection is not exactly two entries or one of them can't be
// measured; both outputs are then 0. Otherwise the centre distance comes first, and the clearance
// follows from it for round pens or from traced outlines for others.
bool mware_basis::GetSelectedDistance(double& distance, double& clearance) const {
    distance = clearance = 0;
    if (selected_geoms.size() != 2)
        return false;
    const selected_geom& a = selected_geoms[0];
    const selected_geom& b = selected_geoms[1];
    const std::optional<measured_shape> sa = shape_of(a), sb = shape_of(b);
    if (!sa || !sb)
        return false;
    double d = 0;
    if (!centre_distance(*sa, *sb, d))
        return true; // crossing or touching: distance and clearance 0
    distance = d;
    if (is_circular(a) && is_circular(b)) {
        // A round pen reaches equally far in all directions, so the radii come straight off: a
        // distance of 2.0 with radii 0.3 and 0.2 leaves 1.5. Overlapping pens would go below 0 and
        // are held at 0.
        clearance = std::max(0.0, d - pen_radius(a) - pen_radius(b));
        return true;
    }
    chain_list outlines_a, outlines_b;
    GetSelectedOutlines(a.board_handle, a.layer_handle, a.pattern_handle, a.element_index,
                        outlines_a);
    GetSelectedOutlines(b.board_handle, b.layer_handle, b.pattern_handle, b.element_index,
                        outlines_b);
    std::vector<double> candidates;
    for (const chain_type& oa : outlines_a) {
        geo::dedge_list ea;
        geo::edges(oa, 0.001, ea);
        for (const chain_type& ob : outlines_b) {
            geo::dedge_list eb;
            geo::edges(ob, 0.001, eb);
            GetEdgeListDistances(ea, eb, candidates);
        }
    }
    double smallest = std::numeric_limits<double>::infinity();
    // Zero distances are passed over: 0, 0.8 and 0.3 give 0.3. Without a positive candidate the
    // smallest stays infinite and the clearance becomes 0.
    for (double c : candidates)
        if (c > 0)
            smallest = std::min(smallest, c);
    clearance = std::isfinite(smallest) ? smallest : 0;
    return true;
}

} // namespace mware
