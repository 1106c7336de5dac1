// Chain picks: instead of clicking every line and arc of an outline, the user clicks one of
// them and the database traces the chain of lines and arcs of that layer meeting end to end
// through it. The chains picked are collected as the database's targets; the right-button menu
// finishes, steps back over the last chain or cancels, and Esc cancels. Each pick leaves its
// result in the targets and the selection empty, but the single chain pick, which leaves its
// one chain selected.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "app/view_selection_display.h"
#include "platform/vcl/application.h"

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

void TForm1::ShowTargets() {
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas})
        view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, 0, true);
    OffscreenCanvas.Flush();
    ShowViewChanges();
}

void TForm1::SelectionToTargets(std::vector<int>& counts) {
    counts.push_back(static_cast<int>(CadBasis.selected_geoms.size()));
    CadBasis.CopySelectedToTarget();
    DrawSelections(3, false);
    CadBasis.MarkTargetGeoms();
    ShowTargets();
}

int TForm1::SelectPickedSeries(bool& closed) {
    TWaitCursor wait;
    DrawSelections(3, false);
    double x = Interaction().pickPoint.x(), y = Interaction().pickPoint.y();
    bool filled = false;
    return CadBasis.SelectSeriesByHandle(Interaction().elementBoard, Interaction().elementLayer,
                                         Interaction().elementPattern, Interaction().elementIndex,
                                         false, x, y, closed, filled);
}

bool TForm1::PickedChainToTargets(std::vector<int>& counts, bool outside_first) {
    // The picked element (the one selected) gives way to its chain.
    CadBasis.GetSelectedHandles(0, Interaction().elementBoard, Interaction().elementLayer,
                                Interaction().elementPattern, Interaction().elementIndex);
    bool closed = false;
    const int found = SelectPickedSeries(closed);
    const bool taken = found > 0 && !CadBasis.selected_geoms.empty() &&
                       !(outside_first && CadBasis.TargetRelation(0) == kOutsideFirstTarget);
    if (taken)
        SelectionToTargets(counts);
    else
        DrawSelections(3, false);
    return taken;
}

void TForm1::StepBackSelection() {
    if (CadBasis.selected_geoms.empty())
        return;
    // The entry goes back to its layer colours on the view.
    CadBasis.unselected_geoms.push_back(CadBasis.selected_geoms.back());
    CadBasis.UnselectLastGeom();
    DrawUnSelectedOnBoth();
    Interaction().EnableStepBack(!CadBasis.selected_geoms.empty());
}

void TForm1::StepBackChain(std::vector<int>& counts) {
    if (counts.empty())
        return;
    for (int k = 0; k < counts.back() && !CadBasis.target_geoms.empty(); ++k)
        CadBasis.UnselectLastTarget();
    counts.pop_back();
    RepaintDocument();
}

int TForm1::TargetMenuChoice(int choice, std::vector<int>& counts, bool emptied_ends) {
    switch (choice) {
    case kFinish:
        CadBasis.MarkTargetGeoms();
        return 0;
    case kStepBack:
        StepBackChain(counts);
        if (!CadBasis.target_geoms.empty())
            return -1;
        Interaction().EnableStepBack(false);
        return emptied_ends ? 2 : -1;
    default:
        return 3;
    }
}

bool TForm1::SelectedIsClosedPath(std::size_t index) {
    std::vector<cutils::TGeomStructure1> paths;
    return CadBasis.GetSelectedPaths(index, false, paths, false) && paths.front().third.closed;
}

bool TForm1::SelectedIsSingleSegment() {
    std::vector<cutils::TGeomStructure1> paths;
    if (CadBasis.selected_geoms.size() != 1 || !CadBasis.GetSelectedPaths(0, false, paths, false))
        return false;
    const std::vector<cutils::TutilsVertex>& points = paths.front().third.vertices;
    return points.size() == 2 || (points.size() == 1 && points.front().arc) ||
           CadBasis.selected_geoms.front().element_index != -1;
}

void TForm1::UnselectClosedPaths() {
    for (std::size_t i = CadBasis.selected_geoms.size(); i-- > 0;) {
        if (!SelectedIsClosedPath(i))
            continue;
        CadBasis.unselected_geoms.push_back(CadBasis.selected_geoms[i]);
        CadBasis.RemoveSelectedAt(i);
    }
    DrawUnSelectedOnBoth();
}

// The picks --------------------------------------------------------------------------------------

int TForm1::PickChainsIntoTargets(const std::string& prompt, bool bounds, bool emptied_ends) {
    if (!CadBasis.selected_geoms.empty()) {
        EnableMoveDelete(false);
        std::vector<int> unused;
        SelectionToTargets(unused);
        return 0;
    }
    Interaction().BeginChainPick(prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kCancel}},
                                 kCancel);
    // The targets there were count one each for the step back.
    std::vector<int> counts(CadBasis.target_geoms.size(), 1);
    Interaction().EnableStepBack(!counts.empty());
    int result = -1;
    while (result < 0) {
        const int choice = Interaction().WaitChainPick(1);
        if (choice != kPicked) {
            result = TargetMenuChoice(choice, counts, emptied_ends);
        } else if (CadBasis.selected_geoms.size() == 1) {
            // A bound is an open chain: a closed figure clicked is given back.
            if (bounds && SelectedIsClosedPath(0))
                DrawSelections(3, false);
            else if (PickedChainToTargets(counts, bounds))
                Interaction().EnableStepBack(true);
        }
    }
    Interaction().EndChainPick();
    return result;
}

int TForm1::PickSeriesTargets(const std::string& prompt) {
    return PickChainsIntoTargets(prompt, true, true);
}

int TForm1::PickMultipleSeries(const std::string& prompt) {
    return PickChainsIntoTargets(prompt, false, Interaction().targetMode);
}

int TForm1::PickSeries(const std::string& prompt) {
    // A selection made before stays until the chain picked takes its place; the step back
    // takes from it.
    Interaction().BeginChainPick(
        prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kFourItemCancel}}, kFourItemCancel);
    Interaction().EnableStepBack(!CadBasis.selected_geoms.empty());
    // Finished before a chain was picked: none was taken.
    int result = 3;
    for (bool ended = false; !ended;) {
        switch (Interaction().WaitChainPick(1)) {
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
                DrawSelections(3, false);
                break;
            }
            DrawSelections(0, false);
            result = closed ? 0 : 1;
            ended = true;
        }
        }
    }
    Interaction().EndChainPick();
    return result;
}

int TForm1::PickOffsetSeries(const std::string& prompt) {
    // A selection made before the command is what the user means to offset.
    if (!CadBasis.selected_geoms.empty()) {
        EnableMoveDelete(false);
        std::vector<int> unused;
        SelectionToTargets(unused);
        return 5;
    }
    Interaction().BeginChainPick(
        prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kFourItemCancel}}, kFourItemCancel);
    Interaction().EnableStepBack(false);
    std::vector<int> counts;
    bool found = false, closed = false;
    int result = -1;
    for (int state = 4; result < 0; state = 1) {
        switch (Interaction().WaitChainPick(state)) {
        case kFinish:
            result = closed ? 0 : 4;
            continue;
        case kStepBack:
            StepBackChain(counts);
            if (counts.empty()) {
                // The next pick searches a chain again.
                Interaction().EnableStepBack(false);
                found = false;
            }
            continue;
        case kFourItemCancel:
            result = 3;
            continue;
        default:
            break;
        }
        if (!found && CadBasis.selected_geoms.size() == 1) {
            if (SelectedIsClosedPath(0)) {
                DrawSelections(3, false);
                continue;
            }
            double x = Interaction().pickPoint.x(), y = Interaction().pickPoint.y();
            TWaitCursor wait;
            if (CadBasis.ExtendSelectionToSeries(x, y, closed) == -1) {
                closed = false;
                DrawSelections(3, false);
            } else {
                found = true;
                Interaction().EnableStepBack(true);
            }
        }
        if (CadBasis.selected_geoms.size() > 1)
            UnselectClosedPaths();
        if (!CadBasis.selected_geoms.empty()) {
            SelectionToTargets(counts);
            if (closed)
                result = 0;
        }
    }
    Interaction().EndChainPick();
    return result;
}

int TForm1::PickHatchAreaSeries(const std::string& prompt) {
    std::vector<int> counts;
    if (!CadBasis.selected_geoms.empty()) {
        // One segment selected before grows into its chain; anything else is taken as it is.
        if (SelectedIsSingleSegment()) {
            if (PickedChainToTargets(counts, false))
                return 4;
        } else {
            SelectionToTargets(counts);
            return 4;
        }
    }
    Interaction().BeginChainPick(prompt, {{3000, kFinish}, {3005, kStepBack}, {3003, kCancel}},
                                 kCancel);
    Interaction().EnableStepBack(!CadBasis.target_geoms.empty());
    int result = -1;
    for (int state = 4; result < 0; state = 1) {
        const int choice = Interaction().WaitChainPick(state);
        if (choice != kPicked) {
            result = TargetMenuChoice(choice, counts, Interaction().targetMode);
        } else if (CadBasis.selected_geoms.size() == 1 && SelectedIsClosedPath(0)) {
            DrawSelections(3, false);
        } else if (SelectedIsSingleSegment()) {
            if (PickedChainToTargets(counts, false))
                Interaction().EnableStepBack(true);
        } else if (!CadBasis.selected_geoms.empty()) {
            // A figure of more segments, or a rectangle's selection, as it is.
            SelectionToTargets(counts);
            result = 4;
        }
    }
    Interaction().EndChainPick();
    return result;
}
