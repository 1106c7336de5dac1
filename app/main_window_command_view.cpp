#include "app/main_window_command_view.h"

#include "app/main_window.h"

void MainWindowCommandView::RedrawView() {
    form_.ForceRedraw();
}

void MainWindowCommandView::DocumentLoaded() {
    if (form_.OnDocumentLoaded)
        form_.OnDocumentLoaded(&form_);
}

void MainWindowCommandView::ShowDisplayUnit(bool inch) {
    form_.ComboBox1->SetItemIndex(inch ? 0 : 1);
}

std::string MainWindowCommandView::GetCurrentUnit() const {
    return form_.ComboBox1->ItemIndex() == 0 ? "Inch" : "mm";
}

int MainWindowCommandView::DisplayUnitIndex() const {
    return form_.DisplayUnitIndex();
}

int MainWindowCommandView::CurrentBoardHandle() const {
    return form_.TreePanel->currentBoardHandle;
}

int MainWindowCommandView::CurrentLayerHandle() const {
    return form_.TreePanel->currentLayerHandle;
}

Usrvcl::TAPCadBox& MainWindowCommandView::Box() {
    return *form_.PlotBox1;
}
