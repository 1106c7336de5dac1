#pragma once

// The alternate-loop drawing: the reduced form of the closed-loop correction that finds the
// loops of a selection for the area hatching. It runs as a form of the correction's own run
// (loop_correction.cpp), so the two cannot drift apart.

#include "mware/loop_correction.h"

namespace mware {

// One layer: the phases of the full repair without the second overlap search, with loops
// traced whatever `fillloops` says, stubs up to 1.0 removed once, report layers under their
// plain names and no phase layers; the result appended to `results` (with autofix, when not
// empty) is the loops alone, each without pen. The arc reduce method, the reduce thresholds and
// the unfent threshold of `switches` take no part, nor do the Study keys of the loop grouping:
// the loops always nest even-odd.
void draw_alternate_loops(const correction_switches& switches, correction_input& input,
                          layer_results& results, TDiagLayers& diagnosis);

} // namespace mware
