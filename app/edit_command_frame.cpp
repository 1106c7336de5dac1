// The window's side of the editing commands: the numeric bar, the Undo and Redo states, the
// layer tree's repaint after a change and the stop request taken.

#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "mware/snapshot_refill.h"
#include "platform/vcl/application.h"

namespace {

// The label of the numeric bar's arrow steps marked in the view.
constexpr const char* kNumericArrowLabel = "numeric_arrow";

} // namespace

void TForm1::CreateNumericBar() {
    Form14 = std::make_unique<TForm14>();
    Form14->FOnArrowStep = [this](double* x, double* y) {
        CadView->AddCrossPoint(kNumericArrowLabel, *x, *y);
    };
}

void TForm1::UpdateUndoRedoActions() {
    int undo = -1, redo = -1;
    CadBasis.GetUndoRedoPositions(undo, redo);
    if (TAction* undo_action = Action("EditUndo"))
        undo_action->Enabled = undo >= 0;
    if (TAction* redo_action = Action("EditRedo"))
        redo_action->Enabled = redo >= 0;
}

void TForm1::TreeViewRedraw() {
    mware::RefillSnapshot(CadBasis);
    if (TreeView1)
        TreeView1->Invalidate();
}

bool TForm1::TakeStopRequest() {
    const bool stop = Loop->StopRequest;
    Loop->StopRequest = false;
    return stop;
}
