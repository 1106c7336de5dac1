// Picking: a command asks for a point or objects, the view's handlers answer. Each wait shows
// its prompt in status panel 2 and handles messages until the input state is idle again; a
// right release or Esc leaves it with the right button as the last one, which is a cancel.

#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_selection_display.h"
#include "platform/vcl/application.h"

void TForm1::WaitWhileInputState() {
    while (inputState != 0 && !Ending)
        Application->HandleMessage();
}

void TForm1::BeginPick(const std::string& prompt, int kind) {
    // A stop request left from an earlier pick does not end this one.
    StopRequest = false;
    cancelled = false;
    pickPending = true;
    SetStatusPanel(2, prompt);
    Application->ProcessMessages();
    leftDown = false;
    leftReleased = false;
    inputState = 1;
    pickKind = kind;
}

bool TForm1::EndPick() {
    SetStatusPanel(2, "");
    pickKind = -1;
    pickPending = false;
    return lastButton != mbRight && !cancelled && !Ending;
}

bool TForm1::PickPoint(const std::string& prompt, double& x, double& y) {
    BeginPick(prompt, 0);
    WaitWhileInputState();
    if (!EndPick())
        return false;
    x = pickPoint.x();
    y = pickPoint.y();
    if (markPickedPoints)
        AddCrossPoint(markLabel, x, y);
    // Relative entries in the numeric bar start from the point picked last.
    Form14->FBaseX = x;
    Form14->FBaseY = y;
    return true;
}

bool TForm1::PickObjects(const std::string& prompt, int kind) {
    rubberSkipErase = 0;
    BeginPick(prompt, kind);
    while (inputState != 0 && !Ending) {
        Application->HandleMessage();
        // The wait ends only with an object picked, or a cancel.
        const bool none =
            targetMode ? CadBasis.target_geoms.empty() : CadBasis.selected_geoms.empty();
        if (inputState == 0 && lastButton != mbRight && !cancelled && none)
            inputState = 1;
    }
    return EndPick();
}

bool TForm1::PickObjectAt(const double& x, const double& y, int, const double&) {
    candidateKinds.clear();
    int board = 0, layer = 0, pattern = 0, element = -1, pen = -1;
    if (!CadBasis.GetObjectUnderMouse(x, y, board, layer, pattern, element, pen))
        return false;
    const bool taken = CadBasis.SelectPatternByHandles(board, layer, pattern, reselectAllowed) != 0;
    if (taken && targetMode) {
        CadBasis.target_geoms = CadBasis.selected_geoms;
    }
    DrawUnSelectedOnBoth();
    DrawSelections(0, false);
    candidateWait = false;
    return taken;
}

void TForm1::DrawSelections(int mode, bool withTarget) {
    if (mode != 5) {
        const int draw_mode = mode == 1 ? 4 : mode == 3 ? 2 : mode;
        for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
            view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, false);
            if (withTarget)
                view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, draw_mode, true);
        }
        OffscreenCanvas.Flush();
        ShowViewChanges();
    }
    if (mode == 1 || mode == 3 || mode == 5) {
        CadBasis.ClearSelectedGeoms();
        if (withTarget)
            CadBasis.ClearTargetGeoms();
    }
}

void TForm1::DrawUnSelectedOnBoth() {
    if (CadBasis.unselected_geoms.empty())
        return;
    view::DrawUnSelectedGeoms(PlotBox1, PlotBox1->Canvas(), CadBasis);
    view::DrawUnSelectedGeoms(PlotBox1, &OffscreenCanvas, CadBasis);
    OffscreenCanvas.Flush();
    CadBasis.CommitUnselected();
    ShowViewChanges();
}
