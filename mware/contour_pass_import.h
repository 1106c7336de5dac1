#pragma once

// The import of one pass of an isolation-contour side: the negative range's frame paths first,
// then the loops of the engine's result file into the side's contour layer with the pass's
// tool as pen and the pass number as story, then the removal of the short arc loops of that
// layer that cut through the side's copper (round pads the engine drew across a track).

#include "mware/prop_cad.h"

#include "usrcl/io/utils_geom.h"

#include <string>
#include <utility>
#include <vector>

namespace mware {

class mware_basis;

struct TContourLayerHandles {
    int board_handle = 0;
    int layer_handle = 0;
    bool found = false;
};

// The contour layers: the last layer of kind 6 and of kind 7, boards and layers in order.
void FindContourLayers(const TProp_Cad& props, TContourLayerHandles& top,
                       TContourLayerHandles& bottom);

struct TContourPassResult {
    std::string path;             // the pass's result file
    int side_code = 1;            // 1 top, 2 bottom
    std::pair<long, long> source; // the side's copper layer
    std::pair<double, double> shift;
    int tool_number = -1;
    int pass_number = 1;
    double offset_sign = 1.0;
    bool outer_only = false;
};

struct TContourPassImportSummary {
    bool loaded = false; // the result loader added the loops
    int frame_paths = 0; // frame paths added
    int removed_short_loops = 0;
};

// The reverse-clear-vectors flag of a side: clear loops are reversed on the top side, dark
// loops on the bottom side; negative data the other way round.
bool ContourReverseClear(int side_code, double offset_sign);

// Imports the pass. The frame's paths take the pass number as story (kept in the frame).
TContourPassImportSummary ImportContourPass(mware_basis& db, TProp_Cad& props,
                                            const TContourPassResult& pass,
                                            std::vector<cutils::TutilsPath>& frame);

} // namespace mware
