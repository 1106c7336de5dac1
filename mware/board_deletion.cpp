#include "mware/mware_basis.h"

namespace mware {

bool mware_basis::DeleteBoard(int board_handle, TProp_Cad& props) {
    for (db_cad2::board_type& board : main_model.boards()) {
        Prop_Board& prop = board.prop();
        if (prop.handle != board_handle || prop.deleted || prop.undone)
            continue;
        prop.deleted = true;
        // Selections may name the board's patterns.
        UnselectBoardGeoms(board_handle);
        if (undo_recording)
            RecordUndoUnit(undo_deleted, board_handle, 0, {});
        CollectProps(props);
        GetUndoRedoPositions(props.undo_position, props.redo_position);
        return true;
    }
    return false;
}

} // namespace mware
