// The mouse on the CAD view: presses, movements and releases turned into the points and objects
// the running command waits for, drag rectangles, drags of the selection, the cross-hair and the
// wheel.

#include <algorithm>
#include <cmath>

#include "app/view_interaction.h"
#include "app/view_move_previews.h"
#include "app/view_overlays.h"

namespace {

// The drag of the selection starts once the pointer is this far (pixels) from the press.
constexpr double kMoveDragDistance = 20.0;
// A release this far left of or above the last movement counts as a click in the selection
// states.
constexpr int kClickBackDistance = 10;

// Sorts the corners on each axis by itself, so a drag in any direction gives a proper rectangle:
// (50, 40) and (20, 90) become {20, 40, 50, 90}.
TRect ordered_rect(const TPoint& a, const TPoint& b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool same_pixel(const TPoint& a, const TPoint& b) {
    return a.X == b.X && a.Y == b.Y;
}

} // namespace

// Closes the hint when the pointer reaches a new pixel. State 3 falls back to idle only while a
// hint is up, and that test comes before HideHint; a state 3 without a hint keeps waiting.
void ViewInteraction::DismissHint() {
    if (hintShown && inputState == 3)
        inputState = 0;
    if (hintShown)
        HideHint();
    hintModal = false;
}

// Press ------------------------------------------------------------------------------------------

void ViewInteraction::MouseDown(TMouseButton button, int x, int y) {
    // Recorded for every button and before any return, because MouseMove compares the pointer with
    // pressPixel whichever button went down.
    lastButton = button;
    pressPixel = {x, y};
    // During a candidate wait the press is used up here: left or right ends the wait, middle
    // leaves it running, and no pick or drag starts from it.
    if (candidateWait) {
        if (button != mbMiddle)
            EndCandidateWait();
        return;
    }
    if (button != mbLeft)
        return;
    pickPoint = host_.View().ViewportToWindow(x, y);
    // Only a left press moves this corner, so a right or middle press during a drag changes
    // pressPixel but not the anchor of the rectangle.
    pressPixelForRect = {x, y};
    pickTolerance = PickToleranceAt(x, y);
    switch (inputState) {
    case 1:
        // A refused pick leaves leftDown false. MouseUp then returns early, inputState stays 1 and
        // the command goes on waiting for a better press.
        leftDown = PressInPickWait();
        break;
    case 3:
        leftDown = true;
        break;
    case 4:
    case 5:
    case 6:
        // The rectangle is only armed here. TrackDrag makes it active at the first tracked
        // movement, so a press and release on one pixel remains a click.
        rectArmed = true;
        rubberFirst = pickPoint;
        dragRect = {x, y, x, y};
        pressTracking = true;
        leftDown = true;
        break;
    case 0:
        PressWhileIdle(x, y);
        break;
    default:
        break;
    }
}

// A press in the idle state prepares one of two drags: on a selected object the move of the
// selection, elsewhere the selection rectangle. In a machine mode a press on the selection arms
// neither, and its release ends as a plain click.
void ViewInteraction::PressWhileIdle(int x, int y) {
    if (!db_.selected_geoms.empty()) {
        if (SelectedObjectAt(pickPoint)) {
            moveDragArmed = !host_.InMachineMode();
        } else {
            rectArmed = true;
            dragRect = {x, y, x, y};
        }
    } else {
        rectArmed = true;
        rubberFirst = pickPoint;
        dragRect = {x, y, x, y};
    }
    dragOriginPixel = {x, y};
    pressTracking = true;
    leftDown = true;
}

bool ViewInteraction::PressInPickWait() {
    // The object kinds each pick kind hands to the object pick; -1 accepts the press at once.
    static constexpr int kObjectKinds[] = {-1, 0, 2, -1, 1, 3, 4, 1};
    // Kinds 3, 8, 11 and 12 leave the highlighted selection as it is.
    const bool restore = pickKind == 0 || pickKind == 1 || pickKind == 2 || pickKind == 4 ||
                         pickKind == 5 || pickKind == 6 || pickKind == 7 || pickKind == 9;
    if (restore)
        RestoreHighlightedSelection();
    // An existing selection answers kind 7 without a pick. With an empty selection it goes on to
    // the object pick below, with object kind 1.
    if (pickKind == 7 && !db_.selected_geoms.empty())
        return true;
    // Kind 5, for example, hands 3 to PickObjectAt. Kind 3 has -1 in the table and so goes on to
    // the snap below; kind 0 is kept out by the range test.
    if (pickKind >= 1 && pickKind <= 7 && kObjectKinds[pickKind] >= 0)
        return PickObjectAt(pickPoint.x(), pickPoint.y(), kObjectKinds[pickKind], pickTolerance);
    // Points are the snapped ones: by the snap box's mode (kind 0), or points of objects only
    // (kind 3).
    if (pickKind == 0 || pickKind == 3) {
        // The old cross points go before the snap is tried, so they are gone even when no snap
        // point is found.
        if (pickKind == 0)
            host_.DeleteAllCrossPoints();
        double x = pickPoint.x(), y = pickPoint.y();
        // When no point is found, pickPoint keeps the unsnapped position and the false result
        // keeps the wait open.
        if (!ChooseSnapPoint(pickPoint.x(), pickPoint.y(), x, y, pickKind == 0, pickTolerance))
            return false;
        pickPoint = point2(x, y);
        return true;
    }
    // Element picks name the element.
    if (pickKind == 8 || pickKind == 9 || pickKind == 11 || pickKind == 12)
        return PickElementAt(pickPoint.x(), pickPoint.y(), elementBoard, elementLayer,
                             elementPattern, elementIndex, pickKind == 8 ? 1 : pickKind,
                             pickTolerance);
    // A kind without a branch above, such as 10, takes the pointer's position as pressed.
    return true;
}

// The flag lets the redraw happen once per highlight. ReleaseWhileIdle clears the same flag after
// its own redraw, so whichever comes first settles it.
void ViewInteraction::RestoreHighlightedSelection() {
    if (!highlightToRestore)
        return;
    host_.DrawSelections(3, true);
    highlightToRestore = false;
}

// Compares board, layer and pattern but not the element, so a press on any part of a pattern
// counts as on the selection, even if the entry names a single edge.
bool ViewInteraction::SelectedObjectAt(const point2& p) {
    int board = 0, layer = 0, pattern = 0, element = -1, pen = -1;
    if (!db_.GetObjectUnderMouse(p.x(), p.y(), board, layer, pattern, element, pen))
        return false;
    for (const auto& entry : db_.selected_geoms)
        if (entry.board_handle == board && entry.layer_handle == layer &&
            entry.pattern_handle == pattern)
            return true;
    return false;
}

// Movement ---------------------------------------------------------------------------------------

void ViewInteraction::MouseMove(int x, int y) {
    Usrvcl::TAPCadBox& view = host_.View();
    // Movements outside the view are dropped whole, so pointerPixel keeps the last position
    // inside. A rectangle dragged past the border therefore ends at that position.
    if (x < 0 || y < 0 || x > view.Width() || y > view.Height())
        return;
    host_.RestoreStatusBar();
    doubleClicked = false;
    // Must be worked out before pointerPixel is updated below. Repeated movements on one pixel
    // then neither close the hint nor restart the hover rest.
    const bool new_pixel = !same_pixel(TPoint{x, y}, pointerPixel);
    if (new_pixel)
        DismissHint();
    if (cursorType == -3 && !crossHairSuppressed)
        TrackCrossHair(x, y);
    host_.ShowCoordinates(view.ViewportToWindow(x, y));
    if (new_pixel)
        host_.PointerMovedForHover();
    pointerPixel = {x, y};
    // Without a real change of position no band or drag is tracked, so a movement reported on the
    // pressed pixel does not turn a click into a rectangle.
    if (same_pixel(pointerPixel, pressPixel) || same_pixel(pointerPixel, previousPixel)) {
        previousPixel = pointerPixel;
        host_.ShowViewChanges();
        return;
    }
    if (rubberKind != 0)
        host_.TrackRubberBand(pointerPixel);
    // In these states a movement never feeds a drag. Clearing rubberSkipErase makes the next band
    // take the previous one away.
    if (inputState == 1 || inputState == 3) {
        rubberSkipErase = 0;
        previousPixel = pointerPixel;
        host_.ShowViewChanges();
        return;
    }
    if (pressTracking)
        TrackDrag();
    previousPixel = pointerPixel;
    host_.ShowViewChanges();
}

// Draws a shown cross-hair again at previousPixel before the new one at x, y. MouseMove must
// therefore call this before it moves previousPixel on.
void ViewInteraction::TrackCrossHair(int x, int y) {
    Usrvcl::TAPCadBox& view = host_.View();
    view.SetCursor(cursorType);
    if (crossHairShown) {
        view::DrawCrossHair(view.Canvas(), previousPixel.X, previousPixel.Y, view.Width(),
                            view.Height());
        crossHairShown = false;
    } else {
        host_.RefreshFromBitmap();
    }
    view::DrawCrossHair(view.Canvas(), x, y, view.Width(), view.Height());
    crossHairShown = true;
}

// Carries an active drag one step further. The rectangle comes first and returns, so a movement
// never advances both the rectangle and the move of the selection.
void ViewInteraction::TrackDrag() {
    Usrvcl::TAPCadBox& view = host_.View();
    if (rectArmed) {
        rectArmed = false;
        rectDragActive = true;
    }
    if (rectDragActive) {
        newDragRect = ordered_rect(pressPixelForRect, pointerPixel);
        // The old frame is drawn again, then the new one. dragRect must hold exactly the frame
        // last drawn, because EndDragRect draws it once more at the release.
        host_.DrawDragRect(dragRect);
        host_.DrawDragRect(newDragRect);
        dragRect = newDragRect;
        return;
    }
    // Straight-line distance: 12 across and 16 down is exactly 20 and does not start the move, 13
    // and 16 is about 20.6 and does. If no preview can be started the drag stays armed, and the
    // next movement tries again.
    const double d =
        std::hypot(pointerPixel.X - dragOriginPixel.X, pointerPixel.Y - dragOriginPixel.Y);
    if (moveDragArmed && d > kMoveDragDistance) {
        const point2 origin = view.ViewportToWindow(dragOriginPixel.X, dragOriginPixel.Y);
        if (host_.StartSelectionPreview(origin)) {
            rubberFirst = origin;
            moveDragActive = true;
            moveDragArmed = false;
            rubberSkipErase = 0;
        }
    }
    // The selection is shown where the release would drop it.
    if (moveDragActive && rubberKind != 12) {
        // Kind 12 is left out because TrackRubberBand has already drawn the same preview during
        // this movement.
        const point2 c = view.ViewportToWindow(pointerPixel.X, pointerPixel.Y);
        view::RubberMovePreview(&view, view.Canvas(), db_, rubberFirst, c, rubberSkipErase != 0);
        rubberSkipErase = 0;
    }
}

// Release ----------------------------------------------------------------------------------------

void ViewInteraction::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Disarmed for every button, so from here on only a drag that a movement made active still
    // counts.
    moveDragArmed = false;
    rectArmed = false;
    lastButton = button;
    releasePixel = {x, y};
    if (button == mbRight) {
        pickPending = false;
        // The choice menu leaves inputState alone, so the wait goes on while the user chooses.
        if (choiceMenuArmed) {
            host_.ShowChoiceMenu();
            return;
        }
        // Nothing waits for input: the view's own menu of selections.
        if (inputState == 0)
            host_.ShowIdleMenu();
        // With a modal hint the right button closes just the hint; otherwise it ends the wait by
        // setting the state to idle.
        if (hintModal) {
            HideHint();
            hintModal = false;
        } else {
            inputState = 0;
        }
        return;
    }
    if (button == mbMiddle) {
        pickPending = false;
        return;
    }
    if (!leftDown)
        return;
    if (cursorType == -3 && !crossHairSuppressed)
        EraseCrossHair();
    pressTracking = false;
    releasePoint = host_.View().ViewportToWindow(x, y);
    const double tolerance = PickToleranceAt(x, y);
    if (hintShown) {
        HideHint();
        hintModal = false;
    }
    switch (inputState) {
    case 1:
        inputState = 0;
        leftDown = false;
        break;
    case 3:
        inputState = 0;
        break;
    case 4:
    case 5:
    case 6:
        // True means the release is used up. False lets an active rectangle go on to
        // ReleaseWhileIdle, which finishes it through EndDragRect.
        if (ReleaseInSelection(x, y, tolerance))
            return;
        break;
    default:
        break;
    }
    leftReleased = true;
    // A release that answers a pending pick stops here, so the same click does not also select an
    // object as an idle click would.
    if (pickPending) {
        pickPending = false;
        return;
    }
    ReleaseWhileIdle(shift, x, y, tolerance);
}

bool ViewInteraction::ReleaseInSelection(int x, int y, double tolerance) {
    if (inputState == 5) {
        // The rectangle-only state ends with its release, also without a rectangle.
        if (rectDragActive)
            return false;
        inputState = 0;
        leftDown = false;
        return true;
    }
    // With the last movement at (100, 100), a release at (95, 130) gives 5 and -30 and keeps the
    // rectangle; one at (88, 100) gives 12 and is treated as a click.
    if (rectDragActive && previousPixel.X - x < kClickBackDistance &&
        previousPixel.Y - y < kClickBackDistance)
        return false;
    if (inputState == 4 && pickKind == 9) {
        // A chain pick: the element clicked ends the wait, the pick traces from it.
        inputState = 0;
        // The chain starts from the pressed point and its tolerance, not from the release as in
        // the object pick below.
        RestoreHighlightedSelection();
        PickElementAt(pickPoint.x(), pickPoint.y(), elementBoard, elementLayer, elementPattern,
                      elementIndex, 9, pickTolerance);
        return true;
    }
    PickObjectAt(releasePoint.x(), releasePoint.y(), inputState == 6 ? 10 : pickKind, tolerance);
    return true;
}

// Finishes whatever the press became: rectangle, move of the selection or, with neither active, a
// click that picks the object at the release point.
void ViewInteraction::ReleaseWhileIdle(TShiftState shift, int x, int y, double tolerance) {
    if (rectDragActive) {
        EndDragRect();
    } else if (moveDragActive) {
        // The selection goes where it was released: by the drag distance in the view, into
        // the layer of the tree node left of it; Ctrl held copies.
        host_.DropDraggedSelection({x, y}, !shift.Contains(ssCtrl), releasePoint);
        rubberFirst = {0, 0};
        db_.ClearPreviewGeoms();
        moveDragActive = false;
        host_.DrawRubberBand();
        host_.RepaintDocument();
    } else {
        if (highlightToRestore) {
            host_.DrawSelections(2, true);
            highlightToRestore = false;
        }
        PickObjectAt(releasePoint.x(), releasePoint.y(), 0, tolerance);
        if (inputState != 4) {
            host_.EnableMoveDelete(!db_.selected_geoms.empty());
            leftDown = false;
        }
    }
}

void ViewInteraction::EndDragRect() {
    Usrvcl::TAPCadBox& view = host_.View();
    host_.DrawDragRect(dragRect);
    host_.ShowViewChanges();
    // The second corner is the last tracked pointer position, not the release pixel.
    const TRect r = ordered_rect(pressPixelForRect, pointerPixel);
    const point2 a = view.ViewportToWindow(r.Left, r.Top);
    const point2 b = view.ViewportToWindow(r.Right, r.Bottom);
    rectDragActive = false;
    // State 5 wants only the rectangle, so it ends before the selection is touched.
    if (inputState == 5) {
        inputState = 0;
        leftDown = false;
        return;
    }
    if (db_.SelectPatternsInRect(a.x(), a.y(), b.x(), b.y())) {
        if (!db_.selected_geoms.empty()) {
            // In state 4 a command is collecting objects, so the move and delete actions stay as
            // they are. Kind 9 ends its wait at the first selection; other kinds stay in state 4,
            // so another rectangle can follow.
            if (inputState != 4)
                host_.EnableMoveDelete(true);
            else if (pickKind == 9)
                inputState = 0;
            host_.DrawSelections(0, false);
        } else if (inputState != 4) {
            host_.EnableMoveDelete(false);
        }
        host_.DrawUnSelectedOnBoth();
    }
    db_.ClearGroupingMask();
}

// Wheel ------------------------------------------------------------------------------------------

bool ViewInteraction::WheelOverView(const TPoint& mousePos) const {
    if (host_.WheelBlocked())
        return false;
    Usrvcl::TAPCadBox& view = host_.View();
    const TPoint origin = view.ClientToScreen({0, 0});
    // The right and bottom borders are outside: an origin of 200 and a width of 100 accept 200 to
    // 299.
    return mousePos.X >= origin.X && mousePos.Y >= origin.Y &&
           mousePos.X < origin.X + view.Width() && mousePos.Y < origin.Y + view.Height();
}

// Outside the view, handled keeps the caller's value. Shift is tested before Ctrl, so with both
// held the view scrolls (directions 2 and 3) and does not zoom.
void ViewInteraction::TurnWheel(bool up, TShiftState shift, const TPoint& mousePos, bool& handled) {
    if (!WheelOverView(mousePos))
        return;
    handled = true;
    if (shift.Contains(ssShift)) {
        host_.ScrollViewStep(up ? 2 : 3, scrollStep);
    } else if (shift.Contains(ssCtrl)) {
        Usrvcl::TAPCadBox& view = host_.View();
        const TPoint origin = view.ClientToScreen({0, 0});
        // The wheel reports screen pixels, so the view's origin is taken off before the conversion
        // to drawing coordinates.
        const point2 p = view.ViewportToWindow(mousePos.X - origin.X, mousePos.Y - origin.Y);
        host_.ZoomAtPoint(up, p.x(), p.y());
    } else {
        host_.ScrollViewStep(up ? 0 : 1, scrollStep);
    }
}
