#pragma once

// The corner commands: bevel and rounding. Two figures are picked near their corner, the
// distance or radius is typed in the numeric bar (and kept for the run's next corners), the
// candidate shapes are offered in the candidate list, and the chosen one replaces the two
// figures in one undo step.

#include "app/commands/editing/editing_steps.h"

class CornerCommands : public EditingFamily {
public:
    explicit CornerCommands(EditingSteps& steps) : EditingFamily(steps) {}

    void EditCornerBendExecute();
    void EditConerRExecute();

private:
    // Bevel and rounding share one run; `kind` is their candidate kind (0 bevel, 1 rounding).
    // Each cycle answers whether the run ends.
    void RunCornerCommand(TAction& action, int kind);
    bool CornerCycle(int kind, double& value);
    // The two figures of a corner (prompts 2013 and 2014) and their pick points.
    bool PickCornerFigures(point2& first, point2& second, bool& stop);
    // The corner's distance in the numeric bar while it is 0 (asked again for a value not
    // above 0); false on Cancel.
    bool AskCornerDistance(double& distance);
    // The corner's radius, asked while it is 0: a value not above 0 is asked again, a radius
    // without corners is asked again with the gap the database proposes as entry; false
    // (radius 0) on Cancel or when no corner can be made.
    bool AskCornerRadius(double& radius);
    // The candidates of the picked corner into the preview list; -1 when there are none.
    int MakeCornerCandidates(int kind, double value);
    // The candidate list; the chosen candidate replaces the figures in one undo step, a
    // cancelled choice clears the value.
    void ChooseCornerCandidate(int kind, double& value);

    // The pick points of the two figures of the corner being made.
    point2 corner_picks_[2];
};
