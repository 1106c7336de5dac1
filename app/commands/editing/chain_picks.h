#pragma once

// Chain picks: a click on one line or arc takes the whole chain of lines and arcs of its layer
// that meet end to end into the database's targets; the right-button menu finishes, steps back
// over the last chain or cancels. The offset, the hatchings and the plug-ins' picks use them.

#include <cstddef>
#include <string>
#include <vector>

#include "app/commands/editing/editing_steps.h"

class ChainPicks : public EditingFamily {
public:
    explicit ChainPicks(EditingSteps& steps) : EditingFamily(steps) {}

    // Further chains as targets (the offset's bounds): 0 finished (or a selection made before
    // taken at once), 2 every target stepped back, 3 cancelled. A chain lying wholly outside
    // the first target is refused.
    int PickSeriesTargets(const std::string& prompt);
    // Chains as targets without the bounds' rules: 0 finished (or a selection made before
    // taken at once), 2 every target stepped back (target mode only; otherwise the pick goes
    // on), 3 cancelled.
    int PickMultipleSeries(const std::string& prompt);
    // One chain into the selection, in place of what was selected: 0 a closed chain, 1 an open
    // one, 3 cancelled (or finished before a chain was picked). The step back takes the last
    // selected entry away and makes the answer of a finish 1.
    int PickSeries(const std::string& prompt);
    // The offset's sources: 5 a selection made before taken at once, 0 a closed chain found
    // (the pick ends with it), 4 finished without one, 3 cancelled.
    int PickOffsetSeries(const std::string& prompt);
    // The area hatching's bounds: a picked segment grows into its chain and the pick goes on;
    // a figure of more segments, or a rectangle's selection, is taken as it is and ends the
    // pick (4, also for a selection made before). 0 finished, 2 every target stepped back
    // (target mode only), 3 cancelled.
    int PickHatchAreaSeries(const std::string& prompt);

private:
    // The loop of the target picks: with `bounds` a closed figure is refused and so is a chain
    // wholly outside the first target; `emptied_ends` as for `TargetMenuChoice`.
    int PickChainsIntoTargets(const std::string& prompt, bool bounds, bool emptied_ends);
    // The selection appended to the targets (and shown there), the selection emptied; the
    // entries it added are counted for the step back.
    void SelectionToTargets(std::vector<int>& counts);
    // The chain through the one selected element traced from the picked point and appended
    // to the targets; a chain wholly outside the first target is refused with
    // `outside_first`. False when none was taken.
    bool PickedChainToTargets(std::vector<int>& counts, bool outside_first);
    // The selection cleared and the chain through the picked element selected, traced away
    // from the picked point's end; the database's answer (-1 refused, 0 nothing found, else
    // the elements selected) and whether the chain closes.
    int SelectPickedSeries(bool& closed);
    // The last selected entry leaves the selection and gets its layer colours back.
    void StepBackSelection();
    // The last chain counted leaves the targets; the view is drawn again.
    void StepBackChain(std::vector<int>& counts);
    // A menu choice of the target and hatching picks: the result it ends the pick with, -1
    // when the pick goes on (a step back that leaves targets, or with `emptied_ends` unset
    // also one that leaves none).
    int TargetMenuChoice(int choice, std::vector<int>& counts, bool emptied_ends);
    // Whether the entry's path is closed; whether it is one segment, a circle or one element.
    bool SelectedIsClosedPath(std::size_t index);
    bool SelectedIsSingleSegment();
    // The closed paths of the selection leave it.
    void UnselectClosedPaths();
};
