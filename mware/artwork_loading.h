#pragma once

// Artwork that the file readers have decoded (Gerber, drill and drawing data) entering the
// main model: a board made from an aperture table, and layers filled with the figures of the
// readers' lists.

#include "mware/db_cad2.h"
#include "mware/load_progress.h"
#include "mware/pattern_lists.h"
#include "mware/prop_cad.h"

#include <string>

namespace mware {

// The reset state of a loaded figure's pattern: id 0, group 0, operation 0, positive with the
// default bits.
Prop_Pattern reset_pattern_props();

// A loaded figure as a pattern: without pen for pen index -1, else drawn with that pen at the
// story number given.
db_cad2::pattern_type loaded_pattern(db_cad2::figure_type figure, int pen_index,
                                     const Prop_Pattern& prop, std::int32_t story = 0);

// Gives `board` the handle one above the largest in the snapshot (1 for the first) and puts it
// first in the snapshot's board list, the other boards after it in their order.
void insert_board_props(TProp_Cad& snapshot, Prop_Board& board);

// Installs the container as the patterns of every layer (board handle, layer handle) of the
// model, numbering them from the layer's id counter; the layer's former patterns end up in
// `patterns`. False when the container is empty or no layer has these handles.
bool append_patterns_to_layer(int board_handle, int layer_handle, db_cad2& model,
                              patterns_type& patterns);

} // namespace mware
