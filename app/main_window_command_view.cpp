/*
 * Serves the commands from the drawing view itself for redraws and the plot box, and goes through
 * the view's window for the unit box and the layer tree.
 */
#include "app/main_window_command_view.h"

#include "app/cad_view_panel.h"
#include "app/layer_tree_panel.h"
#include "app/toolbar_boxes.h"
#include "platform/vcl/combo_box.h"

void MainWindowCommandView::RedrawView() {
    view_.ForceRedraw();
}

void MainWindowCommandView::DocumentLoaded() {
    view_.Window().DocumentLoaded();
}

void MainWindowCommandView::ShowDisplayUnit(bool inch) {
    // Entry 0 is inches and entry 1 millimetres. GetCurrentUnit reads the index back, and there
    // anything but 0 gives "mm".
    view_.Window().Boxes().ComboBox1->SetItemIndex(inch ? 0 : 1);
}

std::string MainWindowCommandView::GetCurrentUnit() const {
    return view_.Window().UnitBoxIndex() == 0 ? "Inch" : "mm";
}

int MainWindowCommandView::DisplayUnitIndex() const {
    return view_.Window().DisplayUnitIndex();
}

int MainWindowCommandView::CurrentBoardHandle() const {
    return view_.Window().Tree().currentBoardHandle;
}

int MainWindowCommandView::CurrentLayerHandle() const {
    return view_.Window().Tree().currentLayerHandle;
}

Usrvcl::TAPCadBox& MainWindowCommandView::Box() {
    return *view_.PlotBox1;
}
