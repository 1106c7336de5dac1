#pragma once

// Board handles that stay unique in the model: a deleted board stays in the model for undo but
// not in the property snapshot, so a handle issued from the snapshot alone could be one it
// still holds, and undoing its deletion would bring back two boards of one handle.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

namespace mware {

// Raises the new board's handle, and that of its entry in the snapshot, above every board's
// handle in the model when the snapshot gave one that is not.
void keep_board_handle_unique(const db_cad2& model, Prop_Board& board, Prop_Board& entry);

} // namespace mware
