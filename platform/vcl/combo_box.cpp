#include "platform/vcl/combo_box.h"

#include <algorithm>

TCustomComboBox::TCustomComboBox(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
    SetBounds(0, 0, 145, 21);
}

void TCustomComboBox::SetItemIndex(int index) {
    item_index_ = index >= 0 && index < items_.Count() ? index : -1;
    if (item_index_ >= 0)
        text_ = items_[item_index_];
}

void TCustomComboBox::SetDroppedWidth(int width) {
    dropped_width_ = std::max(width, Width());
}

TCanvas& TCustomComboBox::MeasureCanvas() {
    measure_.Font().Assign(Font());
    return measure_;
}

void TCustomComboBox::DropDown() {
    if (OnDropDown)
        OnDropDown(this);
}
