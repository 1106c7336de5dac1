#pragma once

// The library side of the clearance check that the isolation conversion runs on its contour
// layers: the narrow-path search over a list of layers, the results marked with their layer and
// converted to the display unit, and the text log "clearance_check.log" of what was found.

#include "Utils/narrow_infomation.h"
#include "mware/mware_basis.h"

#include <functional>
#include <list>
#include <string>
#include <utility>
#include <vector>

namespace mware {

// What the search found on the layers, layer after layer.
struct TClearanceResults {
    std::vector<cutils::TNarrowInfomation> records;
    // The extents (mm) of the last layer searched: min x, min y, max x, max y.
    double extents[4] = {0, 0, 0, 0};
    int layers_with_gaps = 0;
};

// The record's width, area and gap end points multiplied by ratio (display unit per mm).
void NarrowRecordToDisplay(cutils::TNarrowInfomation& record, double ratio);

// Searches each (board, layer) pair between the bounds (mm). Pairs with a zero handle, without
// extents or without gaps are passed over. Every record gets its layer's handles; its width,
// area and gap end points are multiplied by display_ratio (the display unit per millimetre).
void CollectClearanceResults(mware_basis& db, const std::vector<std::pair<int, int>>& layers,
                             double lower, double upper, double display_ratio,
                             TClearanceResults& out);

// The gaps a search found on one layer, appended to out: each marked with the layer's handles
// and converted by display_ratio; the layer counted among those with gaps.
void AddClearanceLayerResults(int board, int layer, std::list<cutils::TNarrowInfomation>& found,
                              double display_ratio, TClearanceResults& out);

// The number text of the log: the value in the current number format.
using clearance_number_format = std::function<std::string(double)>;

// The log's text: the header "GAP      / Placement(x, y) - (x, y)" and one line per record,
// "width   / ( ax , ay ) - ( bx , by )".
std::string ClearanceLogText(const std::vector<cutils::TNarrowInfomation>& records,
                             const clearance_number_format& format);

// Writes the log into the shared data folder, replacing an earlier one; false (and nothing
// changed) when it cannot be written.
bool WriteClearanceLog(const std::vector<cutils::TNarrowInfomation>& records,
                       const clearance_number_format& format);

} // namespace mware
