// The mouse on the CAD view: presses, movements and releases turned into the points and objects
// the running command waits for, drag rectangles, drags of the selection, the cross-hair, the
// pointer's coordinates and the wheel.

#include <cmath>
#include <cstdio>

#include "app/main_window.h"
#include "app/view_move_previews.h"
#include "app/view_overlays.h"

namespace {

// The drag of the selection starts once the pointer is this far (pixels) from the press.
constexpr double kMoveDragDistance = 20.0;
// A release this far left of or above the last movement counts as a click in the selection
// states.
constexpr int kClickBackDistance = 10;

TRect ordered_rect(const TPoint& a, const TPoint& b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool operator_equal(const TPoint& a, const TPoint& b) {
    return a.X == b.X && a.Y == b.Y;
}

// One coordinate in the C format of the coordinate display.
std::string format_coordinate(const std::string& format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

} // namespace

void TForm1::SetStatusPanel(int index, const std::string& text) {
    if (index < 0 || index > 3)
        return;
    StatusPanelText[index] = text;
    if (index < StatusBar1->Panels().Count()) {
        StatusBar1->Panels().Items(index)->Text = text;
        StatusBar1->Invalidate();
    }
}

double TForm1::PickToleranceAt(int x, int y) {
    return PlotBox1->ViewportToWindow(x + searchAreaPixels, y + searchAreaPixels).x() -
           PlotBox1->ViewportToWindow(x, y).x();
}

void TForm1::EraseCrossHair() {
    if (cursorType != -3 || !crossHairShown)
        return;
    view::DrawCrossHair(PlotBox1->Canvas(), previousPixel.X, previousPixel.Y, PlotBox1->Width(),
                        PlotBox1->Height());
    crossHairShown = false;
    ShowViewChanges();
}

void TForm1::EnableMoveDelete(bool enabled) {
    for (const char* name : {"EditMove", "EditDelete"})
        if (auto* action = dynamic_cast<TAction*>(FindComponent(name)))
            action->Enabled = enabled;
}

void TForm1::DismissHint() {
    if (hintShown && inputState == 3)
        inputState = 0;
    if (hintShown)
        HideHint();
    hintModal = false;
}

// Press ------------------------------------------------------------------------------------------

void TForm1::PlotBox1MouseDown(TObject*, TMouseButton button, TShiftState, int x, int y) {
    lastButton = button;
    pressPixel = {x, y};
    if (candidateWait) {
        if (button != mbMiddle)
            EndCandidateWait();
        return;
    }
    if (button != mbLeft)
        return;
    pickPoint = PlotBox1->ViewportToWindow(x, y);
    pressPixelForRect = {x, y};
    pickTolerance = PickToleranceAt(x, y);
    switch (inputState) {
    case 1:
        leftDown = PressInPickWait();
        break;
    case 3:
        leftDown = true;
        break;
    case 4:
    case 5:
    case 6:
        rectArmed = true;
        rubberFirst = pickPoint;
        dragRect = {x, y, x, y};
        pressTracking = true;
        leftDown = true;
        break;
    case 0:
        if (!CadBasis.selected_geoms.empty()) {
            if (SelectedObjectAt(pickPoint)) {
                moveDragArmed = !camModeActive;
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
        break;
    default:
        break;
    }
}

bool TForm1::PressInPickWait() {
    // The object kinds each pick kind hands to the object pick; -1 accepts the press at once.
    static constexpr int kObjectKinds[] = {-1, 0, 2, -1, 1, 3, 4, 1};
    const bool restore = pickKind == 0 || pickKind == 1 || pickKind == 2 || pickKind == 4 ||
                         pickKind == 5 || pickKind == 6 || pickKind == 7 || pickKind == 9;
    if (restore)
        RestoreHighlightedSelection();
    if (pickKind == 7 && !CadBasis.selected_geoms.empty())
        return true;
    if (pickKind >= 1 && pickKind <= 7 && kObjectKinds[pickKind] >= 0)
        return PickObjectAt(pickPoint.x(), pickPoint.y(), kObjectKinds[pickKind], pickTolerance);
    // Points are the snapped ones: by the snap box's mode (kind 0), or points of objects only
    // (kind 3).
    if (pickKind == 0 || pickKind == 3) {
        if (pickKind == 0)
            DeleteAllCrossPoints();
        double x = pickPoint.x(), y = pickPoint.y();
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
    return true;
}

void TForm1::RestoreHighlightedSelection() {
    if (!highlightToRestore)
        return;
    DrawSelections(3, true);
    highlightToRestore = false;
}

bool TForm1::SelectedObjectAt(const point2& p) {
    int board = 0, layer = 0, pattern = 0, element = -1, pen = -1;
    if (!CadBasis.GetObjectUnderMouse(p.x(), p.y(), board, layer, pattern, element, pen))
        return false;
    for (const auto& entry : CadBasis.selected_geoms)
        if (entry.board_handle == board && entry.layer_handle == layer &&
            entry.pattern_handle == pattern)
            return true;
    return false;
}

// Movement ---------------------------------------------------------------------------------------

void TForm1::PlotBox1MouseMove(TObject*, TShiftState, int x, int y) {
    if (x < 0 || y < 0 || x > PlotBox1->Width() || y > PlotBox1->Height())
        return;
    if (!statusBarNormal) {
        StatusBar1->SimplePanel = false;
        statusBarNormal = true;
        StaticText1->SetVisible(true);
    }
    doubleClicked = false;
    if (x != pointerPixel.X || y != pointerPixel.Y)
        DismissHint();
    if (cursorType == -3 && !crossHairSuppressed) {
        PlotBox1->SetCursor(cursorType);
        if (crossHairShown) {
            view::DrawCrossHair(PlotBox1->Canvas(), previousPixel.X, previousPixel.Y,
                                PlotBox1->Width(), PlotBox1->Height());
            crossHairShown = false;
        } else {
            RefreshFromBitmap();
        }
        view::DrawCrossHair(PlotBox1->Canvas(), x, y, PlotBox1->Width(), PlotBox1->Height());
        crossHairShown = true;
    }
    ShowCoordinates(PlotBox1->ViewportToWindow(x, y));
    if (!operator_equal(TPoint{x, y}, pointerPixel))
        PointerMovedForHover();
    pointerPixel = {x, y};
    if (operator_equal(pointerPixel, pressPixel) || operator_equal(pointerPixel, previousPixel)) {
        previousPixel = pointerPixel;
        ShowViewChanges();
        return;
    }
    if (rubberKind != 0)
        TrackRubberBand(pointerPixel);
    if (inputState == 1 || inputState == 3) {
        rubberSkipErase = 0;
        previousPixel = pointerPixel;
        ShowViewChanges();
        return;
    }
    if (pressTracking)
        TrackDrag();
    previousPixel = pointerPixel;
    ShowViewChanges();
}

void TForm1::ShowCoordinates(const point2& c) {
    int unit = ComboBox1->ItemIndex();
    if (unit < 0 || unit >= static_cast<int>(unitFactors.size()))
        unit = 1;
    const double f = unitFactors[static_cast<std::size_t>(unit)];
    coordinateText = format_coordinate(coordinateFormat, c.x() * f) + " " +
                     format_coordinate(coordinateFormat, c.y() * f);
    SetStatusPanel(3, coordinateText);
}

void TForm1::TrackDrag() {
    if (rectArmed) {
        rectArmed = false;
        rectDragActive = true;
    }
    if (rectDragActive) {
        newDragRect = ordered_rect(pressPixelForRect, pointerPixel);
        DrawDragRect(PlotBox1->Canvas(), dragRect);
        DrawDragRect(PlotBox1->Canvas(), newDragRect);
        dragRect = newDragRect;
        return;
    }
    const double d =
        std::hypot(pointerPixel.X - dragOriginPixel.X, pointerPixel.Y - dragOriginPixel.Y);
    if (moveDragArmed && d > kMoveDragDistance) {
        const point2 origin = PlotBox1->ViewportToWindow(dragOriginPixel.X, dragOriginPixel.Y);
        if (StartSelectionPreview(origin)) {
            rubberFirst = origin;
            moveDragActive = true;
            moveDragArmed = false;
            rubberSkipErase = 0;
        }
    }
    // The selection is shown where the release would drop it.
    if (moveDragActive && rubberKind != 12) {
        const point2 c = PlotBox1->ViewportToWindow(pointerPixel.X, pointerPixel.Y);
        view::RubberMovePreview(PlotBox1, PlotBox1->Canvas(), CadBasis, rubberFirst, c,
                                rubberSkipErase != 0);
        rubberSkipErase = 0;
    }
}

// Release ----------------------------------------------------------------------------------------

void TForm1::PlotBox1MouseUp(TObject*, TMouseButton button, TShiftState shift, int x, int y) {
    moveDragArmed = false;
    rectArmed = false;
    lastButton = button;
    releasePixel = {x, y};
    if (button == mbRight) {
        pickPending = false;
        if (choiceMenuArmed) {
            ShowChoiceMenu();
            return;
        }
        // Nothing waits for input: the view's own menu of selections.
        if (inputState == 0)
            ShowIdleMenu();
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
    releasePoint = PlotBox1->ViewportToWindow(x, y);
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
    case 5:
        // The rectangle-only state ends with its release, also without a rectangle.
        if (!rectDragActive) {
            inputState = 0;
            leftDown = false;
            return;
        }
        break;
    case 4:
    case 6:
        if (!rectDragActive || previousPixel.X - x >= kClickBackDistance ||
            previousPixel.Y - y >= kClickBackDistance) {
            if (inputState == 4 && pickKind == 9) {
                // A chain pick: the element clicked ends the wait, the pick traces from it.
                inputState = 0;
                RestoreHighlightedSelection();
                PickElementAt(pickPoint.x(), pickPoint.y(), elementBoard, elementLayer,
                              elementPattern, elementIndex, 9, pickTolerance);
                return;
            }
            PickObjectAt(releasePoint.x(), releasePoint.y(), inputState == 6 ? 10 : pickKind,
                         tolerance);
            return;
        }
        break;
    default:
        break;
    }
    leftReleased = true;
    if (pickPending) {
        pickPending = false;
        return;
    }
    if (rectDragActive) {
        EndDragRect();
    } else if (moveDragActive) {
        // The selection goes where it was released: by the drag distance in the view, into
        // the layer of the tree node left of it; Ctrl held copies.
        int board = 0, layer = 0;
        if (DropTargetAt({x, y}, board, layer))
            DropSelection(board, layer, !shift.Contains(ssCtrl), releasePoint);
        rubberFirst = {0, 0};
        CadBasis.ClearPreviewGeoms();
        moveDragActive = false;
        DrawRubberBand();
        RepaintDocument();
    } else {
        if (highlightToRestore) {
            DrawSelections(2, true);
            highlightToRestore = false;
        }
        PickObjectAt(releasePoint.x(), releasePoint.y(), 0, tolerance);
        if (inputState != 4) {
            EnableMoveDelete(!CadBasis.selected_geoms.empty());
            leftDown = false;
        }
    }
}

void TForm1::EndDragRect() {
    DrawDragRect(PlotBox1->Canvas(), dragRect);
    ShowViewChanges();
    const TRect r = ordered_rect(pressPixelForRect, pointerPixel);
    const point2 a = PlotBox1->ViewportToWindow(r.Left, r.Top);
    const point2 b = PlotBox1->ViewportToWindow(r.Right, r.Bottom);
    rectDragActive = false;
    if (inputState == 5) {
        inputState = 0;
        leftDown = false;
        return;
    }
    if (CadBasis.SelectPatternsInRect(a.x(), a.y(), b.x(), b.y())) {
        if (!CadBasis.selected_geoms.empty()) {
            if (inputState != 4)
                EnableMoveDelete(true);
            else if (pickKind == 9)
                inputState = 0;
            DrawSelections(0, false);
        } else if (inputState != 4) {
            EnableMoveDelete(false);
        }
        DrawUnSelectedOnBoth();
    }
    CadBasis.ClearGroupingMask();
}

// Wheel ------------------------------------------------------------------------------------------

bool TForm1::WheelOverView(const TPoint& mousePos) const {
    if (comboDroppedDown)
        return false;
    const TPoint origin = PlotBox1->ClientToScreen({0, 0});
    return mousePos.X >= origin.X && mousePos.Y >= origin.Y &&
           mousePos.X < origin.X + PlotBox1->Width() && mousePos.Y < origin.Y + PlotBox1->Height();
}

void TForm1::TurnWheel(bool up, TShiftState shift, const TPoint& mousePos, bool& handled) {
    if (!WheelOverView(mousePos))
        return;
    handled = true;
    if (shift.Contains(ssShift)) {
        ScrollViewStep(up ? 2 : 3, scrollStep);
    } else if (shift.Contains(ssCtrl)) {
        const TPoint origin = PlotBox1->ClientToScreen({0, 0});
        const point2 p = PlotBox1->ViewportToWindow(mousePos.X - origin.X, mousePos.Y - origin.Y);
        ZoomAtPoint(up, p.x(), p.y());
    } else {
        ScrollViewStep(up ? 0 : 1, scrollStep);
    }
}

void TForm1::FormMouseWheelDown(TObject*, TShiftState shift, const TPoint& mousePos,
                                bool& handled) {
    TurnWheel(false, shift, mousePos, handled);
}

void TForm1::FormMouseWheelUp(TObject*, TShiftState shift, const TPoint& mousePos, bool& handled) {
    TurnWheel(true, shift, mousePos, handled);
}
