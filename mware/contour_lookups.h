#pragma once

// Boards and layers found by kind rather than by handle, the process board's aperture table and
// the radius of a pen by aperture number. A missing board or layer is a failure of the document
// the caller expected, reported by std::logic_error naming the lookup; the document is never
// changed by a lookup.

#include "mware/db_cad2.h"

#include "Utils/aperture.h"

#include <vector>

namespace mware {

// The first board, in document order, of the kind; throws std::logic_error("get_board").
const db_cad2::board_type& get_board(const boards_type& boards, TCadBoardType kind);
db_cad2::board_type& get_board(boards_type& boards, TCadBoardType kind);

// The first layer of the kind in layer order; false (out untouched) when the board has none.
bool find_layer(const db_cad2::board_type& board, TCadLayerType kind,
                const db_cad2::layer_type*& out);
bool find_layer(db_cad2::board_type& board, TCadLayerType kind, db_cad2::layer_type*& out);

// The layer find_layer finds; throws std::logic_error("get_layer") when there is none.
const db_cad2::layer_type& get_layer(const db_cad2::board_type& board, TCadLayerType kind);
db_cad2::layer_type& get_layer(db_cad2::board_type& board, TCadLayerType kind);

// Replaces `out` by a copy of the aperture table of the process board (tbProcsCont); throws
// std::logic_error("get_board") when the document has none.
void get_process_apertures(const boards_type& boards, std::vector<cutils::TAperture>& out);

// Half the main size of the first aperture with that number. False, radius untouched, when the
// table holds no such aperture: a pen index that names no aperture is the caller's to report.
bool get_pen_radius(const std::vector<cutils::TAperture>& apertures, int number, double& radius);

// The position of the first aperture of the table numbered `number`; -1 when none is.
int find_aperture_index(const std::vector<cutils::TAperture>& apertures, int number);

} // namespace mware
