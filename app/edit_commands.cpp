// The editing actions of the main window and the basic edits: delete, undo, redo, and the
// copy, cut and paste entries, which have no clipboard exchange of figures.

#include "app/main_window.h"
#include "app/numeric_bar.h"
#include "app/view_selection_display.h"
#include "platform/vcl/application.h"

#include "mware/undo_transaction.h"

void TForm1::CreateNumericBar() {
    Form14 = std::make_unique<TForm14>();
    Form14->FOnArrowStep = [this](double* x, double* y) { ShowNumericArrowMark(*x, *y); };
}

void TForm1::ShowNumericArrowMark(double x, double y) {
    AddCrossPoint(kNumericArrowLabel, x, y);
}

void TForm1::EditDeleteExecute(TObject*) {
    // Nothing selected, nothing to delete: no empty undo step.
    if (CadBasis.selected_geoms.empty())
        return;
    for (TCanvas* canvas : {PlotBox1->Canvas(), &OffscreenCanvas}) {
        view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, 4, false);
        view::DrawSelectedGeoms(PlotBox1, canvas, CadBasis, 4, true);
    }
    OffscreenCanvas.Flush();
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.DeleteSelectedGeoms(PropCad);
    undo_step.Commit();
    UpdateUndoRedoActions();
    CadBasis.ClearSelectedGeoms();
    CadBasis.unselected_geoms.clear();
    EnableMoveDelete(false);
    TreeViewRedraw();
    DataSaveToBackUp2(2);
    // The view is drawn afresh at its next paint, which is asked for here.
    RedrawPending = true;
    PlotBox1->Invalidate();
}

void TForm1::EditUndoExecute(TObject*) {
    TakeUndoOrRedo(Action("EditUndo"), true);
}

void TForm1::EditRedoExecute(TObject*) {
    TakeUndoOrRedo(Action("EditRedo"), false);
}

void TForm1::TakeUndoOrRedo(TAction* action, bool undo) {
    if (action)
        action->Checked = true;
    Application->ProcessMessages();
    DrawRubberBand();
    DrawSelections(3, true);
    if (undo)
        CadBasis.DoUndo(PropCad);
    else
        CadBasis.DoRedo(PropCad);
    UpdateUndoRedoActions();
    RebuildLayerTree();
    ForceRedraw();
    if (action)
        action->Checked = false;
}

void TForm1::EditCopyExecute(TObject*) {
    // No clipboard exchange of figures: the command only looks at the selection.
    (void)CadBasis.selected_geoms.size();
}

void TForm1::EditCutExecute(TObject*) {}

void TForm1::EditPasteExecute(TObject*) {}
