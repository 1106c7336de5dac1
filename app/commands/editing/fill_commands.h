#pragma once

// The fill commands: a closed figure clicked inside (EditFillSub), or the grouped closed
// figures (EditFillsSub), filled as alternating loops in one undo step. The figures of
// machining, routing, drill and support boards take no fills.

#include <string>

#include "app/commands/editing/editing_steps.h"

class FillCommands : public EditingFamily {
public:
    explicit FillCommands(EditingSteps& steps) : EditingFamily(steps) {}

    void EditFillSubExecute();
    void EditFillsSubExecute();

private:
    // The fills' gap tolerance: CORRECT_DXF_PARAM_THRESHOLD of SystemDefine, else 0.05.
    double FillTolerance() const;
    void FillSelection(double tolerance);
    // A click inside a closed figure selects it: 0 found, 1 none there, 3 the pick ended.
    int PickClosedLoop(const std::string& prompt);
    bool SelectionHoldsFilled() const;

    // Set by the closed-figure pick when the figure found is filled already.
    bool already_filled_ = false;
};
