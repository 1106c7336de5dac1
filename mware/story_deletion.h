#pragma once

// Earlier results deleted from a layer by their story number before a conversion writes new
// ones: contours carry their pass number (above 0), hatching a negative story, the user's own
// drawing story 0.

#include "mware/prop_cad.h"

namespace mware {

class mware_basis;

// Kinds of the clear-type choice.
enum : int {
    clear_all = 0,
    clear_contours = 1, // story above 0
    clear_hatching = 2, // story below 0
    clear_drawn = 3,    // story 0
};

// Deletes the live patterns of the layer whose story matches the kind (any other kind: all of
// them), recorded for undo while a step is open; refills the snapshot. False when nothing
// matched or the handles name no layer.
bool DeletePatternsByStory(mware_basis& db, int board_handle, int layer_handle, TProp_Cad& props,
                           int kind);
// The same, refilling the database's own snapshot.
bool DeletePatternsByStory(mware_basis& db, int board_handle, int layer_handle, int kind);

} // namespace mware
