#pragma once

// What the process model keeps between the calls of a machining run: the layer it was made
// for, the side and mode of the run, the elements the run has drawn (highlighted) so far, and
// the remaining-time bookkeeping of the tool being machined.

#include <vector>

namespace mware {

struct TProcessModelState {
    int board_handle = 0;
    int layer_handle = 0;
    bool solder_side = false;
    int mode = 0;
    // The object the drawn elements belong to, and per object index the elements drawn.
    int drawn_object = -1;
    std::vector<std::vector<int>> drawn;
    // The tool record last asked for, and the estimated seconds from its start to the end.
    int current_tool = -1;
    double remaining_seconds = 0;
};

} // namespace mware
