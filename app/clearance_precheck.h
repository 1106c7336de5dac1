#pragma once

// The clearance pre-check of the isolation-contour command: before anything is converted, the
// source copper layers are searched for places narrower than the isolation tool (and wider
// than the clearance limit), the places are shown in the narrow-path result list, and the user
// decides whether the conversion goes on. What was found goes into the log
// "clearance_check.log".

#include <utility>
#include <vector>

class ClearanceCheck;

namespace mware {
class TClearanceSearchAhead;
}

// The (board, layer) pairs as the clearance search takes them.
std::vector<std::pair<int, int>>
ClearanceLayerPairs(const std::vector<std::pair<long, long>>& layers);

// Runs the main window's clearance check (ClearanceCheck::CheckContourClearance) on every (board,
// layer) pair with the clearance limit as the lower and the tool diameter as the upper bound
// (both mm). No place: true at once, nothing shown or written. Otherwise the places are listed
// (with the first pair's layer current), message 1017 asks whether to stop (Yes gives false,
// No true) and the log is written. The main window's current board and layer are put back and
// the view redrawn before it returns. `ahead`, the same search begun by the caller, is finished
// instead of searching.
bool ClearanceCheckBefore(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter,
                          mware::TClearanceSearchAhead* ahead);

// After the conversion: the places of the same search narrower than the tool, which it could
// not enter, counted and told (ClearanceCheck::ReportUnenteredGaps); their number. `ahead`, the
// same search begun before the conversion, is finished instead of searching again.
int ReportUnenteredGaps(ClearanceCheck& check, const std::vector<std::pair<long, long>>& layers,
                        double clearance_limit, double tool_diameter,
                        mware::TClearanceSearchAhead* ahead);
