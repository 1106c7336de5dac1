/*
 * Walks the contours of a layer as outer contours, with one set of pair marks and one result list
 * shared by the whole run, and keeps progress, cancel and counts around that walk.
 * FindNarrowPathLines loads the contours and passes them to SearchNarrowPathLines.
 */
#include "mware/narrow_line_search.h"

#include "mware/narrow_debug_level.h"
#include "mware/narrow_edge_pairs.h"
#include "mware/narrow_pass.h"
#include "mware/narrow_path_search.h"
#include "mware/display_units.h"

#include "platform/sysutils.h"
#include "platform/user_services.h"

namespace mware {

bool SearchNarrowPathLines(const TNarrowContours& layer, const TNarrowTool& tool,
                           std::vector<cutils::TutilsLine>& lines, int metric,
                           TNarrowLineStats* stats) {
    platform::UserServices& services = platform::user_services();
    TNarrowLineStats local;
    TNarrowLineStats& counted = stats != nullptr ? *stats : local;
    const std::size_t n = layer.size();
    counted.contours = n;
    const std::size_t before = lines.size();
    TNarrowProgress progress(services, narrow_debug_level() != kNarrowTraceLevel);
    progress.position(0, "Finding Narrow path for " +
                             FloatToStr(tool.diameter / display_unit_factor(metric)));
    TNarrowPairMarks marks(n);
    TNarrowLineResults results(lines);
    bool cancelled = false;
    for (std::size_t i = 0; i < n; ++i) {
        const int outer = static_cast<int>(i);
        // Partners start at a higher index, so two contours meet once, from the lower one; only a
        // region is also scanned against itself. With three contours and a region at 1, contour 1
        // is scanned against 1 and 2.
        const int first = layer.kinds[i] == kNarrowRegion ? outer : outer + 1;
        if (IsShortNarrowContour(layer, outer, tool))
            continue;
        if (progress.contour(i, n)) {
            cancelled = true;
            break;
        }
        ScanContourEdgePairs(layer, tool, marks, outer, first, results, counted.edge_pairs);
    }
    // Filled in after a cancel too, with the counts reached by then.
    counted.pairs_tested = marks.tested;
    counted.pairs_accepted = marks.accepted_pairs;
    counted.lines = lines.size() - before;
    return !cancelled;
}

bool FindNarrowPathLines(mware_basis& db, int& board_handle, int& layer_handle,
                         double& tool_diameter, double& tolerance,
                         std::vector<cutils::TutilsLine>& lines, int metric,
                         TNarrowLineStats* stats) {
    TNarrowProgressWindow window(platform::user_services(),
                                 narrow_debug_level() != kNarrowTraceLevel);
    TNarrowContours layer;
    // The search's result is dropped here, so the caller is not told of a cancel. When loading
    // fails, `stats` is left untouched.
    if (LoadNarrowContours(db, board_handle, layer_handle, layer))
        SearchNarrowPathLines(layer, {tool_diameter, tolerance}, lines, metric, stats);
    // Lines the caller passed in count as well.
    return lines.empty();
}

} // namespace mware
