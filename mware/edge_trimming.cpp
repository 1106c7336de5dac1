// Trimming and lengthening edges: one edge to a cutting edge (its kept end chosen by the pick),
// several edges to one cutting edge (each moving the end nearer to it), and one edge to a given
// point. The figure is deleted and its new edge added in the same board, layer and pen, both
// in the open undo step.

#include "mware/edge_runs.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/constants.h"

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using figure = db_cad2::figure_type;
using pattern_type = db_cad2::pattern_type;
const double pi = usrcl::math::pi<double>;

double distance(const point& a, const point& b) {
    return cutils::calc_distance(a.x(), a.y(), b.x(), b.y());
}

// The crossings of an infinite line with a circle; false when they do not meet.
bool line_circle(const geo::dline2& line, const point& centre, double radius, point& p, point& q) {
    double t1 = 0, t2 = 0;
    if (!geo::intersect_circle_line(geo::dcircle2(centre, radius, false, false), line, t1, t2))
        return false;
    p = line.point_at(t1);
    q = line.point_at(t2);
    return true;
}

bool circles(const geo::darc2& a, const geo::darc2& b, point& p, point& q) {
    return cutils::geom_circles_cross(geo::dcircle2(a.center, a.radius, false, false),
                                      geo::dcircle2(b.center, b.radius, false, false), p, q);
}

// The two crossings of an edge's line or circle with the cutting edge's; false when none.
bool crossings(const edge_type& edge, const edge_type& cutting, point& p, point& q) {
    const auto* line = boost::get<geo::dline2>(&edge);
    const auto* arc = boost::get<geo::darc2>(&edge);
    const auto* cut_line = boost::get<geo::dline2>(&cutting);
    const auto* cut_arc = boost::get<geo::darc2>(&cutting);
    if (line != nullptr && cut_line != nullptr) {
        double u = 0, v = 0;
        if (!cutils::geom_lines_intersection(*line, *cut_line, p, u, v))
            return false;
        q = p;
        return true;
    }
    if (line != nullptr)
        return line_circle(*line, cut_arc->center, cut_arc->radius, p, q);
    if (cut_line != nullptr)
        return line_circle(*cut_line, arc->center, arc->radius, p, q);
    return circles(*arc, *cut_arc, p, q);
}

bool full_circle(const geo::darc2& arc) {
    const double full = usrcl::math::two_pi<double>;
    return (arc.angle0() == 0 && arc.angle1() == full) ||
           (arc.angle0() == full && arc.angle1() == 0);
}

bool same_geometry(const selected_geom& a, const selected_geom& b) {
    return a.pattern == b.pattern && a.element_index == b.element_index;
}

edge_type edge_of(const selected_geom& entry, int index) {
    return entry.pattern->edges()[static_cast<std::size_t>(index)];
}

// An arc of the circle from `a` to `b` in the given sense; false when an end lies on the
// centre.
bool arc_between(const geo::darc2& circle, const point& a, const point& b, bool clockwise,
                 edge_type& out) {
    geo::darc2 arc;
    if (!geo::make_arc(circle.center, circle.radius, a, b, clockwise ? -1 : 1, arc))
        return false;
    out = arc;
    return true;
}

// The new edge of the trim: the kept end stays, the other end goes to X, and the edge keeps
// its direction of travel.
bool trimmed_edge(const edge_type& edge, const point& kept, const point& x, bool clockwise,
                  edge_type& out) {
    if (const auto* line = boost::get<geo::dline2>(&edge)) {
        out = kept == line->point0() ? geo::dline2(kept, x) : geo::dline2(x, kept);
        return true;
    }
    const geo::darc2& arc = boost::get<geo::darc2>(edge);
    if (!(kept == arc.point0()))
        return arc_between(arc, x, kept, clockwise, out);
    return arc_between(arc, kept, x, !clockwise, out);
}

// The new edge of a group trim: the end nearer the cutting edge moves.
bool group_trimmed_edge(const edge_type& edge, const edge_type& cutting, edge_type& out) {
    point p, q;
    if (!crossings(edge, cutting, p, q))
        return false;
    if (const auto* line = boost::get<geo::dline2>(&edge)) {
        const point& s = line->point0();
        const point& e = line->point1();
        if (boost::get<geo::dline2>(&cutting) != nullptr) {
            out = distance(s, p) >= distance(e, p) ? geo::dline2(s, p) : geo::dline2(p, e);
            return true;
        }
        const point xs = distance(s, p) <= distance(s, q) ? p : q;
        const point xe = distance(e, p) <= distance(e, q) ? p : q;
        out = distance(s, xs) >= distance(e, xe) ? geo::dline2(s, xe) : geo::dline2(xs, e);
        return true;
    }
    const geo::darc2& arc = boost::get<geo::darc2>(edge);
    const point p0 = arc.point0(), p1 = arc.point1();
    const point x0 = distance(p0, p) <= distance(p0, q) ? p : q;
    const point x1 = distance(p1, p) <= distance(p1, q) ? p : q;
    const bool clockwise = arc.angle0() > arc.angle1();
    if (distance(p0, x0) >= distance(p1, x1))
        return arc_between(arc, p0, x1, clockwise, out);
    return arc_between(arc, x0, p1, clockwise, out);
}

// The new position of a line's moving end for the target: along the line, by the target's x
// where the line is at most 45 degrees from the horizontal, else by its y.
point extended_end(const point& kept, const point& moving, const point& target) {
    const double angle = std::atan2(moving.y() - kept.y(), moving.x() - kept.x());
    const double tolerance = 0.001;
    if (std::abs(std::abs(angle) - pi / 2) <= tolerance)
        return point(kept.x(), target.y());
    if (std::abs(angle) <= tolerance || std::abs(std::abs(angle) - pi) <= tolerance)
        return point(target.x(), kept.y());
    const double dx = moving.x() - kept.x(), dy = moving.y() - kept.y();
    if (std::abs(dy) <= std::abs(dx))
        return point(target.x(), kept.y() + dy * (target.x() - kept.x()) / dx);
    return point(kept.x() + dx * (target.y() - kept.y()) / dy, target.y());
}

} // namespace

void mware_basis::ReplaceByEdges(const std::vector<std::pair<selected_geom, edge_type>>& edges) {
    DeleteListedGeoms(false);
    PurgeUndoneObjects();
    bool keep = false;
    for (const auto& [entry, edge] : edges) {
        std::list<pattern_type> made;
        figure f = edge_figure(edge);
        made.push_back(entry.pen_index == -1
                           ? pattern_type(std::move(f), Prop_Pattern())
                           : pattern_type(std::move(f), static_cast<std::uint32_t>(entry.pen_index),
                                          Prop_Pattern()));
        keep = RegisterLayerPatterns(entry.board_handle, entry.layer_handle, made, keep) || keep;
    }
}

bool mware_basis::TrimToEdge(double kept_x, double kept_y, double pick_x, double pick_y,
                             bool clockwise, bool test, TProp_Cad& props) {
    if (selected_geoms.size() < 2)
        return false;
    const selected_geom trimmed = selected_geoms[0];
    const selected_geom cutting = selected_geoms[1];
    const int e0 = picked_edge(trimmed), e1 = picked_edge(cutting);
    if (e0 < 0 || e1 < 0 || trimmed.pattern->prop().IsClosed() || same_geometry(trimmed, cutting))
        return false;
    const edge_type edge = edge_of(trimmed, e0);
    const edge_type cut = edge_of(cutting, e1);
    const auto* arc = boost::get<geo::darc2>(&edge);
    const auto* cut_arc = boost::get<geo::darc2>(&cut);
    point p, q;
    bool found = false;
    if (arc != nullptr && cut_arc != nullptr) {
        // An arc meets a full circle nowhere it could end.
        if (full_circle(*cut_arc) || !circles(*arc, *cut_arc, p, q))
            return false;
        found = true;
    } else {
        found = crossings(edge, cut, p, q);
    }
    if (test)
        return found;
    const point pick(pick_x, pick_y);
    const point x = distance(p, pick) <= distance(q, pick) ? p : q;
    edge_type made;
    if (found && trimmed_edge(edge, point(kept_x, kept_y), x, clockwise, made)) {
        // The cutting edge and anything after the edge to trim stay.
        selected_geoms.resize(1);
        ReplaceByEdges({{trimmed, made}});
    }
    EndListedEdit(false);
    RefreshSnapshot(props);
    return true;
}

bool mware_basis::GroupTrimToEdge(bool test, TProp_Cad& props) {
    if (selected_geoms.size() < 2 || picked_edge(selected_geoms.back()) < 0)
        return false;
    const selected_geom cutting = selected_geoms.back();
    const edge_type cut = edge_of(cutting, picked_edge(cutting));
    if (test) {
        const selected_geom& first = selected_geoms.front();
        edge_type made;
        return picked_edge(first) >= 0 &&
               group_trimmed_edge(edge_of(first, picked_edge(first)), cut, made);
    }
    // Every edge is checked before anything changes: a closed figure or the cutting edge
    // among them refuses the whole trim; edges that cannot be used or that never meet the
    // cutting edge stay as they are.
    std::vector<selected_geom> trimmed;
    std::vector<std::pair<selected_geom, edge_type>> edges;
    for (std::size_t i = 0; i + 1 < selected_geoms.size(); ++i) {
        const selected_geom& entry = selected_geoms[i];
        const int index = picked_edge(entry);
        if (index < 0)
            continue;
        if (entry.pattern->prop().IsClosed() || same_geometry(entry, cutting))
            return false;
        edge_type made;
        if (!group_trimmed_edge(edge_of(entry, index), cut, made))
            continue;
        trimmed.push_back(entry);
        edges.emplace_back(entry, made);
    }
    selected_geoms.swap(trimmed);
    if (!edges.empty())
        ReplaceByEdges(edges);
    EndListedEdit(false);
    RefreshSnapshot(props);
    return true;
}

bool mware_basis::ExtendToPoint(double kept_x, double kept_y, double target_x, double target_y,
                                bool clockwise, TProp_Cad& props) {
    if (selected_geoms.empty())
        return false;
    const selected_geom entry = selected_geoms[0];
    const int index = picked_edge(entry);
    if (index < 0 || entry.pattern->prop().IsClosed())
        return false;
    const edge_type edge = edge_of(entry, index);
    const point kept(kept_x, kept_y), target(target_x, target_y);
    edge_type made;
    if (const auto* line = boost::get<geo::dline2>(&edge)) {
        const bool start_kept = line->point0() == kept;
        const point moving = start_kept ? line->point1() : line->point0();
        // Without a length the line has no direction to follow.
        if (moving == kept)
            return false;
        const point end = extended_end(kept, moving, target);
        made = start_kept ? geo::dline2(kept, end) : geo::dline2(end, kept);
    } else {
        const geo::darc2& arc = boost::get<geo::darc2>(edge);
        const point d = target - arc.center;
        const double length = std::hypot(d.x(), d.y());
        // A target on the centre names no point of the circle.
        if (length < 5e-05)
            return false;
        const point end = arc.center + d * (arc.radius / length);
        if (!trimmed_edge(edge, kept, end, clockwise, made))
            return false;
    }
    selected_geoms.resize(1);
    ReplaceByEdges({{entry, made}});
    EndListedEdit(false);
    RefreshSnapshot(props);
    return true;
}

} // namespace mware
