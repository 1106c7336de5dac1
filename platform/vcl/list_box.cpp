#include "platform/vcl/list_box.h"

TCustomListBox::TCustomListBox(TComponent* owner) : TCustomControl(owner) {
    // The list window clicks on a selection change, not on a release.
    SetControlStyle(ControlStyle() & ~csClickEvents);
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

void TCustomListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    const int index = ItemAtPos({x, y}, true);
    if (index >= 0)
        UserSelect(index);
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
        // The rows below the last item hold no item to hand to the owner's drawing.
        if (index >= 0 && index < ItemCount())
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

namespace {

bool flag_at(const std::vector<char>& flags, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[index];
}

void set_flag(std::vector<char>& flags, int index, bool value) {
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= flags.size())
        flags.resize(static_cast<std::size_t>(index) + 1, 0);
    flags[static_cast<std::size_t>(index)] = value;
}

} // namespace

bool TCheckListBox::Checked(int index) const {
    return flag_at(checked_, index);
}
void TCheckListBox::SetChecked(int index, bool checked) {
    set_flag(checked_, index, checked);
    Invalidate();
}
bool TCheckListBox::Header(int index) const {
    return flag_at(header_, index);
}
void TCheckListBox::SetHeader(int index, bool header) {
    set_flag(header_, index, header);
    Invalidate();
}

void TCheckListBox::DrawItem(int index, const TRect& rect, unsigned state) {
    if (index >= ItemCount() || Header(index)) {
        TCustomListBox::DrawItem(index, rect, state);
        return;
    }
    TCanvas& c = *Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect({rect.Left, rect.Top, rect.Left + CheckWidth(), rect.Bottom});
    const int middle = (rect.Top + rect.Bottom) / 2;
    c.Pen().SetColor(clBtnShadow);
    c.Rectangle({rect.Left + 2, middle - 6, rect.Left + 14, middle + 6});
    if (Checked(index)) {
        c.Pen().SetColor(clWindowText);
        c.MoveTo(rect.Left + 4, middle);
        c.LineTo(rect.Left + 7, middle + 3);
        c.LineTo(rect.Left + 12, middle - 3);
    }
    TCustomListBox::DrawItem(index, {rect.Left + CheckWidth(), rect.Top, rect.Right, rect.Bottom},
                             state);
}
