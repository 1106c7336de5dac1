#pragma once

// The clearance check of contour layers after the isolation conversion: the gaps between a
// lower and an upper bound on every layer listed, shown together in the result list (a click
// on a gap of another layer makes that layer current, alone on the view), then the question
// whether to stop, and the log "clearance_check.log" of what was found.

#include <utility>
#include <vector>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_result_display.h"
#include "app/commands/narrow_window_services.h"

class ClearanceCheck : public Command {
public:
    ClearanceCheck(const CommandContext& context, NarrowResultDisplay& display,
                   CommandEditing& editing, NarrowWindowServices& window)
        : context_(context), display_(display), editing_(editing), window_(window) {}

    // The gaps of every layer shown together, the question whether to stop (true: go on), the
    // log written. The current layer is given back and the view redrawn before it returns.
    bool CheckContourClearance(const std::vector<std::pair<int, int>>& layers, double& lower,
                               double& upper);

private:
    CommandContext context_;
    NarrowResultDisplay& display_;
    CommandEditing& editing_;
    NarrowWindowServices& window_;
};
