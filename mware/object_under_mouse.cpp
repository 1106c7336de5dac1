// The object under the mouse: the first live pattern, in storage order of boards, layers and
// patterns, that the point touches within the pick tolerance. Only the patterns whose boxes lie
// near the point are looked at (pick_index).

#include "Utils/geom_nearest.h"
#include "Utils/inside_tests.h"
#include "mware/aperture_pens.h"
#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"

#include <cmath>
#include <utility>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr double base_tolerance = 0.1;

bool layer_is_taken(const Prop_Layer& layer) {
    return is_live(layer) && layer.visible;
}

double distance_to_edge(const geo::dedge2& edge, const geo::dpoint2& p) {
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge)) {
        geo::dpoint2 nearest;
        if (!cutils::geom_arc_closest_point(*arc, p, nearest))
            return std::hypot(arc->center.x() - p.x(), arc->center.y() - p.y());
        return std::hypot(nearest.x() - p.x(), nearest.y() - p.y());
    }
    const geo::dline2& line = boost::get<geo::dline2>(edge);
    double distance = 0;
    cutils::geom_short_distance(line.point0().x(), line.point0().y(), line.point1().x(),
                                line.point1().y(), p.x(), p.y(), distance);
    return distance;
}

// Index of the first outline element within the tolerance, -1 for none.
int hit_edge(const db_cad2::pattern_type& pattern, const geo::dpoint2& p, double tolerance) {
    const auto& edges = pattern.edges();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        if (distance_to_edge(edges[i], p) <= tolerance)
            return static_cast<int>(i);
    }
    return -1;
}

// Whether the point lies inside a dark closed area of the figure.
bool inside_area(const db_cad2::figure_type& figure, const geo::dpoint2& p) {
    std::vector<db_cad2::figure_type::polyarc_type> chains;
    geo::transform_to_polyarc2s(figure, chains);
    for (const auto& chain : chains) {
        if (chain.closed && !chain.negative && !chain.arcs.empty() &&
            cutils::is_point_in_polyarc(chain, p.x(), p.y()) == cutils::kPointInside)
            return true;
    }
    return false;
}

// A figure without outline edges (a flash, a text or a circle): hit by its pen, or without pen
// a flash near its position, a text anywhere in its box, a circle near its rim or inside it
// when filled.
bool hit_without_edges(const db_cad2::pattern_type& pattern, const figure_type* pen,
                       const geo::dpoint2& p, double tolerance) {
    if (const auto* circle = boost::get<geo::circle2<double>>(&pattern.figure().variant)) {
        const double d = std::hypot(circle->center.x() - p.x(), circle->center.y() - p.y());
        return std::abs(d - circle->radius) <= tolerance || (circle->filled && d < circle->radius);
    }
    const auto* flash = boost::get<db_cad2::figure_type::flush_type>(&pattern.figure().variant);
    if (pen == nullptr) {
        if (flash != nullptr)
            return std::hypot(flash->point.x() - p.x(), flash->point.y() - p.y()) < tolerance;
        return boost::get<db_cad2::figure_type::text_type>(&pattern.figure().variant) != nullptr;
    }
    if (const auto* round = boost::get<geo::circle2<double>>(pen)) {
        if (flash == nullptr)
            return true;
        return round->radius + tolerance >
               std::hypot(flash->point.x() - p.x(), flash->point.y() - p.y());
    }
    return true;
}

} // namespace

bool mware_basis::GetObjectUnderMouse(double x, double y, int& board_handle, int& layer_handle,
                                      int& pattern_handle, int& element_index, int& pen_index) {
    const geo::dpoint2 p(x, y);
    double tolerance = base_tolerance;
    std::vector<std::uint32_t> near;
    for (db_cad2::board_type& board : CurrentModel().boards()) {
        if (!is_live(board.prop()))
            continue;
        // The widest tolerance any pen of the board can bring: what the box tree must reach.
        double reach = tolerance;
        for (const db_cad2::pen_type& pen : std::as_const(board).pens())
            reach = std::max(reach, pen_pick_tolerance(pen.figure(), base_tolerance, draw_style));
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!layer_is_taken(layer.prop()))
                continue;
            pick_boxes.near_point(layer, x, y, reach, near);
            for (std::uint32_t position : near) {
                const db_cad2::pattern_type& pattern = layer.patterns()[position];
                if (!is_live(pattern.prop()) || !pattern_near_point(pattern, x, y, tolerance))
                    continue;
                std::int32_t pen_at = -1;
                const figure_type* pen = pattern_pen(board, pattern, pen_at);
                if (pen != nullptr && pen_at != pen_index)
                    tolerance = pen_pick_tolerance(*pen, base_tolerance, draw_style);
                pen_index = pen_at;

                int element = -1;
                bool hit = false;
                if (!pattern.edges().empty()) {
                    element = hit_edge(pattern, p, tolerance);
                    hit = element >= 0 || ((pattern.prop().state & psClosed) != 0 &&
                                           inside_area(pattern.figure(), p));
                } else {
                    hit = hit_without_edges(pattern, pen, p, tolerance);
                }
                if (!hit)
                    continue;
                board_handle = board.prop().handle;
                layer_handle = layer.prop().handle;
                pattern_handle = static_cast<int>(pattern.prop().Id());
                element_index = std::max(element, 0);
                return true;
            }
        }
    }
    return false;
}

} // namespace mware
