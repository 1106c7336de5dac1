#pragma once

// The property snapshot: what the user interface and the plug-ins know of the document's boards
// and layers. The database refills it after every change and writes changed entries back on
// request; changing an entry changes nothing in the model by itself.

#include "mware/prop_board.h"

#include <vector>

namespace mware {

struct TProp_Cad {
    // One entry per live board of the main model, in model order; each entry's layer list holds
    // one entry per live layer of that board, in model order.
    std::vector<Prop_Board> boards;
    int undo_position = -1; // -1 nothing to undo
    int redo_position = -1; // -1 nothing to redo
    // Two lists the plug-ins keep here; the database neither fills nor reads them.
    std::vector<int> list_a;
    std::vector<int> list_b;
};

} // namespace mware
