#pragma once

// The closed loops of the selected figures for the area hatching: the selection of every layer
// is repaired into loops by the alternate-loop drawing (gaps within the threshold bridged,
// duplicates, overlaps and short stubs removed) without changing the document, and the free
// ends left are reported as marks.

#include "mware/contour_records.h"
#include "mware/db_cad2.h"
#include "mware/loop_correction.h"

#include <vector>

namespace mware {

// The switches of the drawing: only the result and the free ends, the given threshold, chords
// of 0.1.
correction_switches selected_loop_switches(double threshold);

// Replaces `loops` by the loops of the selected figures of every live layer of every live board
// (the selected closed figures and the loops found in the selected open ones), and `diagnosis`
// by the figure of every report layer made on the way, board by board (at diagnosis level 0
// the "end vertices" marks of the free ends). Unselected figures never take part.
void collect_selected_loops(double threshold, const db_cad2& model,
                            std::vector<contour_figure>& loops,
                            std::vector<contour_figure>& diagnosis);

} // namespace mware
