// Snap points of the elements the pick found near the mouse: end, mid, centre, quadrant and
// crossing points (mode 0) or the nearest points on the elements (mode 1). Each point comes
// with its kind code and a candidate entry naming the element that gave it; the three lists
// grow together.

#include "mware/aperture_pens.h"
#include "mware/figure_reference.h"
#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/pi.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr double full_turn = usrcl::math::kTwoPi;
constexpr double base_pick_tolerance = 0.1;
// Snap kind codes (indexes into the label table).
enum : int {
    snap_flash = 2,
    snap_center = 6,
    snap_quadrant = 7,
    snap_end = 8,
    snap_mid = 9,
    snap_point = 17,
    snap_text = 18
};

const geo::dedge2* candidate_edge(const selected_geom& c) {
    const auto& edges = c.pattern->edges();
    if (c.element_index < 0 || static_cast<std::size_t>(c.element_index) >= edges.size())
        return nullptr;
    return &edges[static_cast<std::size_t>(c.element_index)];
}

bool near(double x, double y, double px, double py, double tolerance) {
    return cutils::calc_distance(x, y, px, py) < tolerance;
}

// Whether the point lies strictly inside the rectangle grown by the tolerance.
bool inside_grown(const geo::rect2<double>& rect, double x, double y, double tolerance) {
    return rect.corner0().x() - tolerance < x && x < rect.corner1().x() + tolerance &&
           rect.corner0().y() - tolerance < y && y < rect.corner1().y() + tolerance;
}

} // namespace

void mware_basis::AppendSnapPoint(const selected_geom& source, double x, double y, int kind) {
    snap_points.emplace_back(x, y);
    snap_kinds.push_back(kind);
    selected_geom entry(*source.layer, *source.pattern, kind, source.pen_index, source.pen,
                        source.element_index);
    entry.position = source.position;
    candidate_geoms.push_back(std::move(entry));
}

// Crossings of candidate n's element with every later element near the mouse, code 3, each
// with the later element as partner.
void mware_basis::AppendSnapCrossings(const std::vector<selected_geom>& candidates, std::size_t n,
                                      double x, double y, double tolerance) {
    const geo::dedge2& a = *candidate_edge(candidates[n]);
    for (std::size_t m = n + 1; m < candidates.size(); ++m) {
        const geo::dedge2* b = candidate_edge(candidates[m]);
        if (b == nullptr)
            continue;
        const std::size_t before = snap_points.size();
        const geo::dline2* la = boost::get<geo::dline2>(&a);
        const geo::dline2* lb = boost::get<geo::dline2>(b);
        if (la != nullptr && lb != nullptr)
            cutils::snap_segment_cross(*la, *lb, x, y, tolerance, snap_points, snap_kinds);
        else if (la != nullptr)
            cutils::snap_segment_arc_cross(*la, boost::get<geo::darc2>(*b), x, y, tolerance,
                                           snap_points, snap_kinds);
        else if (lb != nullptr)
            cutils::snap_segment_arc_cross(*lb, boost::get<geo::darc2>(a), x, y, tolerance,
                                           snap_points, snap_kinds);
        else
            cutils::snap_arc_arc_cross(boost::get<geo::darc2>(a), boost::get<geo::darc2>(*b), x, y,
                                       tolerance, snap_points, snap_kinds);
        const selected_geom& first = candidates[n];
        const selected_geom& partner = candidates[m];
        for (std::size_t i = before; i < snap_points.size(); ++i) {
            selected_geom entry(*first.layer, *first.pattern, snap_kinds[i], first.pen_index,
                                first.pen, first.element_index);
            entry.position = first.position;
            entry.second_layer = partner.layer;
            entry.second_pattern = partner.pattern;
            entry.second_element_index = partner.element_index;
            entry.second_pen = partner.pen;
            entry.second_pen_index = partner.pen_index;
            candidate_geoms.push_back(std::move(entry));
        }
    }
}

bool mware_basis::CollectSnapPoints(const std::vector<selected_geom>& candidates, double x,
                                    double y, double tolerance, int mode) {
    const std::size_t before = snap_points.size();
    if (mode == 1) {
        for (const selected_geom& c : candidates) {
            const geo::dedge2* edge = candidate_edge(c);
            if (edge == nullptr)
                continue;
            const std::size_t at = snap_points.size();
            if (const geo::dline2* line = boost::get<geo::dline2>(edge))
                cutils::snap_line_perpendicular(*line, x, y, tolerance, snap_points, snap_kinds);
            else
                cutils::snap_arc_perpendicular(boost::get<geo::darc2>(*edge), x, y, tolerance,
                                               snap_points, snap_kinds);
            for (std::size_t i = at; i < snap_points.size(); ++i) {
                selected_geom entry(*c.layer, *c.pattern, snap_kinds[i], c.pen_index, c.pen,
                                    c.element_index);
                entry.position = c.position;
                candidate_geoms.push_back(std::move(entry));
            }
        }
        return snap_points.size() > before;
    }
    if (mode != 0)
        return false;
    for (std::size_t n = 0; n < candidates.size(); ++n) {
        const selected_geom& c = candidates[n];
        const double reach =
            c.pen != nullptr && c.pen_index != -1
                ? std::max(tolerance, pen_pick_tolerance(*c.pen, tolerance, draw_style))
                : tolerance;
        if (c.pattern->edges().empty()) {
            double px = 0, py = 0, angle = 0;
            int style = -1;
            const int kind = get_figure_reference(c.pattern->figure(), px, py, angle, style);
            if (kind == figure_text)
                AppendSnapPoint(c, px, py, snap_text);
            else if (kind == figure_flash || kind == figure_circle)
                AppendSnapPoint(c, px, py, c.pen_index == -1 ? snap_point : snap_flash);
            continue;
        }
        const geo::dedge2* edge = candidate_edge(c);
        if (edge == nullptr)
            continue;
        if (const geo::dline2* line = boost::get<geo::dline2>(edge)) {
            const geo::dpoint2 s = line->point0(), e = line->point1();
            if (near(s.x(), s.y(), x, y, reach))
                AppendSnapPoint(c, s.x(), s.y(), snap_end);
            if (cutils::is_same_point(s.x(), s.y(), e.x(), e.y(), coincidence_tolerance))
                continue;
            if (near(e.x(), e.y(), x, y, reach))
                AppendSnapPoint(c, e.x(), e.y(), snap_end);
            double mx = 0, my = 0;
            cutils::geom_get_mid_point(s.x(), s.y(), e.x(), e.y(), mx, my);
            if (near(mx, my, x, y, reach))
                AppendSnapPoint(c, mx, my, snap_mid);
        } else {
            const geo::darc2& arc = boost::get<geo::darc2>(*edge);
            if (arc.radius == 0 && arc.angle0() == 0 && arc.angle1() == 0)
                continue;
            if (!(arc.angle0() == 0 && arc.angle1() == full_turn)) {
                for (const double a : {arc.angle0(), arc.angle1()}) {
                    double ex = 0, ey = 0;
                    cutils::calc_arc_point(arc.radius, arc.center.x(), arc.center.y(), a, ex, ey);
                    if (near(ex, ey, x, y, reach))
                        AppendSnapPoint(c, ex, ey, snap_end);
                }
            }
            geo::dpoint2 p1, p2;
            double u1 = 0, u2 = 0, t1 = 0, t2 = 0;
            if (geo::intersect_arc_line(arc, geo::dline2(arc.center, geo::dpoint2(x, y)), p1, p2,
                                        u1, u2, t1, t2) &&
                ((u1 >= 0 && u1 <= 1 && near(p1.x(), p1.y(), x, y, reach)) ||
                 (u2 >= 0 && u2 <= 1 && near(p2.x(), p2.y(), x, y, reach))))
                AppendSnapPoint(c, arc.center.x(), arc.center.y(), snap_center);
            std::vector<cutils::TGeomPointMark> quadrants;
            cutils::geom_arc_quadrant_points(arc, quadrants);
            for (const cutils::TGeomPointMark& q : quadrants)
                if (q.mark && near(q.x, q.y, x, y, reach))
                    AppendSnapPoint(c, q.x, q.y, snap_quadrant);
        }
        AppendSnapCrossings(candidates, n, x, y, reach);
    }
    return snap_points.size() > before;
}

bool mware_basis::SnapAtPoint(double& x, double& y, double& tolerance, int mode) {
    std::vector<selected_geom> near_elements;
    std::vector<std::uint32_t> positions;
    for (db_cad2::board_type& board : CurrentModel().boards()) {
        if (!is_live(board.prop()))
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()) || !layer.prop().visible)
                continue;
            pick_boxes.near_point(layer, x, y, tolerance, positions);
            for (const std::uint32_t position : positions) {
                db_cad2::pattern_type& pattern = layer.patterns()[position];
                if (!is_live(pattern.prop()))
                    continue;
                std::int32_t pen_index = -1;
                const figure_type* pen = pattern_pen(board, pattern, pen_index);
                const auto add = [&](std::int32_t element) {
                    near_elements.emplace_back(layer, pattern, -1, pen_index, pen, element);
                    near_elements.back().position = static_cast<std::int32_t>(position);
                };
                const std::size_t elements = pattern.edges().size();
                if (elements == 0) {
                    add(-1);
                    continue;
                }
                const auto& rects = pattern.rects();
                for (std::size_t i = 0; i < elements && i < rects.size(); ++i)
                    if (inside_grown(rects[i], x, y, tolerance))
                        add(static_cast<std::int32_t>(i));
            }
        }
    }
    return CollectSnapPoints(near_elements, x, y, tolerance, mode);
}

} // namespace mware
