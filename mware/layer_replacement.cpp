#include "mware/diagnosis_layers.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

// State of a new pattern from its figure: kind, closed, filled and positive bits.
std::uint32_t new_state(const contour_figure& leaf) {
    std::uint32_t state = Prop_Pattern().state & ~psPositive;
    state |= pattern_kind_bit(leaf);
    if (leaf.closed())
        state |= psClosed;
    if (leaf.filled())
        state |= psFilled;
    if (!leaf.negative())
        state |= psPositive;
    return state;
}

} // namespace

void mware_basis::ReplaceLayerPatterns(db_cad2::board_type& board, db_cad2::layer_type& layer,
                                       const tagged_figures& figures) {
    const int board_handle = board.prop().handle;
    Prop_Layer& layer_prop = layer.prop();
    patterns_type& patterns = layer.patterns();

    std::list<long> deleted;
    std::vector<std::size_t> deleted_at;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Prop_Pattern& prop = patterns[i].prop();
        if (!is_live(prop))
            continue;
        prop.state |= psDeleted;
        deleted.push_back(static_cast<long>(prop.id));
        deleted_at.push_back(i);
    }
    if (undo_recording && !deleted.empty()) {
        const int step = RecordUndoUnit(undo_deleted, board_handle, layer_prop.handle, deleted);
        for (const std::size_t i : deleted_at)
            patterns[i].prop().delete_step = static_cast<std::int16_t>(step);
    }

    std::list<long> added;
    const std::size_t first_new = patterns.size();
    std::vector<contour_figure> leaves;
    for (const tagged_figure& entry : figures) {
        entry.first.decompose(leaves);
        for (contour_figure& leaf : leaves) {
            Prop_Pattern prop;
            prop.state = new_state(leaf);
            if (leaf.filled())
                prop.SetGroupNo(static_cast<std::uint16_t>(layer_prop.NextGroupNumber()));
            layer_prop.AssignPatternId(prop);
            added.push_back(static_cast<long>(prop.id));
            if (entry.second < 0)
                patterns.push_back(db_cad2::pattern_type(std::move(leaf), prop));
            else
                patterns.push_back(db_cad2::pattern_type(
                    std::move(leaf), static_cast<std::uint32_t>(entry.second), prop));
        }
    }
    if (undo_recording && !added.empty()) {
        const int step = RecordUndoUnit(undo_added, board_handle, layer_prop.handle, added);
        for (std::size_t i = first_new; i < patterns.size(); ++i)
            patterns[i].prop().create_step = static_cast<std::int16_t>(step);
    }
    layer_prop.pattern_count = static_cast<std::int32_t>(patterns.size());
    InvalidatePickIndex();
}

} // namespace mware
