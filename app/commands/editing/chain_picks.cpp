// Chain picks: instead of clicking every line and arc of an outline, the user clicks one of
// them and the database traces the chain of lines and arcs of that layer meeting end to end
// through it. The chains picked are collected as the database's targets; the right-button menu
// finishes, steps back over the last chain or cancels, and Esc cancels. Each pick leaves its
// result in the targets and the selection empty, but the single chain pick, which leaves its
// one chain selected.

#include "app/commands/editing/chain_picks.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"

namespace {

// The menu choices of the target and hatching picks, in menu order.
constexpr int kFinish = 0;
constexpr int kStepBack = ViewInteraction::kChainStepBack;
constexpr int kCancel = 2;
// The menus of the offset sources and of the single chain have one more item, hidden, before
// their cancel, whose choice is 2.
constexpr int kFourItemCancel = 3;

// The relation of a chain lying wholly outside the first target.
constexpr int kOutsideFirstTarget = 2;

// An element or rectangle was picked, no menu item chosen.
constexpr int kPicked = ViewInteraction::kChainPicked;

} // namespace

// Targets ----------------------------------------------------------------------------------------

void ChainPicks::SelectionToTargets(std::vector<int>& counts) {
    counts.push_back(static_cast<int>(db_.selected_geoms.size()));
    db_.CopySelectedToTarget();
    steps_.DrawSelections(3, false);
    db_.MarkTargetGeoms();
    steps_.View().ShowTargets();
}

int ChainPicks::SelectPickedSeries(bool& closed) {
    TWaitCursor wait;
    steps_.DrawSelections(3, false);
    double x = interaction_.pickPoint.x(), y = interaction_.pickPoint.y();
    bool filled = false;
    return db_.SelectSeriesByHandle(interaction_.elementBoard, interaction_.elementLayer,
                                    interaction_.elementPattern, interaction_.elementIndex, false,
                                    x, y, closed, filled);
}

bool ChainPicks::PickedChainToTargets(std::vector<int>& counts, bool outside_first) {
    // The picked element (the one selected) gives way to its chain.
    db_.GetSelectedHandles(0, interaction_.elementBoard, interaction_.elementLayer,
                           interaction_.elementPattern, interaction_.elementIndex);
    bool closed = false;
    const int found = SelectPickedSeries(closed);
    const bool taken = found > 0 && !db_.selected_geoms.empty() &&
                       !(outside_first && db_.TargetRelation(0) == kOutsideFirstTarget);
    if (taken)
        SelectionToTargets(counts);
    else
        steps_.DrawSelections(3, false);
    return taken;
}

void ChainPicks::StepBackSelection() {
    if (db_.selected_geoms.empty())
        return;
    // The entry goes back to its layer colours on the view.
    db_.unselected_geoms.push_back(db_.selected_geoms.back());
    db_.UnselectLastGeom();
    steps_.View().DrawUnSelectedOnBoth();
    interaction_.EnableStepBack(!db_.selected_geoms.empty());
}

void ChainPicks::StepBackChain(std::vector<int>& counts) {
    if (counts.empty())
        return;
    for (int k = 0; k < counts.back() && !db_.target_geoms.empty(); ++k)
        db_.UnselectLastTarget();
    counts.pop_back();
    steps_.View().RepaintDocument();
}

int ChainPicks::TargetMenuChoice(int choice, std::vector<int>& counts, bool emptied_ends) {
    switch (choice) {
    case kFinish:
        db_.MarkTargetGeoms();
        return 0;
    case kStepBack:
        StepBackChain(counts);
        if (!db_.target_geoms.empty())
            return -1;
        interaction_.EnableStepBack(false);
        return emptied_ends ? 2 : -1;
    default:
        return 3;
    }
}

bool ChainPicks::SelectedIsClosedPath(std::size_t index) {
    std::vector<cutils::TGeomStructure1> paths;
    return db_.GetSelectedPaths(index, false, paths, false) && paths.front().third.closed;
}

bool ChainPicks::SelectedIsSingleSegment() {
    std::vector<cutils::TGeomStructure1> paths;
    if (db_.selected_geoms.size() != 1 || !db_.GetSelectedPaths(0, false, paths, false))
        return false;
    const std::vector<cutils::TutilsVertex>& points = paths.front().third.vertices;
    return points.size() == 2 || (points.size() == 1 && points.front().arc) ||
           db_.selected_geoms.front().element_index != -1;
}

void ChainPicks::UnselectClosedPaths() {
    for (std::size_t i = db_.selected_geoms.size(); i-- > 0;) {
        if (!SelectedIsClosedPath(i))
            continue;
        db_.unselected_geoms.push_back(db_.selected_geoms[i]);
        db_.RemoveSelectedAt(i);
    }
    steps_.View().DrawUnSelectedOnBoth();
}

// The picks --------------------------------------------------------------------------------------

int ChainPicks::PickChainsIntoTargets(const std::string& prompt, bool bounds, bool emptied_ends) {
    if (!db_.selected_geoms.empty()) {
        steps_.Editing().EnableMoveDelete(false);
        std::vector<int> unused;
        SelectionToTargets(unused);
        return 0;
    }
    interaction_.BeginChainPick(prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kCancel}},
                                kCancel);
    // The targets there were count one each for the step back.
    std::vector<int> counts(db_.target_geoms.size(), 1);
    interaction_.EnableStepBack(!counts.empty());
    int result = -1;
    while (result < 0) {
        const int choice = interaction_.WaitChainPick(1);
        if (choice != kPicked) {
            result = TargetMenuChoice(choice, counts, emptied_ends);
        } else if (db_.selected_geoms.size() == 1) {
            // A bound is an open chain: a closed figure clicked is given back.
            if (bounds && SelectedIsClosedPath(0))
                steps_.DrawSelections(3, false);
            else if (PickedChainToTargets(counts, bounds))
                interaction_.EnableStepBack(true);
        }
    }
    interaction_.EndChainPick();
    return result;
}

int ChainPicks::PickSeriesTargets(const std::string& prompt) {
    return PickChainsIntoTargets(prompt, true, true);
}

int ChainPicks::PickMultipleSeries(const std::string& prompt) {
    return PickChainsIntoTargets(prompt, false, interaction_.targetMode);
}

int ChainPicks::PickSeries(const std::string& prompt) {
    // A selection made before stays until the chain picked takes its place; the step back
    // takes from it.
    interaction_.BeginChainPick(
        prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kFourItemCancel}}, kFourItemCancel);
    interaction_.EnableStepBack(!db_.selected_geoms.empty());
    // Finished before a chain was picked: none was taken.
    int result = 3;
    for (bool ended = false; !ended;) {
        switch (interaction_.WaitChainPick(1)) {
        case kFinish:
            ended = true;
            break;
        case kStepBack:
            StepBackSelection();
            result = 1;
            break;
        case kFourItemCancel:
            result = 3;
            ended = true;
            break;
        default: {
            bool closed = false;
            // An element that starts no chain is given back and the pick goes on.
            if (SelectPickedSeries(closed) <= 0) {
                steps_.DrawSelections(3, false);
                break;
            }
            steps_.DrawSelections(0, false);
            result = closed ? 0 : 1;
            ended = true;
        }
        }
    }
    interaction_.EndChainPick();
    return result;
}

int ChainPicks::PickOffsetSeries(const std::string& prompt) {
    // A selection made before the command is what the user means to offset.
    if (!db_.selected_geoms.empty()) {
        steps_.Editing().EnableMoveDelete(false);
        std::vector<int> unused;
        SelectionToTargets(unused);
        return 5;
    }
    interaction_.BeginChainPick(
        prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kFourItemCancel}}, kFourItemCancel);
    interaction_.EnableStepBack(false);
    std::vector<int> counts;
    bool found = false, closed = false;
    int result = -1;
    for (int state = 4; result < 0; state = 1) {
        switch (interaction_.WaitChainPick(state)) {
        case kFinish:
            result = closed ? 0 : 4;
            continue;
        case kStepBack:
            StepBackChain(counts);
            if (counts.empty()) {
                // The next pick searches a chain again.
                interaction_.EnableStepBack(false);
                found = false;
            }
            continue;
        case kFourItemCancel:
            result = 3;
            continue;
        default:
            break;
        }
        if (!found && db_.selected_geoms.size() == 1) {
            if (SelectedIsClosedPath(0)) {
                steps_.DrawSelections(3, false);
                continue;
            }
            double x = interaction_.pickPoint.x(), y = interaction_.pickPoint.y();
            TWaitCursor wait;
            if (db_.ExtendSelectionToSeries(x, y, closed) == -1) {
                closed = false;
                steps_.DrawSelections(3, false);
            } else {
                found = true;
                interaction_.EnableStepBack(true);
            }
        }
        if (db_.selected_geoms.size() > 1)
            UnselectClosedPaths();
        if (!db_.selected_geoms.empty()) {
            SelectionToTargets(counts);
            if (closed)
                result = 0;
        }
    }
    interaction_.EndChainPick();
    return result;
}

int ChainPicks::PickHatchAreaSeries(const std::string& prompt) {
    std::vector<int> counts;
    if (!db_.selected_geoms.empty()) {
        // One segment selected before grows into its chain; anything else is taken as it is.
        if (SelectedIsSingleSegment()) {
            if (PickedChainToTargets(counts, false))
                return 4;
        } else {
            SelectionToTargets(counts);
            return 4;
        }
    }
    interaction_.BeginChainPick(prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kCancel}},
                                kCancel);
    interaction_.EnableStepBack(!db_.target_geoms.empty());
    int result = -1;
    for (int state = 4; result < 0; state = 1) {
        const int choice = interaction_.WaitChainPick(state);
        if (choice != kPicked) {
            result = TargetMenuChoice(choice, counts, interaction_.targetMode);
        } else if (db_.selected_geoms.size() == 1 && SelectedIsClosedPath(0)) {
            steps_.DrawSelections(3, false);
        } else if (SelectedIsSingleSegment()) {
            if (PickedChainToTargets(counts, false))
                interaction_.EnableStepBack(true);
        } else if (!db_.selected_geoms.empty()) {
            // A figure of more segments, or a rectangle's selection, as it is.
            SelectionToTargets(counts);
            result = 4;
        }
    }
    interaction_.EndChainPick();
    return result;
}
