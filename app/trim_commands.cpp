// Cutting, trimming and extending lines and arcs: the figures are picked in the view (single
// edges of chains by element picks), the end that stays is shown by a rubber band, and each
// change is one undo step of the database's edge operation.

#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/sysutils.h"

#include "mware/undo_transaction.h"

namespace {

// The label of the cut points' cross marks.
constexpr const char* kCutMarkLabel = "2";

// The message that reports a refused cut (mware::cut_* codes 1 to 4); 0 for none.
int cut_message(int result) {
    switch (result) {
    case mware::cut_too_many_edges:
        return 1055;
    case mware::cut_no_such_edge:
        return 1056;
    case mware::cut_filled:
        return 1022;
    case mware::cut_failed:
        return 1057;
    default:
        return 0;
    }
}

} // namespace

// Shared steps --------------------------------------------------------------------------------

void TForm1::ShowEdgeChange() {
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    UpdateUndoRedoActions();
}

void TForm1::EndTrimCycle() {
    DrawSelections(3, true);
    DrawRubberBand();
    Interaction().rubberKind = 0;
    Interaction().rubberFirst = Interaction().rubberSecond = {0, 0};
}

bool TForm1::PickTrimAnchor(point2& anchor, bool& stop) {
    DrawSelections(3, true);
    if (!Interaction().PickObjects(MessageText(2021), 9)) {
        stop = TakeStopRequest();
        return false;
    }
    const point2 pick = Interaction().pickPoint;
    int kind = 0;
    double x = 0, y = 0, cx = 0, cy = 0;
    if (!CadBasis.GetFarEndOfSelected(pick.x(), pick.y(), kind, x, y, cx, cy)) {
        ShowTableMessage(1062);
        return false;
    }
    anchor = point2(x, y);
    if (kind == 0) {
        // A line keeps its end away from the pick.
        Interaction().rubberFirst = anchor;
        Interaction().rubberKind = 11;
    } else {
        // An arc keeps the end that the pick's side of the centre names, in its own sense.
        Interaction().arcDirection = kind == 1;
        Interaction().rubberFirst = point2(cx, cy);
        Interaction().rubberSecond = anchor;
        Interaction().rubberKind = 5;
    }
    return true;
}

// Cut --------------------------------------------------------------------------------------------

void TForm1::EditCutSegmentExecute(TObject*) {
    DrawSelections(3, true);
    TRunningGuard running(*Action("EditCutSegment"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        stop = CutSegmentCycle();
        DeleteAllCrossPoints();
    }
    DrawSelections(3, true);
}

bool TForm1::PickCutPoint(int message, point2& p) {
    double x = 0, y = 0;
    if (!PickPointByMessage(message, kCutMarkLabel, false, x, y))
        return false;
    // The point goes onto the picked edge, wherever it was clicked.
    double on_x = x, on_y = y;
    if (CadBasis.SnapToSelectedElement(0, x, y, -1, on_x, on_y, false)) {
        x = on_x;
        y = on_y;
    }
    p = point2(x, y);
    AddCrossPoint(kCutMarkLabel, x, y);
    return true;
}

bool TForm1::CutSegmentCycle() {
    DrawSelections(3, true);
    if (!Interaction().PickObjects(MessageText(2015), 9))
        return TakeStopRequest();
    const point2 pick = Interaction().pickPoint;
    point2 c1, c2;
    for (;;) {
        if (!PickCutPoint(2010, c1))
            return TakeStopRequest();
        if (PickCutPoint(2011, c2))
            break;
        if (TakeStopRequest())
            return true;
        DeleteCrossPointsByLabel(kCutMarkLabel);
    }
    mware::UndoTransaction undo_step(CadBasis);
    const int result =
        CadBasis.CutSegment(pick.x(), pick.y(), c1.x(), c1.y(), c2.x(), c2.y(), PropCad);
    undo_step.Commit();
    if (const int message = cut_message(result))
        ShowTableMessage(message);
    DeleteAllCrossPoints();
    Interaction().rubberKind = 0;
    ShowEdgeChange();
    return false;
}

// Trim -------------------------------------------------------------------------------------------

void TForm1::EditTrimCutExecute(TObject*) {
    TRunningGuard running(*Action("EditTrimCut"));
    if (!running)
        return;
    Interaction().trimPicking = true;
    for (bool stop = false; !stop;) {
        Interaction().markLabel = "1";
        stop = TrimCycle();
        EndTrimCycle();
    }
    Interaction().trimPicking = false;
}

bool TForm1::TrimCycle() {
    point2 kept;
    bool stop = false;
    if (!PickTrimAnchor(kept, stop))
        return stop;
    return TrimAtCuttingElement([this, kept](bool test, const point2& pick) {
        return test ? CadBasis.TrimToEdge(kept.x(), kept.y(), kept.x(), kept.y(), true, true,
                                          PropCad)
                    : CadBasis.TrimToEdge(kept.x(), kept.y(), pick.x(), pick.y(),
                                          Interaction().arcDirection, false, PropCad);
    });
}

bool TForm1::TrimAtCuttingElement(const std::function<bool(bool test, const point2& pick)>& trim) {
    for (;;) {
        if (!Interaction().PickObjects(MessageText(2022), 4))
            return TakeStopRequest();
        const point2 pick = Interaction().pickPoint;
        if (trim(true, pick)) {
            mware::UndoTransaction undo_step(CadBasis);
            trim(false, pick);
            undo_step.Commit();
            ShowEdgeChange();
            return false;
        }
        // An element the figures never meet is put back, and another is asked for.
        CadBasis.UnselectLastGeom();
        ForceRedraw();
    }
}

// Group trim ---------------------------------------------------------------------------------

void TForm1::EditGrpTrimCutExecute(TObject*) {
    TRunningGuard running(*Action("EditGrpTrimCut"));
    if (!running)
        return;
    // Started on a selection, the command trims it once and ends.
    const bool one_shot = !CadBasis.selected_geoms.empty();
    for (bool stop = false; !stop;) {
        if (TakeGroupObjects(one_shot, stop))
            stop = GroupTrimCycle() || one_shot;
        DrawSelections(3, true);
        Interaction().rubberFirst = {0, 0};
    }
    DrawSelections(3, true);
}

bool TForm1::GroupTrimCycle() {
    return TrimAtCuttingElement(
        [this](bool test, const point2&) { return CadBasis.GroupTrimToEdge(test, PropCad); });
}

// Extend -----------------------------------------------------------------------------------------

void TForm1::TrimExtendPointExecute(TObject*) {
    TRunningGuard running(*Action("TrimExtendPoint"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        stop = ExtendCycle();
        EndTrimCycle();
    }
}

bool TForm1::ExtendCycle() {
    point2 kept;
    bool stop = false;
    if (!PickTrimAnchor(kept, stop))
        return stop;
    double x = 0, y = 0;
    if (!PickPointByMessage(2023, Interaction().markLabel, false, x, y))
        return TakeStopRequest();
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.ExtendToPoint(kept.x(), kept.y(), x, y, Interaction().arcDirection, PropCad);
    undo_step.Commit();
    ShowEdgeChange();
    return false;
}
