#pragma once

// A text pattern turned into machinable paths: the path conversion of a picked text adds the
// outlines of its glyphs to a target layer as paths.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

#include <functional>
#include <vector>

namespace mware {

class mware_basis;

using text_figure = db_cad2::figure_type::text_type;
using outline_chain = db_cad2::figure_type::polyarc_type;

// The outlines of a text in its font (the view's text outline service, which knows the
// document's fonts); leaves `out` empty when the text has no outline.
using text_outliner = std::function<void(const text_figure&, std::vector<outline_chain>&)>;

// The first text of the live pattern with id `pattern_id` on the layer, or null.
const text_figure* find_text_pattern(const db_cad2& model, int board_handle, int layer_handle,
                                     long pattern_id);

// Adds the outlines of the text pattern's text to the target layer in one call, each chain a
// path drawn with `pen_index` (arcs keep centre, radius and angles, corners have radius 0).
// False, nothing added, when no live text pattern has the id; an outline without chains adds
// an empty list.
bool text_outline_paths(mware_basis& db, int board_handle, int layer_handle, long pattern_id,
                        int target_board, int target_layer, int pen_index,
                        const text_outliner& outline, TProp_Cad& props);

} // namespace mware
