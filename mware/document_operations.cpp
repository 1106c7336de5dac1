// Operations on the whole document: moving everything so a chosen point becomes the origin,
// rebuilding a layer's patterns after a load, and the compaction of the optimise command.

#include "mware/figure_reference.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_successors.h"

#include "usrcl/geometric2/move_rotate_figure.h"

namespace mware {

namespace {

using pattern_type = db_cad2::pattern_type;

constexpr int kind_flash_with_pen = 2;

// The kind bit a figure of that kind code calls for; 0 for a group, which keeps its bits.
std::uint32_t kind_bit_for(int figure_kind, const pattern_type& pattern) {
    switch (figure_kind) {
    case figure_circle:
        return psKindCircle;
    case figure_chain:
        return psKindChain;
    case figure_polygon:
        return psKindPolygon;
    case figure_text:
        return psKindText;
    case figure_auxiliary:
        return psKindAux;
    case figure_flash:
        return pattern.without_pen() ? psKindOwnFlash : psKindFlash;
    default:
        return 0;
    }
}

// Whether the state word's kind number names the figure's kind (both flash kinds are flashes
// only when the pen agrees).
bool kind_agrees(int figure_kind, const pattern_type& pattern) {
    const int kind = pattern.prop().Kind();
    if (figure_kind == figure_flash)
        return kind == kind_flash_with_pen || (kind == 3 && pattern.without_pen());
    return kind == figure_kind;
}

pattern_type moved_pattern(const pattern_type& source, double dx, double dy) {
    db_cad2::figure_type moved;
    move_figure(0.0, 0.0, -dx, -dy, source.figure(), moved);
    if (source.without_pen())
        return pattern_type(std::move(moved), source.prop());
    return pattern_type(source.story(), std::move(moved), source.pen_index(), source.prop());
}

} // namespace

void mware_basis::SetPatternKindBits(Prop_Pattern& prop, std::uint32_t kind_bit) {
    prop.state = (prop.state & 0x80FFu) | kind_bit;
}

void mware_basis::ShiftOrigin(const double& dx, const double& dy) {
    for (auto& [type, rect] : paper_list) {
        if (type != paper_type)
            continue;
        rect.x1 -= dx;
        rect.x2 -= dx;
        rect.y1 -= dy;
        rect.y2 -= dy;
        paper_rect = rect;
    }
    for (db_cad2::board_type& board : main_model.boards())
        for (db_cad2::layer_type& layer : board.layers())
            for (pattern_type& pattern : layer.patterns())
                pattern = moved_pattern(pattern, dx, dy);
    // Figures moved in place: the box trees of the pick must be built again.
    InvalidatePickIndex();
}

bool mware_basis::RebuildLayerPatterns(int& board_handle, int& layer_handle, int& pattern_id,
                                       int& pen_index, TProp_Cad& props) {
    ClearSelectedGeoms();
    auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return false;
    std::list<pattern_type> rebuilt;
    patterns_type& patterns = found.layer->patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        pattern_type& source = patterns[i];
        // Dead patterns are left alone: they are history, not content.
        if (!is_live(source.prop()) ||
            (pattern_id != 0 && source.prop().Id() != static_cast<std::uint32_t>(pattern_id)))
            continue;
        if (source.edges().empty() || !outline_successor(source, pen_index, rebuilt)) {
            if (source.edges().empty() && source.prop().Kind() == kind_flash_with_pen)
                flash_successor(source, pen_index, rebuilt);
            else
                rebuilt.push_back(source);
        }
        selected_geoms.push_back(
            handle_entry(*found.board, *found.layer, source, static_cast<std::int32_t>(i), -1));
        source.prop().state |= psPicked;
    }
    if (rebuilt.empty())
        return false;
    DeleteListedGeoms(false);
    RegisterLayerPatterns(board_handle, layer_handle, rebuilt, false);
    ClearSelectedGeoms();
    RefreshSnapshot(props);
    return true;
}

void mware_basis::OptimizeDocument(TProp_Cad& props) {
    for (db_cad2::board_type& board : main_model.boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            patterns_type kept;
            kept.reserve(layer.patterns().size());
            for (const pattern_type& pattern : layer.patterns()) {
                if (!is_live(pattern.prop()))
                    continue;
                kept.push_back(pattern);
                pattern_type& copy = kept.back();
                double x = 0, y = 0, angle = 0;
                int style = -1;
                const int figure_kind = get_figure_reference(copy.figure(), x, y, angle, style);
                const std::uint32_t bit = kind_bit_for(figure_kind, copy);
                if (bit != 0 && !kind_agrees(figure_kind, copy))
                    SetPatternKindBits(copy.prop(), bit);
            }
            layer.patterns().swap(kept);
            layer.prop().pattern_count = static_cast<std::int32_t>(layer.patterns().size());
        }
        RecountBoardTotals(board.prop());
    }
    // Entries of the lists named patterns of the old containers.
    for (auto* list : {&selected_geoms, &target_geoms, &unselected_geoms, &registered_geoms,
                       &candidate_geoms, &process_geoms})
        list->clear();
    CollectProps(props);
}

} // namespace mware
