// The plain operations on the selection lists and the selection mark of the patterns: a
// pattern named by the selection or the target list carries the mark, and every operation
// that removes entries restores that rule afterwards.

#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

namespace {

void mark_entries(const std::vector<selected_geom>& entries) {
    for (const selected_geom& entry : entries)
        entry.pattern->prop().state |= psPicked;
}

} // namespace

void mware_basis::ClearAllSelectionMarks() {
    for (db_cad2::board_type& board : CurrentModel().boards())
        for (db_cad2::layer_type& layer : board.layers())
            for (db_cad2::pattern_type& pattern : layer.patterns())
                pattern.prop().state &= ~psPicked;
}

void mware_basis::ClearSelectedGeoms() {
    ClearAllSelectionMarks();
    mark_entries(target_geoms);
    selected_geoms.clear();
}

void mware_basis::ClearTargetGeoms() {
    ClearAllSelectionMarks();
    mark_entries(selected_geoms);
    target_geoms.clear();
}

bool mware_basis::UnselectBoardGeoms(int board_handle) {
    std::vector<selected_geom> kept;
    kept.reserve(selected_geoms.size());
    for (selected_geom& entry : selected_geoms) {
        if (entry.board_handle == board_handle)
            entry.pattern->prop().state &= ~psPicked;
        else
            kept.push_back(std::move(entry));
    }
    mark_entries(target_geoms);
    const bool none_removed = kept.size() == selected_geoms.size();
    selected_geoms.swap(kept);
    return none_removed;
}

void mware_basis::SelectAllGeoms(int board_handle, int layer_handle) {
    ClearSelectedGeoms();
    for (db_cad2::board_type& board : CurrentModel().boards()) {
        if (board_handle != 0 && board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if ((layer_handle != 0 && layer.prop().handle != layer_handle) || !layer.prop().visible)
                continue;
            std::int32_t position = 0;
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                if (is_live(pattern.prop())) {
                    selected_geoms.push_back(handle_entry(board, layer, pattern, position, -1));
                    pattern.prop().state |= psPicked;
                }
                ++position;
            }
        }
    }
}

bool mware_basis::RemoveSelectedAt(std::size_t index) {
    if (index >= selected_geoms.size())
        return false;
    selected_geoms.erase(selected_geoms.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void mware_basis::CommitUnselected() {
    for (const selected_geom& entry : unselected_geoms) {
        for (db_cad2::board_type& board : CurrentModel().boards()) {
            if (board.prop().handle != entry.board_handle)
                continue;
            for (db_cad2::layer_type& layer : board.layers()) {
                if (layer.prop().handle != entry.layer_handle)
                    continue;
                for (db_cad2::pattern_type& pattern : layer.patterns())
                    if (static_cast<std::int32_t>(pattern.prop().Id()) == entry.pattern_handle)
                        pattern.prop().state &= ~psPicked;
            }
        }
    }
    mark_entries(target_geoms);
    mark_entries(selected_geoms);
    unselected_geoms.clear();
}

void mware_basis::DropLayerEntries(int board_handle, int layer_handle) {
    for (std::vector<selected_geom>* list : {&selected_geoms, &target_geoms}) {
        std::vector<selected_geom> kept;
        kept.reserve(list->size());
        for (selected_geom& entry : *list) {
            if (entry.board_handle == board_handle && entry.layer_handle == layer_handle)
                entry.pattern->prop().state &= ~psPicked;
            else
                kept.push_back(std::move(entry));
        }
        list->swap(kept);
    }
    mark_entries(selected_geoms);
    mark_entries(target_geoms);
}

int mware_basis::TargetRelation(int target_index) const {
    if (target_index < 0 || static_cast<std::size_t>(target_index) >= target_geoms.size())
        return -1;
    const db_cad2::pattern_type& target =
        *target_geoms[static_cast<std::size_t>(target_index)].pattern;
    bool inside = false, outside = false;
    for (const selected_geom& entry : selected_geoms) {
        switch (figure_relation(target, *entry.pattern)) {
        case relation_inside:
            inside = true;
            break;
        case relation_outside:
            outside = true;
            break;
        default:
            return relation_crossing;
        }
    }
    if (inside && outside)
        return -1;
    return outside ? relation_outside : relation_inside;
}

void mware_basis::GetSelectedHandles(std::size_t index, int& board_handle, int& layer_handle,
                                     int& pattern_handle, int& element_index) const {
    board_handle = layer_handle = pattern_handle = 0;
    element_index = -1;
    if (index >= selected_geoms.size())
        return;
    const selected_geom& entry = selected_geoms[index];
    board_handle = entry.board_handle;
    layer_handle = entry.layer_handle;
    pattern_handle = entry.pattern_handle;
    element_index = entry.element_index;
}

void mware_basis::ForgetModelReferences() {
    target_geoms.clear();
    ClearSelectedGeoms(); // with no target left, this clears every selection mark
    unselected_geoms.clear();
    registered_geoms.clear();
    candidate_geoms.clear();
    process_geoms.clear();
    InvalidatePickIndex();
}

} // namespace mware
