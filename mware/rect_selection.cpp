// The rectangle selection: every live pattern of a visible layer that lies wholly inside the
// rectangle joins the selection, as far as a grouping mask lets it.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

enum : std::int32_t { mask_elsewhere = 1, mask_here = 2 };

bool inside(const db_cad2::pattern_type& pattern, double x0, double y0, double x1, double y1) {
    usrcl::geometric::rect2<double> box;
    if (!pattern.get_rect_hull(box))
        return false;
    return box.corner0().x() >= x0 && box.corner1().x() <= x1 && box.corner0().y() >= y0 &&
           box.corner1().y() <= y1;
}

// A layer masked to some apertures takes only patterns drawn with an aperture marked 'm'.
bool passes_mask(const db_cad2::board_type& board, const db_cad2::layer_type& layer,
                 const db_cad2::pattern_type& pattern) {
    if (layer.prop().pick_mode != mask_here)
        return true;
    if (pattern.without_pen())
        return false;
    const std::vector<char>& marks = board.prop().pen_marks;
    const std::size_t pen = pattern.pen_index();
    return pen < marks.size() && marks[pen] == 'm';
}

} // namespace

bool mware_basis::SelectInRect(db_cad2& model, double x0, double y0, double x1, double y1) {
    if (x0 > x1)
        std::swap(x0, x1);
    if (y0 > y1)
        std::swap(y0, y1);
    bool changed = false;
    for (db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()))
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            const Prop_Layer& prop = layer.prop();
            if (!is_live(prop) || !prop.visible || prop.pick_mode == mask_elsewhere)
                continue;
            std::int32_t position = 0;
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                const std::int32_t here = position++;
                Prop_Pattern& state = pattern.prop();
                if (!is_live(state) || (state.state & psPicked) ||
                    !inside(pattern, x0, y0, x1, y1) || !passes_mask(board, layer, pattern))
                    continue;
                std::int32_t pen_index = -1;
                const figure_type* pen = pattern_pen(board, pattern, pen_index);
                selected_geoms.emplace_back(layer, pattern, 0, pen_index, pen, board.prop().handle,
                                            prop.handle, static_cast<std::int32_t>(state.Id()), 0);
                selected_geoms.back().position = here;
                state.state |= psPicked;
                changed = true;
            }
        }
    }
    return changed;
}

bool mware_basis::SelectPatternsInRect(double x0, double y0, double x1, double y1) {
    return SelectInRect(IsOtherModelCurrent() ? process_model : main_model, x0, y0, x1, y1);
}

} // namespace mware

namespace mware {

int mware_basis::SelectPatternByHandles(int board_handle, int layer_handle, int pattern_handle,
                                        bool reselect) {
    const auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found)
        return 0;
    std::int32_t position = 0;
    for (db_cad2::pattern_type& pattern : found.layer->patterns()) {
        const std::int32_t here = position++;
        Prop_Pattern& state = pattern.prop();
        if (static_cast<int>(state.Id()) != pattern_handle || !is_live(state))
            continue;
        // A pattern already in the selection is taken again without a second entry.
        if (state.state & psPicked)
            return reselect ? 1 : 0;
        std::int32_t pen_index = -1;
        const figure_type* pen = pattern_pen(*found.board, pattern, pen_index);
        selected_geoms.emplace_back(*found.layer, pattern, 0, pen_index, pen, board_handle,
                                    layer_handle, pattern_handle, 0);
        selected_geoms.back().position = here;
        state.state |= psPicked;
        return 1;
    }
    return 0;
}

} // namespace mware
