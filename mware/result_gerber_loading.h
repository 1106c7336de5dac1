#pragma once

// The result loader of the engine commands: a Gerber file the engine wrote read back into the
// CAM layer of its kind, each loop a pattern with the pass's pen and story number. Clear and
// dark loops are turned by the reverse flag so that a side's contours run one way; with the
// outer-only flag the clear-polarity blocks are dropped from the file first (its working copy,
// the same name with "Wk" appended, stays beside it).

#include "mware/artwork_loading.h"
#include "mware/prop_cad.h"

#include <string>

namespace mware {

class mware_basis;

// Target kinds: the layer the loops go to.
enum : int {
    result_cont_top = 0,    // layer kind 6 of the CAM board (board kind 1)
    result_cont_bottom = 1, // layer kind 7 of the CAM board
    result_routing = 2,     // layer kind 11 of the routing board (board kind 3)
};

struct TResultGerberLoad {
    std::string path;
    int pen_index = -1;   // -1: no pen and story 0
    double shift_x = 0.0; // taken off every coordinate
    double shift_y = 0.0;
    int target_kind = result_cont_top;
    // Story number of the new patterns; for the routing layer also the polarity selector
    // (0 dark loops only, 1 clear loops only, else both).
    int story = 0;
    bool reverse_clear = true; // clear loops reversed; else dark loops reversed
    bool outer_only = false;
};

enum class ResultLoadStatus {
    Added,
    Unreadable,    // message 1003 shown
    NotLoops,      // the file holds no loop, or a figure that is no chain: message 1003 shown
    NoTargetLayer, // message 1003 shown
    Cancelled,     // message 1003 shown
    NoWorkingCopy, // the outer-only copy could not be made: nothing shown
};

// The last layer of the target kind over every board, in snapshot order; false when none.
bool FindResultTargetLayer(const TProp_Cad& props, int target_kind, int& board_handle,
                           int& layer_handle);

// Drops the clear-polarity blocks from the file, keeping a working copy of the original with
// "Wk" appended; false when the copy could not be made (the file is then untouched).
bool RemoveClearPolarityBlocks(const std::string& path);

// Reads the file, simplifies every loop it keeps by the reduction settings read now
// (result_reduction.h) and adds them to the target layer (nothing is added unless every figure
// is a chain and the progress was not cancelled). The snapshot is refilled.
ResultLoadStatus LoadResultGerber(mware_basis& db, TProp_Cad& props, const TResultGerberLoad& load,
                                  const load_progress_callback& progress = nullptr);

} // namespace mware
