#include "platform/vcl/list_box.h"

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
}

int TCustomListBox::ItemCount() const {
    return Style == lbVirtual || Style == lbVirtualOwnerDraw ? Count : items_.Count();
}

void TCustomListBox::SetItemIndex(int index) {
    if (index < -1 || index >= ItemCount())
        index = -1;
    if (SetIfChanged(item_index_, index))
        Invalidate();
}

TRect TCustomListBox::ItemRect(int index) const {
    const int top = (index - TopIndex) * ItemHeight;
    return {0, top, ClientWidth(), top + ItemHeight};
}

int TCustomListBox::ItemAtPos(const TPoint& p, bool existing) const {
    if (!ClientRect().Contains(p) || ItemHeight <= 0)
        return -1;
    const int index = TopIndex + p.Y / ItemHeight;
    if (index < ItemCount())
        return index;
    return existing ? -1 : ItemCount();
}

void TCustomListBox::Paint() {
    const int rows = ItemHeight > 0 ? (ClientHeight() + ItemHeight - 1) / ItemHeight : 0;
    for (int row = 0; row < rows; ++row) {
        const int index = TopIndex + row;
        DrawItem(index, ItemRect(index), index == item_index_ ? odSelected : 0u);
    }
}

void TCustomListBox::UserSelect(int index) {
    SetItemIndex(index);
    SelectionChanged();
}

void TCustomListBox::DispatchKeyDown(unsigned short key, TShiftState shift) {
    KeyDown(key, shift);
}

void TCustomListBox::SelectionChanged() {
    Click();
}

void TCustomListBox::KeyDown(unsigned short&, TShiftState) {}

std::string TCustomListBox::ItemText(int index) const {
    if (Style == lbVirtual || Style == lbVirtualOwnerDraw) {
        std::string data;
        if (OnData)
            OnData(const_cast<TCustomListBox*>(this), index, data);
        return data;
    }
    return index >= 0 && index < items_.Count() ? items_[index] : std::string();
}

void TCustomListBox::DrawItem(int index, const TRect& rect, unsigned state) {
    if (OnDrawItem && Style != lbStandard && Style != lbVirtual) {
        OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& c = *Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(state & odSelected ? clNavy : Color());
    c.FillRect(rect);
    if (index < ItemCount())
        c.TextRect(rect, rect.Left + 2, rect.Top, ItemText(index));
}
