#pragma once

// The clearance check of contour layers after the isolation conversion: the gaps between a
// lower and an upper bound on every layer listed, shown together in the result list (a click
// on a gap of another layer makes that layer current, alone on the view), then the question
// whether to stop, and the log "clearance_check.log" of what was found; and after the
// conversion, the count of the gaps the isolation tool could not enter, shown on request.

#include <utility>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_result_display.h"
#include "app/commands/narrow_window_services.h"
#include "mware/clearance_check.h"
#include "mware/clearance_search_ahead.h"

class ClearanceCheck : public Command {
public:
    ClearanceCheck(const CommandContext& context, NarrowResultDisplay& display,
                   CommandEditing& editing, NarrowWindowServices& window)
        : context_(context), display_(display), editing_(editing), window_(window) {}

    // The gaps of every layer shown together, the question whether to stop (true: go on), the
    // log written. The current layer is given back and the view redrawn before it returns.
    // `ahead`, when it is the search of these layers and bounds, is finished instead.
    bool CheckContourClearance(const std::vector<std::pair<int, int>>& layers, double& lower,
                               double& upper, mware::TClearanceSearchAhead* ahead = nullptr);
    // After the isolation contours: the gaps of the copper layers narrower than the tool (and
    // wider than the lower bound), which the tool could not enter and so got no path, counted
    // and told; Yes to the message shows them in the result list. The number of gaps. `ahead`,
    // when it is the search of these layers and bounds, begun before the conversion, is
    // finished instead of searching again.
    int ReportUnenteredGaps(const std::vector<std::pair<int, int>>& layers, double lower,
                            double tool_diameter, mware::TClearanceSearchAhead* ahead = nullptr);

private:
    // The view state a check gives back at its end.
    struct ViewState {
        int board = 0;
        int layer = 0;
        int style = 0;
    };
    mware::TClearanceResults Collect(const std::vector<std::pair<int, int>>& layers, double lower,
                                     double upper, mware::TClearanceSearchAhead* ahead = nullptr);
    void ShowGaps(const std::vector<std::pair<int, int>>& layers, double upper,
                  const mware::TClearanceResults& found);
    void EndCheck();

    CommandContext context_;
    NarrowResultDisplay& display_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
    ViewState view_state_;
};
