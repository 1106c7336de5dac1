#pragma once

// The selected figures of every layer turned into closed loops, nested even-odd (outlines dark,
// holes clear): the closed-loop correction runs on the selection with fixed switches, the
// unselected figures pass through unchanged, and the result replaces each changed layer's
// patterns. All boards are computed before anything is written.

#include "mware/db_cad2.h"
#include "mware/loop_correction_driver.h"

namespace mware {

class mware_basis;

// The switches of the fill: only free ends reported, loops built and written, the given
// threshold, chords of 0.1 and a stub limit of 1.0.
correction_switches alternate_loop_switches(double threshold);

// Corrects the selection of every layer of the board into `run`. False when `progress` stopped.
bool alternate_loops_1(double threshold, db_cad2::board_type& board, board_correction& run,
                       const correction_progress& progress = {});

// Every live board of the model in order into `runs`. False when `progress` stopped it.
bool alternate_loops_all(double threshold, db_cad2& model, std::vector<board_correction>& runs,
                         const board_progress& progress = {});

} // namespace mware
