// Selection by handles and the moves between the selection and the target list: what the host
// API's selection exports, the pick loops of the main window and the editing commands use. A
// pattern named by the selection or the target list carries the selection mark throughout.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

namespace {

void mark_entries(const std::vector<selected_geom>& entries) {
    for (const selected_geom& entry : entries)
        entry.pattern->prop().state |= psPicked;
}

// Takes the newest entry off `list`, unmarks its pattern, then marks again what `first` and the
// rest of `list` still name.
void unselect_last(std::vector<selected_geom>& list, const std::vector<selected_geom>& first) {
    if (list.empty())
        return;
    list.back().pattern->prop().state &= ~psPicked;
    list.pop_back();
    mark_entries(first);
    mark_entries(list);
}

} // namespace

void mware_basis::SelectLayerGeoms(int& board_handle, int& layer_handle) {
    for (db_cad2::board_type& board : CurrentModel().boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle)
                continue;
            patterns_type& patterns = layer.patterns();
            for (std::size_t i = 0; i < patterns.size(); ++i) {
                if (!is_live(patterns[i].prop()))
                    continue;
                selected_geoms.push_back(
                    handle_entry(board, layer, patterns[i], static_cast<std::int32_t>(i), -1));
                patterns[i].prop().state |= psPicked;
            }
        }
    }
}

void mware_basis::ToggleSelectionByHandle(int& board_handle, int& layer_handle, int& pattern_handle,
                                          int element_index) {
    const auto same = [&](const selected_geom& e) {
        return e.board_handle == board_handle && e.layer_handle == layer_handle &&
               e.pattern_handle == pattern_handle && e.element_index == element_index;
    };
    const auto selected = std::find_if(selected_geoms.begin(), selected_geoms.end(), same);
    if (selected != selected_geoms.end()) {
        selected->pattern->prop().state &= ~psPicked;
        unselected_geoms.push_back(*selected);
        selected_geoms.erase(selected);
        return;
    }
    auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found)
        return;
    patterns_type& patterns = found.layer->patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        db_cad2::pattern_type& pattern = patterns[i];
        if (static_cast<int>(pattern.prop().Id()) != pattern_handle)
            continue;
        const bool element_exists =
            element_index == -1 || (element_index >= 0 && static_cast<std::size_t>(element_index) <
                                                              pattern.edges().size());
        if (!element_exists)
            continue;
        selected_geoms.push_back(handle_entry(*found.board, *found.layer, pattern,
                                              static_cast<std::int32_t>(i), element_index));
        pattern.prop().state |= psPicked;
        return;
    }
}

void mware_basis::CopySelectedToTarget() {
    target_geoms.insert(target_geoms.end(), selected_geoms.begin(), selected_geoms.end());
}

void mware_basis::MoveSelectedToTarget() {
    ClearTargetGeoms();
    if (!selected_geoms.empty())
        target_geoms.swap(selected_geoms);
}

void mware_basis::MoveTargetToSelected() {
    ClearSelectedGeoms();
    if (!target_geoms.empty())
        selected_geoms.swap(target_geoms);
}

void mware_basis::UnselectLastGeom() {
    unselect_last(selected_geoms, target_geoms);
}

void mware_basis::UnselectLastTarget() {
    unselect_last(target_geoms, selected_geoms);
}

int mware_basis::MarkTargetGeoms() {
    mark_entries(target_geoms);
    return static_cast<int>(target_geoms.size());
}

void mware_basis::ClearCandidateGeoms() {
    candidate_geoms.clear();
}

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
        selected_geoms.push_back(handle_entry(*found.board, *found.layer, pattern, here, -1));
        state.state |= psPicked;
        return 1;
    }
    return 0;
}

} // namespace mware
