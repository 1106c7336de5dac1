#pragma once

// The passes of an isolation-contour run from the chosen tools: pass p mills with the p-th of
// the three chosen tool numbers (the third for every pass after it), offset by half the
// tool's diameter as the condition list gives it to three decimals. The contour dialog and
// the command-line conversion both plan their runs here.

#include "mware/contour_engine_phases.h"

#include <array>
#include <vector>

namespace mware {

// The three tool numbers a run chooses from (tool_index_00 .. 02 of the contour settings).
using TContourPassTools = std::array<int, 3>;

// The tool number of pass p (1 for the first).
int ContourPassTool(const TContourPassTools& tools, int pass);

struct TContourPassPlanning {
    TContourPassPlan plan;
    // The diameter that isolates the copper (the first real pass's tool, or the thinnest of
    // the first three passes'): the clearance check's limit.
    double isolation_tool_diameter = 0.0;
};

// The plan of `repeat` passes over the contour tool diameters (millimetres, by tool number);
// with pre_narrow the first pass only narrows (radius 0). Every pass tool must name an entry of
// `diameters` (the callers check it first, ContourPassTool giving the numbers).
TContourPassPlanning PlanContourPasses(const std::vector<double>& diameters,
                                       const TContourPassTools& tools, int repeat, bool pre_narrow,
                                       double overlap_percent);

} // namespace mware
