#pragma once

// The board outline command (action TransTransOutline): the conditions
// asked in the contour dialog's outline mode, the old routing lines kept or deleted, the drawn
// outline repaired, copied and offset through the engine into the routing layer (the outer
// line with the first tool, the cut-out lines with the second), holding gaps cut into every
// routing line, and the completion that refreshes the window and keeps the tool numbers.

#include "app/commands/conversions/conversion_command_frame.h"
#include "mware/board_outline_run.h"
#include "mware/outline_settings.h"

#include <vector>

class BoardOutlineCommand : private ConversionCommandFrame {
public:
    explicit BoardOutlineCommand(const ConversionContext& services);

    // The whole run; returns when the command ends, by any end.
    void Run();

private:
    bool ShowDialog();
    bool ReadDialogResults();
    void AskRoutingContent();
    bool PrepareSources();
    bool RunEntries();
    bool CutGaps();
    void Complete();

    mware::TOutlineSettings conditions_;
    std::vector<int> tool_numbers_; // the ten outline tool indexes; entries 0 and 1 in the dialog
    double pass_radius_[2] = {0.0, 0.0};
    bool make_gaps_ = false;
    bool reverse_clear_ = true;
    mware::TOutlineSources sources_;
};
