#pragma once

// Offset outlines of the selected figures through the engine: the selection is written as a
// Gerber file in its board's apertures, the engine offsets its outline once per distance, and
// the outlines come back as unfilled figures of one layer drawn with one pen, in one undo step.

#include "mware/contora_offsets.h"
#include "mware/prop_cad.h"

namespace mware {

class mware_basis;

struct selection_offsets {
    unsigned count = 1;          // outlines to make
    double first_distance = 0.2; // millimetres from the figures to the first outline
    double step = 0.2;           // millimetres from each outline to the next
    bool outward = true;
    bool corner_arc = false; // false: the arcs the offset puts at corners become sharp corners
};

// Outline i (from 1) at first_distance + (i - 1) * step, into the layer with the pen (-1 none).
// The outlines the engine made before a failure or a cancel are added all the same; the
// status says how the run ended (NothingToDo: nothing selected). The selection is emptied once
// the engine has run.
ContoraOffsetStatus MakeOffsetsByEngine(mware_basis& db, const selection_offsets& request,
                                        int board_handle, int layer_handle, int pen_index);

} // namespace mware
