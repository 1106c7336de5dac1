#include "mware/narrow_ring_arc.h"

#include "mware/narrow_debug_level.h"

#include "Utils/exchange_crossings.h"
#include "Utils/stroke_clearance.h"
#include "Utils/utils_math.h"

#include <cmath>
#include <vector>

namespace mware {

namespace {

using cutils::TutilsLine;
using cutils::TutilsVertex;

constexpr double kWidthSlack = 0.0001;
constexpr double kSameAngles = 0.01;
constexpr double kSameCentre = 0.001;
constexpr double kRepeatedAngles = 0.1;

const TutilsVertex& arc_of(const TNarrowContours& layer, TNarrowEdge e) {
    return layer.edge_paths[e.contour][e.edge].vertices[0];
}

bool is_stroke(int kind) {
    return kind >= kNarrowStrokeLine && kind <= kNarrowSingleArc;
}

// Draws the arc on the trace when made and again (erasing it) when it ends.
class traced_arc {
public:
    traced_arc(double cx, double cy, double r, double a0, double a1)
        : cx_(cx), cy_(cy), r_(r), a0_(a0), a1_(a1) {
        narrow_trace_arc(cx_, cy_, r_, a0_, a1_);
    }
    explicit traced_arc(const TutilsVertex& v)
        : traced_arc(v.x, v.y, v.radius, v.start_angle, v.end_angle) {}
    ~traced_arc() { narrow_trace_arc(cx_, cy_, r_, a0_, a1_); }
    traced_arc(const traced_arc&) = delete;
    traced_arc& operator=(const traced_arc&) = delete;

private:
    double cx_, cy_, r_, a0_, a1_;
};

// The copper boundary that edge e of its contour stands for on the side facing the ring gap:
// the inner one (toward the centre) when `inner` is set. False when the edge is the other
// boundary of a stroke, or a flash would have to hold the gap inside it.
bool facing_boundary(const TNarrowContours& layer, TNarrowEdge e, bool inner, double& radius) {
    const int kind = layer.kinds[e.contour];
    const TutilsLine& source = layer.source_segments[e.contour];
    const double edge_radius = std::fabs(arc_of(layer, e).radius);
    if (is_stroke(kind)) {
        if (inner ? source.radius < edge_radius : source.radius > edge_radius)
            return false;
        radius = inner ? source.radius - source.margin_x : source.radius + source.margin_x;
        return true;
    }
    if (kind == kNarrowRoundFlash && source.radius != 0) {
        radius = source.radius;
        return !inner;
    }
    radius = edge_radius;
    return true;
}

bool same_angles(const TutilsVertex& a, const TutilsVertex& b, double tolerance) {
    const auto same = [tolerance](double u, double v) { return cutils::is_same_value(u, v, tolerance); };
    return (same(a.start_angle, b.start_angle) && same(a.end_angle, b.end_angle)) ||
           (same(a.start_angle, b.end_angle) && same(a.end_angle, b.start_angle));
}

bool is_found(const TutilsLine& arc, const TNarrowLineResults& found) {
    std::vector<unsigned> near;
    found.near(narrow_line_box(arc), kSameCentre, near);
    const auto same = [](double u, double v) { return cutils::is_same_value(u, v, kRepeatedAngles); };
    const double a0 = arc.points[1].x, a1 = arc.points[1].y;
    for (unsigned k : near) {
        const TutilsLine& line = found.lines()[k];
        if (line.radius == 0 || line.radius != arc.radius ||
            !cutils::is_same_point(line.points[0].x, line.points[0].y, arc.points[0].x,
                                   arc.points[0].y, kSameCentre))
            continue;
        const double b0 = line.points[1].x, b1 = line.points[1].y;
        if ((same(a0, b0) && same(a1, b1)) || (same(a0, b1) && same(a1, b0)))
            return true;
    }
    return false;
}

bool is_excluded(int c, int e, TNarrowEdge outer, TNarrowEdge partner) {
    return (c == outer.contour && e == outer.edge) || (c == partner.contour && e == partner.edge);
}

// Whether another concentric copper arc comes nearer to the arc than half the tool allows.
bool too_near_concentric(const TNarrowContours& layer, const TutilsLine& arc, TNarrowEdge outer,
                         TNarrowEdge partner, const TNarrowTool& tool) {
    std::vector<unsigned> near;
    edge_boxes::meeting(layer.edge_tree, narrow_tree_box(narrow_line_box(arc), tool.diameter / 2),
                        near);
    for (unsigned n : near) {
        const auto [c, e] = layer.edge_refs[n];
        if (is_excluded(c, e, outer, partner) || !layer.is_arc(c, e))
            continue;
        const TutilsLine edge(layer.edge_paths[c][e].vertices[0]);
        if (cutils::check_concentric_arcs_gap(edge, 0.0, arc, tool.diameter, tool.tolerance) ==
            cutils::kArcsTooClose)
            return true;
    }
    return false;
}

} // namespace

bool RingGapWidth(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                  double& width, double& middle) {
    const double ra = std::fabs(arc_of(layer, outer).radius);
    const double rb = std::fabs(arc_of(layer, partner).radius);
    if (ra == rb)
        return false;
    const TNarrowEdge far = ra > rb ? outer : partner;
    const TNarrowEdge close = ra > rb ? partner : outer;
    double inner = 0, outer_boundary = 0;
    if (!facing_boundary(layer, far, true, inner) ||
        !facing_boundary(layer, close, false, outer_boundary))
        return false;
    width = inner - outer_boundary;
    middle = (inner + outer_boundary) / 2;
    return true;
}

bool IsRingArcObstructed(const TNarrowContours& layer, const TutilsLine& arc, TNarrowEdge outer,
                         TNarrowEdge partner) {
    const TutilsVertex path(arc.points[0].x, arc.points[0].y, arc.radius, arc.points[1].x,
                            arc.points[1].y);
    std::vector<unsigned> near;
    edge_boxes::meeting(layer.edge_tree,
                        edge_boxes::box(edge_boxes::box_point(path.min_x, path.min_y),
                                        edge_boxes::box_point(path.max_x, path.max_y)),
                        near);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (unsigned n : near) {
        const auto [c, e] = layer.edge_refs[n];
        if (is_excluded(c, e, outer, partner))
            continue;
        const auto& v = layer.edge_paths[c][e].vertices;
        const int crossings =
            v.size() == 1
                ? cutils::test_arc_arc_cross(v[0], path, true, x1, y1, x2, y2)
                : cutils::test_line_arc_cross(TutilsLine(v[0], v[1]), path, true, x1, y1, x2, y2);
        if (crossings != 0)
            return true;
    }
    // Nothing crosses it: the arc lies wholly in copper or wholly out of it.
    const double mid = (path.start_angle + path.end_angle) / 2;
    return NarrowPointInCopper(layer, path.x + path.radius * std::cos(mid),
                               path.y + path.radius * std::sin(mid));
}

bool BuildRingGapArc(const TNarrowContours& layer, TNarrowEdge outer, TNarrowEdge partner,
                     const TNarrowTool& tool, const TNarrowLineResults& found, TutilsLine& arc) {
    const TutilsVertex& e = arc_of(layer, outer);
    const TutilsVertex& f = arc_of(layer, partner);
    traced_arc outer_trace(e), partner_trace(f);
    double width = 0, middle = 0;
    if (!RingGapWidth(layer, outer, partner, width, middle) ||
        !cutils::is_in_range(width, tool.diameter, tool.tolerance, kWidthSlack))
        return false;
    double start = e.start_angle, end = e.end_angle;
    const bool same_range = same_angles(e, f, kSameAngles);
    if (!same_range) {
        const bool e_outside = std::fabs(e.radius) >= std::fabs(f.radius);
        if (!cutils::geom_arcs_common_range(e_outside ? e : f, e_outside ? f : e, start, end))
            return false;
    }
    TutilsLine result(e.x, e.y, start, end, middle);
    result.margin_x = result.margin_y = tool.diameter;
    const int tag = same_range ? kNarrowEndCut : kNarrowEndUnset;
    result.points[0].tag = result.points[1].tag = tag;
    if (is_found(result, found))
        return false;
    traced_arc result_trace(e.x, e.y, middle, start, end);
    if (IsRingArcObstructed(layer, result, outer, partner) ||
        too_near_concentric(layer, result, outer, partner, tool))
        return false;
    arc = result;
    return true;
}

} // namespace mware
