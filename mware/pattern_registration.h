#pragma once

// How a new pattern is classified and listed when it enters a layer of the main model.

#include "mware/db_cad2.h"
#include "mware/selected_geoms.h"

namespace mware {

// Sets the one kind bit of the figure's shape (circle, chain, polygon, flash, text, auxiliary
// figure), keeping the state bits outside the kind bits; a group figure leaves the state alone.
void set_pattern_kind(const db_cad2::figure_type& figure, Prop_Pattern& prop);

// The registered-list entry of a pattern just appended to `layer` of `board` at `position`:
// the whole pattern, kind -1, drawn with the board's pen at `pen_index` (-1 without pen).
selected_geom registered_entry(db_cad2::board_type& board, db_cad2::layer_type& layer,
                               std::size_t position, std::int32_t pen_index);

// The pen index a registered entry shows for the pattern: -1 without pen and on boards of
// kind 4, else the pattern's own.
std::int32_t registered_pen_index(const db_cad2::board_type& board,
                                  const db_cad2::pattern_type& pattern);

class mware_basis;

// Appends one pattern that the caller has numbered to the layer of the main model, stamps its
// creation while a step is recorded, lists it in the registered list with the pen index given
// and recounts the board. The layer's container may move.
void append_registered_pattern(mware_basis& db, db_cad2::board_type& board,
                               db_cad2::layer_type& layer, db_cad2::pattern_type pattern,
                               std::int32_t pen_index);

} // namespace mware
