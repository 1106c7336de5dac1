#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "usrcl/io/get_geoms.h"

#include <algorithm>

namespace mware {

namespace {

// Kind numbers of Prop_Pattern::Kind.
enum : int { kind_flash = 2, kind_chain = 4, kind_polygon = 5, kind_text = 7 };

// Whether CountLayerPaths counts the pattern for the kinds bit set (0: every chain, polygon,
// pen flash and text).
bool counted_kind(const Prop_Pattern& prop, int kinds) {
    const int kind = prop.Kind();
    const bool outline = kind == kind_chain || kind == kind_polygon;
    if (kinds == 0)
        return outline || kind == kind_flash || kind == kind_text;
    if (outline)
        return (kinds & (1 | 4)) != 0 && prop.IsClosed();
    if (kind == kind_flash)
        return (kinds & 2) != 0;
    if (kind == kind_text)
        return (kinds & 8) != 0;
    return false;
}

// A bounding box grown pattern by pattern.
struct extent {
    bool any = false;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;

    void add(const db_cad2::pattern_type& pattern) {
        usrcl::geometric::rect2<double> r;
        if (!pattern.get_rect_hull(r))
            return;
        const double x0 = std::min(r.corners[0].x(), r.corners[1].x());
        const double y0 = std::min(r.corners[0].y(), r.corners[1].y());
        const double x1 = std::max(r.corners[0].x(), r.corners[1].x());
        const double y1 = std::max(r.corners[0].y(), r.corners[1].y());
        if (!any) {
            min_x = x0, min_y = y0, max_x = x1, max_y = y1;
            any = true;
            return;
        }
        min_x = std::min(min_x, x0);
        min_y = std::min(min_y, y0);
        max_x = std::max(max_x, x1);
        max_y = std::max(max_y, y1);
    }

    void add_layer(const db_cad2::layer_type& layer, bool flashes_only) {
        for (const db_cad2::pattern_type& pattern : layer.patterns()) {
            if (is_live(pattern.prop()) && (!flashes_only || pattern.prop().Kind() == kind_flash))
                add(pattern);
        }
    }
};

} // namespace

int mware_basis::CountLayerPaths(int board_handle, int layer_handle, int kinds) const {
    int count = 0;
    std::vector<cutils::TutilsPath> paths;
    for (const db_cad2::board_type& board : main_model.boards()) {
        if (board_handle != 0 && board.prop().handle != board_handle)
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (layer_handle != 0 && layer.prop().handle != layer_handle)
                continue;
            for (const db_cad2::pattern_type& pattern : layer.patterns()) {
                if (!is_live(pattern.prop()) || !counted_kind(pattern.prop(), kinds))
                    continue;
                paths.clear();
                get_geoms(pattern.figure(), paths);
                count += static_cast<int>(paths.size());
            }
        }
    }
    return count;
}

bool mware_basis::GetLayerObjectNum(int board_handle, int layer_handle, int& count) const {
    const auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return false;
    count = found.layer->prop().live_pattern_count;
    return true;
}

bool mware_basis::CollectLayerPatternRefs(int board_handle, int layer_handle,
                                          std::vector<const pattern_type*>& refs,
                                          int& elements) const {
    elements = 0;
    const auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return false;
    bool appended = false;
    for (const db_cad2::pattern_type& pattern : found.layer->patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        refs.push_back(&pattern);
        elements += element_count_of(pattern);
        appended = true;
    }
    return appended;
}

int mware_basis::CountPatterns(int model) const {
    if (model != 0 && model != 1)
        return -1;
    const db_cad2& counted = model == 0 ? main_model : process_model;
    int count = 0;
    for (const db_cad2::board_type& board : counted.boards()) {
        for (const db_cad2::layer_type& layer : board.layers())
            count += static_cast<int>(layer.patterns().size());
    }
    return count;
}

bool mware_basis::GetLayerExtents(double& min_x, double& min_y, double& max_x, double& max_y,
                                  int board_handle, int layer_handle, bool flashes_only) {
    min_x = min_y = max_x = max_y = 0;
    const auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found)
        return false;
    extent box;
    box.add_layer(*found.layer, flashes_only);
    if (!box.any)
        return false;
    min_x = box.min_x, min_y = box.min_y, max_x = box.max_x, max_y = box.max_y;
    return true;
}

bool mware_basis::GetDrawingExtents(double& min_x, double& min_y, double& max_x, double& max_y,
                                    int board_handle, bool visible_only) {
    extent box;
    for (const db_cad2::board_type& board : CurrentModel().boards()) {
        if (!is_live(board.prop()) || (board_handle != 0 && board.prop().handle != board_handle))
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (is_live(layer.prop()) && (!visible_only || layer.prop().visible))
                box.add_layer(layer, false);
        }
    }
    const bool all_zero = box.min_x == 0 && box.min_y == 0 && box.max_x == 0 && box.max_y == 0;
    if (!box.any || all_zero) {
        GetPaperRect(min_x, min_y, max_x, max_y);
        return true;
    }
    min_x = box.min_x, min_y = box.min_y, max_x = box.max_x, max_y = box.max_y;
    return true;
}

} // namespace mware
