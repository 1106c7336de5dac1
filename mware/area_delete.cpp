// The area delete, layer by layer: what lies inside the rectangle (mode 0) or outside it
// (mode 1) is selected for deletion, figures crossing the border are cut there, and their kept
// pieces wait in the preview list until the selection is deleted and they are added.

#include "mware/area_clipping.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using pattern_type = db_cad2::pattern_type;

constexpr int kind_auxiliary = 6;
constexpr int kind_area_piece = 4; // preview kind of a kept piece

// Boxes that only touch are apart; boxes equal within 0.001 overlap.
bool boxes_overlap(const geo::rect2<double>& a, const clip_area& area) {
    const double tolerance = 0.001;
    const geo::dpoint2& lo = a.corner0();
    const geo::dpoint2& hi = a.corner1();
    const bool same =
        std::abs(lo.x() - area.xmin) < tolerance && std::abs(lo.y() - area.ymin) < tolerance &&
        std::abs(hi.x() - area.xmax) < tolerance && std::abs(hi.y() - area.ymax) < tolerance;
    return same ||
           (lo.x() < area.xmax && hi.x() > area.xmin && lo.y() < area.ymax && hi.y() > area.ymin);
}

// The kept pieces of one edge and whether the edge itself goes: one that crosses the border
// or lies inside goes (its pieces replace it), one wholly outside stays.
bool clip_edge(const edge_type& edge, const geo::rect2<double>& box, const clip_area& area,
               std::vector<db_cad2::figure_type>& pieces) {
    if (!boxes_overlap(box, area))
        return false;
    if (const auto* line = boost::get<geo::dline2>(&edge)) {
        const int crossings = clip_segment_by_rect(line->point0(), line->point1(), area, pieces);
        const geo::dpoint2 mid = line->point_at(0.5);
        return crossings > 0 || area.holds(mid.x(), mid.y());
    }
    const geo::darc2& arc = boost::get<geo::darc2>(edge);
    std::vector<db_cad2::figure_type> kept;
    const int crossings = clip_arc_by_rect(arc.center.x(), arc.center.y(), arc.radius, arc.angle0(),
                                           arc.angle1(), area, kept);
    double mx = 0, my = 0;
    arc_mid_point(arc.center.x(), arc.center.y(), arc.radius, arc.angle0(), arc.angle1(), mx, my);
    const bool goes = crossings > 0 || area.holds(mx, my);
    if (goes)
        pieces.insert(pieces.end(), kept.begin(), kept.end());
    return goes;
}

} // namespace

void mware_basis::ClearPreviewGeoms() {
    preview_geoms.clear();
    preview_source_geoms.clear();
}

int mware_basis::SelectAreaDelete(double x1, double y1, double x2, double y2, int board_handle,
                                  int layer_handle, bool keep_inside) {
    preview_geoms.clear();
    clip_area area;
    area.xmin = std::min(x1, x2);
    area.xmax = std::max(x1, x2);
    area.ymin = std::min(y1, y2);
    area.ymax = std::max(y1, y2);
    area.keep_inside = keep_inside;
    if (area.xmin == area.xmax || area.ymin == area.ymax)
        return 0;
    edited_board = board_handle;
    edited_layer = layer_handle;
    const auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return 0;
    db_cad2::board_type& board = *found.board;
    db_cad2::layer_type& layer = *found.layer;
    const auto select = [&](pattern_type& pattern, std::size_t position, int element) {
        std::int32_t pen_index = -1;
        const figure_type* pen = pattern_pen(board, pattern, pen_index);
        selected_geoms.emplace_back(layer, pattern, 0, pen_index, pen, board_handle, layer_handle,
                                    static_cast<std::int32_t>(pattern.prop().Id()),
                                    pattern.prop().GroupNo());
        selected_geoms.back().element_index = element;
        selected_geoms.back().position = static_cast<std::int32_t>(position);
        pattern.prop().state |= psPicked;
    };
    patterns_type& patterns = layer.patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        pattern_type& pattern = patterns[i];
        const Prop_Pattern& prop = pattern.prop();
        if (!is_live(prop) || prop.Kind() == kind_auxiliary || prop.IsFilled())
            continue;
        geo::rect2<double> box(0, 0, 0, 0);
        const bool measured = pattern.get_rect_hull(box);
        const geo::dpoint2& lo = box.corner0();
        const geo::dpoint2& hi = box.corner1();
        if (measured && (hi.x() < area.xmin || lo.x() > area.xmax || hi.y() < area.ymin ||
                         lo.y() > area.ymax)) {
            if (keep_inside)
                select(pattern, i, -1);
            continue;
        }
        if (measured && lo.x() >= area.xmin && hi.x() <= area.xmax && lo.y() >= area.ymin &&
            hi.y() <= area.ymax) {
            if (!keep_inside)
                select(pattern, i, -1);
            continue;
        }
        const auto& edges = pattern.edges();
        if (edges.empty()) {
            const auto* flash =
                boost::get<db_cad2::figure_type::flush_type>(&pattern.figure().variant);
            if (flash != nullptr && !keep_inside && area.holds(flash->point.x(), flash->point.y()))
                select(pattern, i, -1);
            continue;
        }
        const int pen_index = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        for (std::size_t e = 0; e < edges.size(); ++e) {
            std::vector<db_cad2::figure_type> pieces;
            if (!clip_edge(edges[e], pattern.rects()[e], area, pieces))
                continue;
            for (db_cad2::figure_type& piece : pieces)
                preview_geoms.emplace_back(std::move(piece), kind_area_piece, pen_index);
            if (!keep_inside)
                select(pattern, i, static_cast<int>(e));
        }
        if (keep_inside)
            select(pattern, i, -1);
    }
    return static_cast<int>(preview_geoms.size());
}

void mware_basis::AddAreaDeletePieces(TProp_Cad& props) {
    if (preview_geoms.empty())
        return;
    PurgeUndoneObjects();
    bool keep = false;
    for (TPrevGeom& entry : preview_geoms) {
        if (entry.second != kind_area_piece)
            continue;
        std::list<pattern_type> made;
        made.push_back(entry.third == -1
                           ? pattern_type(entry.first, Prop_Pattern())
                           : pattern_type(entry.first, static_cast<std::uint32_t>(entry.third),
                                          Prop_Pattern()));
        keep = RegisterLayerPatterns(edited_board, edited_layer, made, keep) || keep;
    }
    preview_geoms.clear();
    RefreshSnapshot(props);
}

} // namespace mware
