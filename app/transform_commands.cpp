// Move, copy, rotate, mirror and scale of the selected figures: the reference points are picked
// in the view with a rubber band from the last one, angles, repeat counts and ratios are typed
// in the numeric bar, and each change is one undo step of the database's transformation.

#include <cmath>
#include <functional>

#include "Utils/utils_math.h"
#include "app/file_command_guards.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "mware/teardrop_scaling.h"
#include "mware/undo_transaction.h"
#include "platform/sysutils.h"

namespace {

constexpr int kKeepPens = -1;

// A typed repeat count: the value truncated toward zero.
int repeat_count(double typed) {
    // The negated test also catches NaN, for which every comparison is false, and keeps the cast
    // below within the range of int. Examples: 2.9 gives 2, 0.5 gives 0 and -3 gives -3; the
    // callers act only on counts above 0.
    if (!(std::fabs(typed) < 1e9))
        return 0;
    return static_cast<int>(typed);
}

} // namespace

// Shared steps ------------------------------------------------------------------------------------

bool TForm1::PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                                double& y) {
    // The label stays set after the pick, while the marking flag is switched off again on success
    // and failure alike, so that a later pick leaves no marks unless it asks for them. Callers use
    // x and y only when the result is true.
    Interaction().markLabel = label;
    Interaction().markPickedPoints = mark;
    const bool picked = Interaction().PickPoint(MessageText(message), x, y);
    Interaction().markPickedPoints = false;
    return picked;
}

// Reading the request also clears it, so a second call for the same request returns false. Ask
// once per refused pick and pass the answer on.
bool TForm1::TakeStopRequest() {
    const bool stop = StopRequest;
    StopRequest = false;
    return stop;
}

void TForm1::ShowChange() {
    UpdateUndoRedoActions();
    ForceRedraw();
    TreeViewRedraw();
}

// Runs after each cycle, whether it changed something or was refused. The band is drawn while its
// kind and points are still set, so keep that call ahead of the resets.
void TForm1::EndPointCycle() {
    DrawRubberBand();
    Interaction().rubberKind = 0;
    Interaction().rubberFirst = Interaction().rubberSecond = {0, 0};
    CadBasis.cross_marks.clear();
    CadBasis.ClearPreviewGeoms();
    ForceRedraw();
}

// Runs once, after the last cycle, and saves the backup then rather than after each change.
void TForm1::LeaveGroupCommand() {
    DrawRubberBand();
    Interaction().rubberKind = 0;
    DrawSelections(3, true);
    CadBasis.cross_marks.clear();
    CadBasis.SetRubberBandPoints(0, 0, 0, 0, 0, 0);
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
}

// The objects of one cycle: false when the command is to end.
bool TForm1::TakeGroupObjects(bool one_shot, bool& stop) {
    // A request left from an earlier step must not end the command at this pick.
    StopRequest = false;
    if (Interaction().PickObjectsWithFilter())
        return true;
    // On a refusal, stop tells the loop whether to end or ask for objects again; on success it is
    // left untouched. A one-shot command ends here even without a stop request.
    stop = TakeStopRequest() || one_shot;
    DrawSelections(3, true);
    return false;
}

// The frame of the group commands: take objects, run the cycle, tidy up, repeat. A cycle returns
// true to end the command and false to go on with new objects.
void TForm1::RunGroupCycles(TAction& action, const std::function<bool()>& cycle) {
    TRunningGuard running(action);
    if (!running)
        return;
    // Started on a selection, the command works on it once and ends.
    const bool one_shot = !CadBasis.selected_geoms.empty();
    // When no objects were taken, the continue goes straight to the loop test, which reads the
    // stop that TakeGroupObjects has just set.
    for (bool stop = false; !stop;) {
        if (!TakeGroupObjects(one_shot, stop))
            continue;
        // The cycle stands first in the condition: with one_shot in front, the short circuit would
        // skip the work of a command started on a selection.
        stop = cycle() || one_shot;
        EndPointCycle();
    }
    LeaveGroupCommand();
}

// Move ------------------------------------------------------------------------------------------

void TForm1::EditMoveExecute(TObject*) {
    // Unlike the group commands, this one has its own loop and ends after the first completed
    // move.
    TRunningGuard running(*Action("EditMove"));
    if (!running)
        return;
    for (bool done = false; !done;) {
        double bx = 0, by = 0;
        // Without a stop request a refused base point only clears the marks and is asked for
        // again.
        if (!PickPointByMessage(2001, "1", false, bx, by)) {
            if (TakeStopRequest())
                break;
            DeleteAllCrossPoints();
            continue;
        }
        Interaction().rubberKind = 12;
        Interaction().rubberFirst = point2(bx, by);
        StartSelectionPreview(Interaction().rubberFirst);
        double tx = 0, ty = 0;
        if (PickPointByMessage(2002, "1", false, tx, ty)) {
            mware::UndoTransaction undo_step(CadBasis);
            CadBasis.MoveSelection(0, 0, bx, by, tx, ty, kKeepPens, true, 1, false, PropCad);
            undo_step.Commit();
            done = true;
        } else {
            // A refused target without a stop request leads back to the base point, after the same
            // tidying as a finished move.
            done = TakeStopRequest();
        }
        DeleteAllCrossPoints();
        DrawRubberBand();
        CadBasis.ClearPreviewGeoms();
        Interaction().rubberKind = 0;
        Interaction().rubberFirst = {0, 0};
    }
    Interaction().pickPending = false;
    ForceRedraw();
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    UpdateUndoRedoActions();
}

void TForm1::EditGMoveExecute(TObject*) {
    RunGroupCycles(*Action("EditGMove"), [this] { return GroupMoveCycle(false); });
}

void TForm1::EditGCopyExecute(TObject*) {
    RunGroupCycles(*Action("EditGCopy"), [this] { return GroupMoveCycle(true); });
}

bool TForm1::GroupMoveCycle(bool copy) {
    double bx = 0, by = 0;
    // Only a move marks its base point; a copy leaves the picked point unmarked.
    if (!PickPointByMessage(2001, "1", !copy, bx, by)) {
        DrawSelections(3, true);
        return TakeStopRequest();
    }
    Interaction().rubberFirst = point2(bx, by);
    Interaction().rubberKind = 12;
    StartSelectionPreview(Interaction().rubberFirst);
    double tx = 0, ty = 0;
    // The result is kept in a variable so that numeric entry is switched off before either outcome
    // is handled.
    const bool picked = PickPointByMessage(2002, "1", false, tx, ty);
    NumericEntryMode = false;
    if (!picked)
        return TakeStopRequest();
    double typed = 1;
    // A move skips the question through the short circuit and keeps a count of 1. For a copy, a
    // typed 3.7 makes 3 copies, while 0 or a refused entry changes nothing.
    const bool counted = !copy || AskNumericValue("Form14TitleBarNumRepeat", "1", 1, typed);
    const int count = copy ? repeat_count(typed) : 1;
    if (counted && count > 0) {
        // The backup call gets the repeat count and comes before the undo step opens and the
        // figures change.
        DataSaveToBackUp(count);
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.MoveSelection(0, 0, bx, by, tx, ty, kKeepPens, !copy, count, false, PropCad);
        undo_step.Commit();
        ShowChange();
    }
    return false;
}

// Rotate ----------------------------------------------------------------------------------------

void TForm1::EditGRotateMoveExecute(TObject*) {
    RunGroupCycles(*Action("EditGRotateMove"), [this] { return GroupRotateCycle(false); });
}

void TForm1::EditGRotateCopyExecute(TObject*) {
    RunGroupCycles(*Action("EditGRotateCopy"), [this] { return GroupRotateCycle(true); });
}

// The three points of a rotation: 0 picked, 1 ask again from the objects, 2 end the command.
int TForm1::PickRotationPoints(point2& centre, point2& first, point2& second) {
    // Each stage asks for one point, and a refusal goes back one stage: from the second point to
    // the first, from the first to the centre. A refused centre leaves with 1, and a stop request
    // at any stage with 2.
    enum Stage { kCentre, kFirst, kSecond, kDone } stage = kCentre;
    double x = 0, y = 0;
    while (stage != kDone) {
        switch (stage) {
        case kCentre:
            if (!PickPointByMessage(2007, "1", true, x, y))
                return TakeStopRequest() ? 2 : 1;
            centre = point2(x, y);
            Interaction().rubberFirst = centre;
            Interaction().rubberKind = 1;
            stage = kFirst;
            break;
        case kFirst:
            if (!PickPointByMessage(2001, "1", false, x, y)) {
                if (TakeStopRequest())
                    return 2;
                DrawRubberBand();
                Interaction().rubberKind = 0;
                stage = kCentre;
            } else if (x != centre.x() || y != centre.y()) {
                // A first point equal to the centre matches neither branch, so the stage stays and
                // the point is asked for again: without an arm there is no angle to measure.
                first = point2(x, y);
                Interaction().rubberSecond = first;
                Interaction().rubberKind = 13;
                StartSelectionPreview(centre);
                stage = kSecond;
            }
            break;
        case kSecond:
            if (!PickPointByMessage(2002, "1", false, x, y)) {
                if (TakeStopRequest())
                    return 2;
                DrawRubberBand();
                CadBasis.ClearPreviewGeoms();
                // The centre is still in rubberFirst, so restoring the kind is enough to ask for
                // the first point again.
                Interaction().rubberKind = 1;
                stage = kFirst;
            } else {
                second = point2(x, y);
                stage = kDone;
            }
            break;
        default:
            break;
        }
    }
    NumericEntryMode = false;
    return 0;
}

bool TForm1::GroupRotateCycle(bool copy) {
    point2 centre, first, second;
    const int picked = PickRotationPoints(centre, first, second);
    // Both 1 and 2 drop the selection, but only 2 ends the command by itself; after 1 the frame
    // asks for new objects unless it is one-shot.
    if (picked != 0) {
        DrawSelections(3, true);
        return picked == 2;
    }
    double angle = 0;
    cutils::calc_vector_angle(centre.x(), centre.y(), first.x(), first.y(), second.x(), second.y(),
                              angle);
    double typed = 0;
    int count = 1;
    // The picked angle is only the proposal, converted from radians to degrees: pi/2 is offered as
    // 90. What counts is the typed value, which is turned back into radians for the rotation.
    bool ok = AskNumericValue("Form14TitleBarAngle", FloatToStr(angle * (1 / cutils::kPi) * 180), 1,
                              typed);
    if (ok && copy) {
        double repeats = 1;
        ok = AskNumericValue("Form14TitleBarNumRepeat", "1", 1, repeats);
        // This runs after a refused entry too, but then ok is false and the count is not used.
        count = repeat_count(repeats);
    }
    if (ok && count > 0) {
        DataSaveToBackUp(count);
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.RotateSelection(centre.x(), centre.y(), typed * cutils::kPi * (1.0 / 180), !copy,
                                 count, PropCad);
        undo_step.Commit();
        ShowChange();
    }
    DrawSelections(3, true);
    return false;
}

// Mirror ----------------------------------------------------------------------------------------

void TForm1::EditGMirrorMoveExecute(TObject*) {
    // The flag here means move, the reverse of the copy flag of the move and rotate cycles.
    RunGroupCycles(*Action("EditGMirrorMove"), [this] { return GroupMirrorCycle(true); });
}

void TForm1::EditGMirrorCopyExecute(TObject*) {
    RunGroupCycles(*Action("EditGMirrorCopy"), [this] { return GroupMirrorCycle(false); });
}

bool TForm1::SelectedEndPoints(point2& a, point2& b) {
    mware::mware_basis::object_list paths;
    if (!CadBasis.GetSelectedPathPairs(0, false, paths, false) || paths.empty())
        return false;
    // Only the first selected path counts, and only its ends: vertices (0,0), (5,3), (10,0) give
    // the line from (0,0) to (10,0).
    const auto& vertices = paths.front().second.vertices;
    if (vertices.size() < 2)
        return false;
    a = point2(vertices.front().x, vertices.front().y);
    b = point2(vertices.back().x, vertices.back().y);
    return true;
}

// The axis is either a picked figure's end-to-end line or, when that pick is refused or yields no
// two vertices, two points picked in the view.
bool TForm1::PickMirrorAxis(point2& a, point2& b) {
    if (Interaction().PickObjects(MessageText(2026), 5)) {
        const bool axis = SelectedEndPoints(a, b);
        DrawSelections(3, false);
        if (axis)
            return true;
    }
    for (;;) {
        double x = 0, y = 0;
        PointEntered = false;
        if (!PickPointByMessage(2051, "1", true, x, y)) {
            StopRequest = false;
            DeleteAllCrossPoints();
            return false;
        }
        a = point2(x, y);
        Interaction().rubberFirst = a;
        Interaction().rubberKind = 1;
        // A refused second point starts the pair over; only a refused first point gives up the
        // axis.
        const bool second = PickPointByMessage(2052, "1", false, x, y);
        StopRequest = false;
        DeleteAllCrossPoints();
        DrawRubberBand();
        Interaction().rubberKind = 0;
        Interaction().rubberFirst = {0, 0};
        if (second) {
            b = point2(x, y);
            return true;
        }
    }
}

bool TForm1::GroupMirrorCycle(bool move) {
    // The figures become targets before the axis is asked for, because picking an axis figure uses
    // the selection itself.
    CadBasis.MoveSelectedToTarget();
    point2 a, b;
    bool stop = false;
    if (PickMirrorAxis(a, b)) {
        DataSaveToBackUp(1, true);
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.MirrorTargets(a.x(), a.y(), b.x(), b.y(), move, PropCad);
        undo_step.Commit();
        UpdateUndoRedoActions();
        ForceRedraw();
    } else {
        stop = TakeStopRequest();
    }
    DrawSelections(3, true);
    return stop;
}

// Scale -----------------------------------------------------------------------------------------

void TForm1::EditSmallBigExecute(TObject*) {
    RunGroupCycles(*Action("EditSmallBig"), [this] { return ScaleCycle(); });
}

bool TForm1::ScaleCycle() {
    double ratio = 0;
    if (!AskNumericValue("Form14TitleBarRatio", "", 1, ratio)) {
        DrawSelections(3, true);
        return TakeStopRequest();
    }
    double bx = 0, by = 0;
    const bool picked = PickPointByMessage(2001, "1", false, bx, by);
    NumericEntryMode = false;
    if (!picked)
        return TakeStopRequest();
    mware::mware_basis::object_list paths, scaled;
    // The paths are fetched and scaled into a second list before the originals are deleted.
    CadBasis.GetSelectedPathPairs(0, true, paths, false);
    mware::ScaleSelectedPaths(paths, bx, by, ratio, scaled);
    DrawSelections(4, true);
    mware::UndoTransaction undo_step(CadBasis);
    // Deleting and adding share one undo step, so a single undo brings the originals back.
    CadBasis.DeleteSelectedGeoms(PropCad);
    CadBasis.AddPathsToTheirLayers(scaled, PropCad);
    undo_step.Commit();
    DrawSelections(5, true);
    ShowChange();
    return false;
}
