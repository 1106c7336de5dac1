#pragma once

// The isolation-contour command (action TransTransContora): the conditions
// asked in the contour dialog, the negative range's frame, the clear-type choice for earlier
// results, the copper of the etch layers through the engine pass by pass into the contour
// layers, and the completion that refreshes the window and keeps the tool numbers. Every end
// runs one clean-up: the action unchecked, the dialog deleted, the window enabled again.

#include "app/commands/conversions/conversion_command_frame.h"
#include "mware/clearance_search_ahead.h"
#include "mware/contour_settings.h"
#include "mware/contour_sources.h"
#include "mware/isolation_contour_run.h"

#include <memory>
#include <vector>

class IsolationContourCommand : private ConversionCommandFrame {
public:
    explicit IsolationContourCommand(const ConversionContext& services);

    // The whole run; returns when the command ends, by any end.
    void Run();

private:
    bool ShowDialog();
    bool NegativeRange();
    bool OutlineFrame();
    bool ReadDialogResults();
    void AskClearTypes();
    bool PrepareSources();
    bool PreCheck();
    void BeginGapSearch();
    bool ConvertSides();
    void Complete();

    mware::TContourSettings conditions_;
    mware::TIsolationContourJob job_;
    mware::TContourSides sides_;
    std::vector<int> tool_numbers_; // the ten tool indexes, entries 0-2 edited by the dialog
    double isolation_tool_diameter_ = 0.0;
    // The search of the gaps the tool cannot enter, begun before the sides are converted (their
    // copper stays as it is) and reported once they are; with the pre-check, that check's.
    std::unique_ptr<mware::TClearanceSearchAhead> gap_search_;
    bool clearance_check_ = false;
    bool lands_only_after_first_ = false;
};
