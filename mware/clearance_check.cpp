/*
 * Runs the narrow-path search over a list of layers and gathers the gaps in display units, and
 * separately writes gap records as a text log. For each layer the extents come first, then the
 * search, then its records are marked and scaled before they are appended. The log formats the
 * numbers as given, without converting them.
 */
#include "mware/clearance_check.h"

#include "mware/narrow_path_search.h"
#include "platform/file_io.h"
#include "platform/folders.h"

#include <algorithm>
#include <iterator>
#include <list>

namespace mware {

// Scales in place, so each record may pass through only once per conversion: at ratio 0.5 a width
// of 0.2 becomes 0.1, and a second call would make it 0.05.
void NarrowRecordToDisplay(cutils::TNarrowInfomation& r, double ratio) {
    for (double* v :
         {&r.gap_width, &r.area_min_x, &r.area_min_y, &r.area_max_x, &r.area_max_y,
          &r.gap_segment[0].x, &r.gap_segment[0].y, &r.gap_segment[1].x, &r.gap_segment[1].y})
        *v *= ratio;
}

void CollectClearanceResults(mware_basis& db, const std::vector<std::pair<int, int>>& layers,
                             double lower, double upper, double display_ratio,
                             TClearanceResults& out) {
    for (auto [board, layer] : layers) {
        if (board == 0 || layer == 0)
            continue;
        double e[4] = {0, 0, 0, 0};
        if (!db.GetLayerExtents(e[0], e[1], e[2], e[3], board, layer, false))
            continue;
        // Stored before the search, so a layer without gaps leaves its extents too; they replace
        // the previous layer's and are not merged.
        std::copy(std::begin(e), std::end(e), std::begin(out.extents));
        std::list<cutils::TNarrowInfomation> found;
        if (FindNarrowPathEx_Calc(db, board, layer, lower, upper, found))
            AddClearanceLayerResults(board, layer, found, display_ratio, out);
    }
}

void AddClearanceLayerResults(int board, int layer, std::list<cutils::TNarrowInfomation>& found,
                              double display_ratio, TClearanceResults& out) {
    for (cutils::TNarrowInfomation& r : found) {
        r.board_handle = board;
        r.layer_handle = layer;
        NarrowRecordToDisplay(r, display_ratio);
        out.records.push_back(r);
    }
    // Counts the call, not the records, so callers come here only after a search reported gaps.
    ++out.layers_with_gaps;
}

std::string ClearanceLogText(const std::vector<cutils::TNarrowInfomation>& records,
                             const clearance_number_format& format) {
    std::string text = "GAP      / Placement(x, y) - (x, y)\n";
    for (const cutils::TNarrowInfomation& r : records)
        text += format(r.gap_width) + "   / ( " + format(r.gap_segment[0].x) + " , " +
                format(r.gap_segment[0].y) + " ) - ( " + format(r.gap_segment[1].x) + " , " +
                format(r.gap_segment[1].y) + " )\n";
    return text;
}

bool WriteClearanceLog(const std::vector<cutils::TNarrowInfomation>& records,
                       const clearance_number_format& format) {
    if (!platform::ensure_shared_data_folder())
        return false;
    // Filled by the writer but not passed on; the caller learns only whether the write succeeded.
    platform::write_failure failure;
    return platform::write_file_atomically(
        platform::join_path(platform::shared_data_folder(), "clearance_check.log"),
        ClearanceLogText(records, format), failure);
}

} // namespace mware
