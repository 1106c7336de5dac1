#pragma once

// The building blocks of new boards and layers: fresh handles for their property records and
// the board and layer records themselves. The document reset, the layer adders and the artwork
// loaders build with them.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

namespace mware {

// Makes the record ready for a new board: no layers, no grouping mask, kind 0, counts and
// marks cleared. Name, handle, Gerber parameters and apertures are the caller's to set.
void reset_board_props(Prop_Board& board);

// Gives `layer` the board's next layer handle (one above the largest in the board's layer list,
// 1 for the first) and appends a copy of it to that list.
void append_layer_props(Prop_Board& board, Prop_Layer& layer);

// Gives `board` the snapshot's next board handle (one above the largest there, 1 for the first)
// and appends a copy of it to the snapshot.
void append_board_props(TProp_Cad& snapshot, Prop_Board& board);

db_cad2::layer_type make_layer(const patterns_type& patterns, std::int32_t extra_int,
                               bool extra_flag, const Prop_Layer& layer);
db_cad2::board_type make_board(const layers_type& layers, const pens_type& pens,
                               const Prop_Board& board);

} // namespace mware
