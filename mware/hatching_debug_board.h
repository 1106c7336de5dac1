#pragma once

// The board a hatching run leaves behind at the contour diagnosis level: an empty board
// "debug layers- hatching" at the end of the document, drawn with the process board's pens, so
// that diagnosis figures of the run have a board of the right tools to go to.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

namespace mware {

inline constexpr const char* hatching_debug_board_name = "debug layers- hatching";

// Appends the board (kind 0, no layers, a new handle in the snapshot, copies of the process
// board's pens and aperture table) when the contour diagnosis level is above 0 and the model
// has a process board; false when nothing was appended.
bool AppendHatchingDebugBoard(db_cad2& model, TProp_Cad& props);

} // namespace mware
