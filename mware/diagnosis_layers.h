#pragma once

// The end of a contour run over one board: the board's former user layers go, each layer
// result replaces the patterns of its layer, and every diagnosis layer becomes a new user layer
// whose closed filled chains are numbered into groups by nesting. While the database records an
// undo step the whole of it is recorded there, so one undo brings the board back.

#include "mware/contour_records.h"
#include "mware/db_cad2.h"

#include <cstdint>

namespace mware {

class mware_basis;

// The kind bit of the pattern state (psKindCircle ...) for a figure of one shape; 0 for a group.
std::uint32_t pattern_kind_bit(const contour_figure& figure);

// The colour with each of its three bytes replaced by 255 minus itself, the top byte 0.
TColor invert_colour(TColor colour);

// Appends one pattern per leaf of the figure: closed, filled and positive bits from the leaf,
// the layer's next id; without pen (story must be 0) or with the story and pen index.
void make_patterns(int story, const contour_figure& figure, bool without_pen, int pen,
                   Prop_Layer& layer, patterns_type& out);

// Marks every user layer (tcUser) of the board deleted; the other layers keep their order.
void drop_user_layers(db_cad2::board_type& board, mware_basis& database);

// Each result replaces the patterns of the board's first layer of its handle; a result whose
// handle names no layer is ignored.
void write_layer_results(db_cad2::board_type& board, mware_basis& database,
                         const layer_results& results);

// Appends one user layer per diagnosis layer, in order.
void add_diagnosis_layers(db_cad2::board_type& board, mware_basis& database,
                          const TDiagLayers& layers);
void add_diagnosis_layer(const TDiagLayer& diag, db_cad2::board_type& board, mware_basis& database);

} // namespace mware
