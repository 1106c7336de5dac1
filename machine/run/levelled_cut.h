#pragma once

// A straight cut over a height map as a machine whose head keeps one level along each move
// cuts it: the cut split where it crosses the map's grid (and where a cell's twist bows the
// surface, mware/height_map_apply.h), then each piece in steps over which the surface rises or
// falls by at most kLevelledStepRise, each step cut at the surface's height under its middle.
// So the depth under the surface stays within half that rise of the chosen depth on a tilted
// plane, and within the bilinear error more on a curved blank.

#include "mware/height_map.h"

#include <vector>

namespace machine_run {

// How far the surface may rise or fall along one step of a levelled cut (mm).
inline constexpr double kLevelledStepRise = 0.005;

struct TLevelledStep {
    double x = 0, y = 0; // where the step ends
    double height = 0;   // the surface under the step's middle
};

// The steps from (x0, y0) to (x1, y1), the last ending at (x1, y1); the map must be fully
// measured (an incomplete one gives the cut as one step at the surface under its middle,
// NaN).
std::vector<TLevelledStep> LevelledCut(const mware::height_map& map, double x0, double y0,
                                       double x1, double y1);

} // namespace machine_run
