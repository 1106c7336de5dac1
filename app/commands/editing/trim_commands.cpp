#include "app/commands/editing/trim_commands.h"

#include "app/file_command_guards.h"
#include "app/view_interaction.h"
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

void TrimCommands::EndTrimCycle() {
    steps_.DrawSelections(3, true);
    steps_.ResetRubberBand();
}

bool TrimCommands::PickTrimAnchor(point2& anchor, bool& stop) {
    steps_.DrawSelections(3, true);
    if (!interaction_.PickObjects(steps_.Message(2021), 9)) {
        stop = steps_.TakeStopRequest();
        return false;
    }
    const point2 pick = interaction_.pickPoint;
    int kind = 0;
    double x = 0, y = 0, cx = 0, cy = 0;
    if (!db_.GetFarEndOfSelected(pick.x(), pick.y(), kind, x, y, cx, cy)) {
        steps_.Context().user.ShowTableMessage(1062);
        return false;
    }
    anchor = point2(x, y);
    if (kind == 0) {
        // A line keeps its end away from the pick.
        interaction_.rubberFirst = anchor;
        interaction_.rubberKind = 11;
    } else {
        // An arc keeps the end that the pick's side of the centre names, in its own sense.
        interaction_.arcDirection = kind == 1;
        interaction_.rubberFirst = point2(cx, cy);
        interaction_.rubberSecond = anchor;
        interaction_.rubberKind = 5;
    }
    return true;
}

// Cut --------------------------------------------------------------------------------------------

void TrimCommands::EditCutSegmentExecute() {
    steps_.DrawSelections(3, true);
    TRunningGuard running(steps_.Action("EditCutSegment"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        stop = CutSegmentCycle();
        steps_.Editing().DeleteAllCrossPoints();
    }
    steps_.DrawSelections(3, true);
}

bool TrimCommands::PickCutPoint(int message, point2& p) {
    double x = 0, y = 0;
    if (!steps_.PickPointByMessage(message, kCutMarkLabel, false, x, y))
        return false;
    // The point goes onto the picked edge, wherever it was clicked.
    double on_x = x, on_y = y;
    if (db_.SnapToSelectedElement(0, x, y, -1, on_x, on_y, false)) {
        x = on_x;
        y = on_y;
    }
    p = point2(x, y);
    steps_.View().AddCrossPoint(kCutMarkLabel, x, y);
    return true;
}

bool TrimCommands::CutSegmentCycle() {
    steps_.DrawSelections(3, true);
    if (!interaction_.PickObjects(steps_.Message(2015), 9))
        return steps_.TakeStopRequest();
    const point2 pick = interaction_.pickPoint;
    point2 c1, c2;
    for (;;) {
        if (!PickCutPoint(2010, c1))
            return steps_.TakeStopRequest();
        if (PickCutPoint(2011, c2))
            break;
        if (steps_.TakeStopRequest())
            return true;
        steps_.View().DeleteCrossPointsByLabel(kCutMarkLabel);
    }
    mware::UndoTransaction undo_step(db_);
    const int result = db_.CutSegment(pick.x(), pick.y(), c1.x(), c1.y(), c2.x(), c2.y());
    undo_step.Commit();
    if (const int message = cut_message(result))
        steps_.Context().user.ShowTableMessage(message);
    steps_.Editing().DeleteAllCrossPoints();
    interaction_.rubberKind = 0;
    steps_.ShowSavedChange();
    return false;
}

// Trim -------------------------------------------------------------------------------------------

void TrimCommands::EditTrimCutExecute() {
    TRunningGuard running(steps_.Action("EditTrimCut"));
    if (!running)
        return;
    interaction_.trimPicking = true;
    for (bool stop = false; !stop;) {
        interaction_.markLabel = "1";
        stop = TrimCycle();
        EndTrimCycle();
    }
    interaction_.trimPicking = false;
}

bool TrimCommands::TrimCycle() {
    point2 kept;
    bool stop = false;
    if (!PickTrimAnchor(kept, stop))
        return stop;
    return TrimAtCuttingElement([this, kept](bool test, const point2& pick) {
        return test ? db_.TrimToEdge(kept.x(), kept.y(), kept.x(), kept.y(), true, true)
                    : db_.TrimToEdge(kept.x(), kept.y(), pick.x(), pick.y(),
                                     interaction_.arcDirection, false);
    });
}

bool TrimCommands::TrimAtCuttingElement(
    const std::function<bool(bool test, const point2& pick)>& trim) {
    for (;;) {
        if (!interaction_.PickObjects(steps_.Message(2022), 4))
            return steps_.TakeStopRequest();
        const point2 pick = interaction_.pickPoint;
        if (trim(true, pick)) {
            mware::UndoTransaction undo_step(db_);
            trim(false, pick);
            undo_step.Commit();
            steps_.ShowSavedChange();
            return false;
        }
        // An element the figures never meet is put back, and another is asked for.
        db_.UnselectLastGeom();
        steps_.Context().view.RedrawView();
    }
}

// Group trim ---------------------------------------------------------------------------------

void TrimCommands::EditGrpTrimCutExecute() {
    TRunningGuard running(steps_.Action("EditGrpTrimCut"));
    if (!running)
        return;
    // Started on a selection, the command trims it once and ends.
    const bool one_shot = !db_.selected_geoms.empty();
    for (bool stop = false; !stop;) {
        if (steps_.TakeGroupObjects(one_shot, stop))
            stop = GroupTrimCycle() || one_shot;
        steps_.DrawSelections(3, true);
        interaction_.rubberFirst = {0, 0};
    }
    steps_.DrawSelections(3, true);
}

bool TrimCommands::GroupTrimCycle() {
    return TrimAtCuttingElement(
        [this](bool test, const point2&) { return db_.GroupTrimToEdge(test); });
}

// Extend -----------------------------------------------------------------------------------------

void TrimCommands::TrimExtendPointExecute() {
    TRunningGuard running(steps_.Action("TrimExtendPoint"));
    if (!running)
        return;
    for (bool stop = false; !stop;) {
        stop = ExtendCycle();
        EndTrimCycle();
    }
}

bool TrimCommands::ExtendCycle() {
    point2 kept;
    bool stop = false;
    if (!PickTrimAnchor(kept, stop))
        return stop;
    double x = 0, y = 0;
    if (!steps_.PickPointByMessage(2023, interaction_.markLabel, false, x, y))
        return steps_.TakeStopRequest();
    mware::UndoTransaction undo_step(db_);
    db_.ExtendToPoint(kept.x(), kept.y(), x, y, interaction_.arcDirection);
    undo_step.Commit();
    steps_.ShowSavedChange();
    return false;
}
