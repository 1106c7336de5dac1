// Deleting the listed geometry, one pattern by its handles, and whole layers. Patterns and
// layers are marked, not removed, so the step's undo brings them back as they were.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

namespace mware {

bool mware_basis::DeleteSelectedGeoms(TProp_Cad& props) {
    if (!DeleteListedGeoms(false))
        return false;
    // Cuts may have purged or grown layers: the entries would point at other patterns.
    EndListedEdit(false);
    RefreshSnapshot(props);
    return true;
}

bool mware_basis::DeleteTargetGeoms(TProp_Cad& props) {
    if (!DeleteListedGeoms(true))
        return false;
    EndListedEdit(true);
    RefreshSnapshot(props);
    return true;
}

bool mware_basis::DeletePatternById(int board_handle, int layer_handle, long id, TProp_Cad& props) {
    ClearSelectedGeoms();
    for (db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle)
                continue;
            std::int32_t position = 0;
            for (db_cad2::pattern_type& pattern : layer.patterns()) {
                if (static_cast<long>(pattern.prop().Id()) == id && is_live(pattern.prop())) {
                    std::int32_t pen_index = -1;
                    const figure_type* pen = pattern_pen(board, pattern, pen_index);
                    selected_geoms.emplace_back(layer, pattern, 0, pen_index, pen, board_handle,
                                                layer_handle, static_cast<std::int32_t>(id),
                                                pattern.prop().GroupNo());
                    selected_geoms.back().position = position;
                }
                ++position;
            }
        }
    }
    if (selected_geoms.empty())
        return false;
    DeleteSelectedGeoms(props);
    ClearSelectedGeoms();
    return true;
}

bool mware_basis::DeleteLayer(int board_handle, int layer_handle, TProp_Cad& props) {
    bool found = false;
    for (db_cad2::board_type& board : main_model.boards()) {
        if (board.prop().handle != board_handle)
            continue;
        for (db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle || !is_live(layer.prop()))
                continue;
            layer.prop().deleted = true;
            found = true;
        }
    }
    if (!found)
        return false;
    // Entries naming the layer's patterns would let a later edit work on hidden geometry.
    DropLayerEntries(board_handle, layer_handle);
    if (undo_recording)
        RecordUndoUnit(undo_deleted, board_handle, layer_handle, {});
    RefreshSnapshot(props);
    return true;
}

} // namespace mware
