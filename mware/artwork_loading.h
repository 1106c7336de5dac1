#pragma once

// Artwork that the file readers have decoded (Gerber, drill and drawing data) entering the
// main model: a board made from an aperture table, and layers filled with the figures of the
// readers' lists.

#include "mware/db_cad2.h"
#include "mware/pattern_lists.h"
#include "mware/prop_cad.h"

#include <functional>
#include <string>

namespace mware {

// Progress of a load: a text (empty leaves the shown text as it is), a percentage from 0 to 100,
// and a flag the callee sets when the user asks to stop.
using load_progress_callback =
    std::function<void(const std::string& text, int percent, bool* cancel)>;

// Gives `board` the handle one above the largest in the snapshot (1 for the first) and puts it
// first in the snapshot's board list, the other boards after it in their order.
void insert_board_props(TProp_Cad& snapshot, Prop_Board& board);

// Installs the container as the patterns of every layer (board handle, layer handle) of the
// model, numbering them from the layer's id counter; the layer's former patterns end up in
// `patterns`. False when the container is empty or no layer has these handles.
bool append_patterns_to_layer(int board_handle, int layer_handle, db_cad2& model,
                              patterns_type& patterns);

} // namespace mware
