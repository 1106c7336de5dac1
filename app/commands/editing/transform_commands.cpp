/*
 * Gathers points and typed values for changes to the selection, then hands them to the database as
 * one undo step. The group commands differ only in the cycle they give to the shared loop; a cycle
 * returns true to end the command and false to go on. Cycles collect all input before opening the
 * transaction, so giving up midway leaves the figures alone. The rubber band's kind and anchor are
 * shared state in the interaction object: they are set after one point is picked so that the next
 * pick can show them.
 */
#include "app/commands/editing/transform_commands.h"

#include <cmath>
#include <functional>

#include "Utils/utils_math.h"
#include "app/file_command_guards.h"
#include "app/view_interaction.h"
#include "mware/teardrop_scaling.h"
#include "mware/undo_transaction.h"
#include "platform/sysutils.h"

namespace {

constexpr int kKeepPens = -1;

// A typed repeat count: the value truncated toward zero.
int repeat_count(double typed) {
    // The negated test also catches a value that is not a number, and the limit keeps the cast
    // within int. So 2.9 gives 2, -0.5 gives 0 and 5e9 gives 0; callers treat a count of zero or
    // less as no change.
    if (!(std::fabs(typed) < 1e9))
        return 0;
    return static_cast<int>(typed);
}

} // namespace

// Move ------------------------------------------------------------------------------------------

void TransformCommands::EditMoveExecute() {
    TRunningGuard running(steps_.Action("EditMove"));
    if (!running)
        return;
    for (bool done = false; !done;) {
        double bx = 0, by = 0;
        if (!steps_.PickPointByMessage(2001, "1", false, bx, by)) {
            if (steps_.TakeStopRequest())
                break;
            // A failed pick without a stop request clears the crosses and asks for the base point
            // again.
            steps_.Editing().DeleteAllCrossPoints();
            continue;
        }
        interaction_.rubberKind = 12;
        interaction_.rubberFirst = point2(bx, by);
        steps_.View().StartSelectionPreview(interaction_.rubberFirst);
        double tx = 0, ty = 0;
        if (steps_.PickPointByMessage(2002, "1", false, tx, ty)) {
            mware::UndoTransaction undo_step(db_);
            db_.MoveSelection(0, 0, bx, by, tx, ty, kKeepPens, true, 1, false);
            undo_step.Commit();
            done = true;
        } else {
            // Without a stop request the loop starts over at the base point, as the old one is
            // cleared below.
            done = steps_.TakeStopRequest();
        }
        steps_.Editing().DeleteAllCrossPoints();
        // Has to come before the kind and anchor are reset, while the band's values are still in
        // place.
        steps_.Editing().DrawRubberBand();
        db_.ClearPreviewGeoms();
        interaction_.rubberKind = 0;
        interaction_.rubberFirst = {0, 0};
    }
    interaction_.pickPending = false;
    steps_.ShowSavedChange();
}

void TransformCommands::EditGMoveExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGMove"), [this] { return GroupMoveCycle(false); });
}

void TransformCommands::EditGCopyExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGCopy"), [this] { return GroupMoveCycle(true); });
}

bool TransformCommands::GroupMoveCycle(bool copy) {
    double bx = 0, by = 0;
    if (!steps_.PickPointByMessage(2001, "1", !copy, bx, by)) {
        steps_.DrawSelections(3, true);
        return steps_.TakeStopRequest();
    }
    interaction_.rubberFirst = point2(bx, by);
    interaction_.rubberKind = 12;
    steps_.View().StartSelectionPreview(interaction_.rubberFirst);
    double tx = 0, ty = 0;
    const bool picked = steps_.PickPointByMessage(2002, "1", false, tx, ty);
    steps_.View().EndNumericEntry();
    if (!picked)
        return steps_.TakeStopRequest();
    double typed = 1;
    // A move skips the question and counts as one. For a copy, cancelling the question leaves the
    // figures unchanged and the command goes on.
    const bool counted = !copy || steps_.AskNumericValue("Form14TitleBarNumRepeat", "1", 1, typed);
    const int count = copy ? repeat_count(typed) : 1;
    if (counted && count > 0) {
        steps_.View().BackUpGroupChange(count, false);
        mware::UndoTransaction undo_step(db_);
        // The shift is the target minus the base: from (2,1) to (5,1) it is 3 in x. The count
        // tells how often a copy is repeated.
        db_.MoveSelection(0, 0, bx, by, tx, ty, kKeepPens, !copy, count, false);
        undo_step.Commit();
        steps_.ShowChange();
    }
    return false;
}

// Rotate ----------------------------------------------------------------------------------------

void TransformCommands::EditGRotateMoveExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGRotateMove"),
                          [this] { return GroupRotateCycle(false); });
}

void TransformCommands::EditGRotateCopyExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGRotateCopy"),
                          [this] { return GroupRotateCycle(true); });
}

// The three points of a rotation: 0 picked, 1 ask again from the objects, 2 end the command.
int TransformCommands::PickRotationPoints(point2& centre, point2& first, point2& second) {
    // A failed pick goes back one stage instead of dropping everything: failing at the second
    // point keeps the centre and asks for the first point again. Only a failure at the centre
    // returns 1.
    enum Stage { kCentre, kFirst, kSecond, kDone } stage = kCentre;
    double x = 0, y = 0;
    while (stage != kDone) {
        switch (stage) {
        case kCentre:
            if (!steps_.PickPointByMessage(2007, "1", true, x, y))
                return steps_.TakeStopRequest() ? 2 : 1;
            centre = point2(x, y);
            interaction_.rubberFirst = centre;
            interaction_.rubberKind = 1;
            stage = kFirst;
            break;
        case kFirst:
            if (!steps_.PickPointByMessage(2001, "1", false, x, y)) {
                if (steps_.TakeStopRequest())
                    return 2;
                steps_.Editing().DrawRubberBand();
                interaction_.rubberKind = 0;
                // A first point equal to the centre gives no direction to measure an angle from,
                // so the stage stays and the point is asked for again.
                stage = kCentre;
            } else if (x != centre.x() || y != centre.y()) {
                first = point2(x, y);
                interaction_.rubberSecond = first;
                interaction_.rubberKind = 13;
                steps_.View().StartSelectionPreview(centre);
                stage = kSecond;
            }
            break;
        case kSecond:
            if (!steps_.PickPointByMessage(2002, "1", false, x, y)) {
                if (steps_.TakeStopRequest())
                    return 2;
                // Undoes what the first point set up: the preview goes and the band returns to the
                // kind used with the centre alone.
                steps_.Editing().DrawRubberBand();
                db_.ClearPreviewGeoms();
                interaction_.rubberKind = 1;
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
    steps_.View().EndNumericEntry();
    return 0;
}

bool TransformCommands::GroupRotateCycle(bool copy) {
    point2 centre, first, second;
    const int picked = PickRotationPoints(centre, first, second);
    if (picked != 0) {
        steps_.DrawSelections(3, true);
        // Only code 2 ends the command; code 1 lets the group loop start a new cycle.
        return picked == 2;
    }
    double angle = 0;
    cutils::calc_vector_angle(centre.x(), centre.y(), first.x(), first.y(), second.x(), second.y(),
                              angle);
    double typed = 0;
    int count = 1;
    // The picked angle is merely the suggestion, shown in degrees; the rotation uses the typed
    // value. A picked angle of pi/2 is offered as 90, and 90 is turned back into pi/2 for the
    // database.
    bool ok = steps_.AskNumericValue("Form14TitleBarAngle",
                                     FloatToStr(angle * (1 / cutils::kPi) * 180), 1, typed);
    // The repeat count is asked for only after the angle was accepted, and only when copying; a
    // move keeps the count of 1.
    if (ok && copy) {
        double repeats = 1;
        ok = steps_.AskNumericValue("Form14TitleBarNumRepeat", "1", 1, repeats);
        count = repeat_count(repeats);
    }
    // A typed count of 0.5 is truncated to 0 and leaves the selection unchanged.
    if (ok && count > 0) {
        steps_.View().BackUpGroupChange(count, false);
        mware::UndoTransaction undo_step(db_);
        db_.RotateSelection(centre.x(), centre.y(), typed * cutils::kPi * (1.0 / 180), !copy,
                            count);
        undo_step.Commit();
        steps_.ShowChange();
    }
    steps_.DrawSelections(3, true);
    return false;
}

// Mirror ----------------------------------------------------------------------------------------

void TransformCommands::EditGMirrorMoveExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGMirrorMove"),
                          [this] { return GroupMirrorCycle(true); });
}

void TransformCommands::EditGMirrorCopyExecute() {
    steps_.RunGroupCycles(steps_.Action("EditGMirrorCopy"),
                          [this] { return GroupMirrorCycle(false); });
}

bool TransformCommands::SelectedEndPoints(point2& a, point2& b) {
    mware::mware_basis::object_list paths;
    if (!db_.GetSelectedPathPairs(0, false, paths, false) || paths.empty())
        return false;
    const auto& vertices = paths.front().second.vertices;
    // An axis needs two vertices. Those in between are ignored: a path (0,0), (5,5), (10,0) gives
    // the axis from (0,0) to (10,0).
    if (vertices.size() < 2)
        return false;
    a = point2(vertices.front().x, vertices.front().y);
    b = point2(vertices.back().x, vertices.back().y);
    return true;
}

bool TransformCommands::PickMirrorAxis(point2& a, point2& b) {
    // A picked figure is tried first. When the pick fails, or the figure has no two end points,
    // the axis is asked for as two points instead.
    if (interaction_.PickObjects(steps_.Message(2026), 5)) {
        const bool axis = SelectedEndPoints(a, b);
        steps_.DrawSelections(3, false);
        if (axis)
            return true;
    }
    for (;;) {
        double x = 0, y = 0;
        steps_.View().ClearPointEntered();
        if (!steps_.PickPointByMessage(2051, "1", true, x, y)) {
            steps_.View().ClearStopRequest();
            steps_.Editing().DeleteAllCrossPoints();
            return false;
        }
        a = point2(x, y);
        interaction_.rubberFirst = a;
        interaction_.rubberKind = 1;
        const bool second = steps_.PickPointByMessage(2052, "1", false, x, y);
        // The clean-up runs whether or not the second point was given. Without it the loop returns
        // to the first point, so only a failed first pick gives up the axis.
        steps_.View().ClearStopRequest();
        steps_.Editing().DeleteAllCrossPoints();
        steps_.Editing().DrawRubberBand();
        interaction_.rubberKind = 0;
        interaction_.rubberFirst = {0, 0};
        if (second) {
            b = point2(x, y);
            return true;
        }
    }
}

// The flag means move here, the reverse of the copy flag taken by the move and rotate cycles.
bool TransformCommands::GroupMirrorCycle(bool move) {
    // The group is set aside as targets, because picking the axis uses the selection itself; the
    // mirroring below then works on the targets, not on the axis figure.
    db_.MoveSelectedToTarget();
    point2 a, b;
    bool stop = false;
    if (PickMirrorAxis(a, b)) {
        steps_.View().BackUpGroupChange(1, true);
        mware::UndoTransaction undo_step(db_);
        db_.MirrorTargets(a.x(), a.y(), b.x(), b.y(), move);
        undo_step.Commit();
        steps_.Editing().UpdateUndoRedoActions();
        steps_.Context().view.RedrawView();
    } else {
        stop = steps_.TakeStopRequest();
    }
    steps_.DrawSelections(3, true);
    return stop;
}

// Scale -----------------------------------------------------------------------------------------

void TransformCommands::EditSmallBigExecute() {
    steps_.RunGroupCycles(steps_.Action("EditSmallBig"), [this] { return ScaleCycle(); });
}

bool TransformCommands::ScaleCycle() {
    double ratio = 0;
    // The ratio comes before the base point, so a cancelled entry ends the cycle before anything
    // is picked.
    if (!steps_.AskNumericValue("Form14TitleBarRatio", "", 1, ratio)) {
        steps_.DrawSelections(3, true);
        return steps_.TakeStopRequest();
    }
    double bx = 0, by = 0;
    const bool picked = steps_.PickPointByMessage(2001, "1", false, bx, by);
    steps_.View().EndNumericEntry();
    if (!picked)
        return steps_.TakeStopRequest();
    mware::mware_basis::object_list paths, scaled;
    db_.GetSelectedPathPairs(0, true, paths, false);
    // The scaled paths are built in a separate list before the originals are deleted.
    mware::ScaleSelectedPaths(paths, bx, by, ratio, scaled);
    steps_.DrawSelections(4, true);
    // Deleting and adding share one transaction, so a single undo removes the scaled paths and
    // brings the originals back.
    mware::UndoTransaction undo_step(db_);
    db_.DeleteSelectedGeoms();
    db_.AddPathsToTheirLayers(scaled);
    undo_step.Commit();
    steps_.DrawSelections(5, true);
    steps_.ShowChange();
    return false;
}
