#pragma once

// The clearance pre-check of the isolation-contour command: before anything is converted, the
// source copper layers are searched for places narrower than the isolation tool (and wider
// than the clearance limit), the places are shown, and the user decides whether the conversion
// goes on. What was found goes into the log "clearance_check.log".

#include "Utils/narrow_infomation.h"

#include <string>
#include <utility>
#include <vector>

class TForm1;

// The places in the display unit, one line each ("width   / ( ax , ay ) - ( bx , by )") under
// the log's header, with the tool diameter: what the check shows while the narrow-path result
// dialog is not in the program (the main window's ShowClearancePlaces starts bound to it).
void ShowClearancePlacesAsText(TForm1& form, const std::vector<cutils::TNarrowInfomation>& places,
                               double tool_diameter_display);

// Searches every (board, layer) pair whose handles are not 0 and whose layer has extents
// between the clearance limit and the tool diameter (mm). No place: true at once, nothing shown
// or written. Otherwise the places are shown (with the first pair's layer current), message
// 1017 asks whether to stop (Yes gives false, No true) and the log is written. The main
// window's current board and layer are put back and the view redrawn before it returns.
bool ClearanceCheckBefore(TForm1& form, const std::vector<std::pair<long, long>>& layers,
                          double clearance_limit, double tool_diameter);
