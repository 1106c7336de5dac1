// The window's entries of its parts: the view's edges and the hover timer, the waiting pick's
// choice menu, the pen of new figures, the tool-bar boxes, the layer tree and its menu, and the
// editing commands' side of the window (the numeric bar, the Undo and Redo states, the layer
// tree's repaint after a change and the stop request taken).

#include "app/commands/layer_tree_menu.h"
#include "app/layer_box.h"
#include "app/layer_tree_panel.h"
#include "app/main_window.h"
#include "app/main_window_tree_services.h"
#include "app/numeric_bar.h"
#include "app/popup_menu.h"
#include "app/toolbar_boxes.h"
#include "app/view_hover.h"
#include "app/view_interaction.h"
#include "mware/snapshot_refill.h"

void TForm1::PlotBox1MouseEnter(TObject*) {
    Hover->Enter();
}

void TForm1::PlotBox1MouseLeave(TObject*) {
    Hover->Leave();
}

void TForm1::Timer1Timer(TObject*) {
    Hover->Tick();
}

void TForm1::ShowChoiceMenu() {
    Popup->ShowChoices(Interaction().ChoiceMenuItems, Interaction().DisabledChoices);
}

int TForm1::FigurePenIndex() const {
    return ComboBox3 ? ComboBox3->ItemIndex() : -1;
}

// The window's entries of the boxes, which the layer tree, the loads and the plug-ins call.

void TForm1::ComboBox1Select(TObject*) {
    Boxes->UnitSelected();
}

void TForm1::ComboBox2Change(TObject*) {
    Boxes->SnapChanged();
}


// The window's entries of the tree and its menu ------------------------------------------------

void TForm1::CreateLayerTree() {
    TreePanel = std::make_unique<LayerTreePanel>(this, Panel4, *ImageList1, CadBasis,
                                                 MakeMainWindowTreeHost(*CadView));
    TreeView1 = &TreePanel->TreeView1();
}

void TForm1::ShowLoadedDocument(TObject*) {
    ZoomWhole();
    RebuildLayerTree();
}

void TForm1::RebuildLayerTree() {
    TreePanel->RebuildLayerTree();
}

void TForm1::TreeViewRButtonExecute(TObject*) {
    Registry->Family<LayerTreeMenu>().Open();
}

// Editing commands ----------------------------------------------------------------------------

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
