#include "Usrvcl/Usrlbxs.h"

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

namespace {

constexpr int kRadioWidth = 16;

} // namespace

TRect TCustomHintCheckListBox::GetItemTextRect(int index) {
    TRect r = ItemRect(index);
    if (!Header(index))
        r.Left += CheckWidth();
    return r;
}

TCustomRadioListBox::TCustomRadioListBox(TComponent* owner) : TCustomHintListBox(owner) {
    SetColor(clBtnFace);
}

TRect TCustomRadioListBox::GetItemTextRect(int index) {
    TRect r = ItemRect(index);
    r.Left += kRadioWidth;
    return r;
}

void TCustomRadioListBox::DrawItem(int index, const TRect& rect, unsigned state) {
    if (Style == lbOwnerDrawFixed || Style == lbOwnerDrawVariable || Style == lbVirtualOwnerDraw) {
        if (OnDrawItem && index >= 0 && index < ItemCount())
            OnDrawItem(this, index, rect, state);
        return;
    }
    TCanvas& c = *Canvas();
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Parent() ? Parent()->Color() : Color());
    c.FillRect(rect);
    if (index < 0 || index >= ItemCount())
        return;
    TRect r = rect;
    DrawItemRadio(r, state);
    c.Font().Assign(Font());
    DrawItemText(r, GetItemText(index));
}

void TCustomRadioListBox::DrawItemRadio(TRect& r, unsigned state) {
    TCanvas& c = *Canvas();
    const int middle = (r.Top + r.Bottom) / 2;
    c.Pen().SetColor(clBtnShadow);
    c.Brush().SetColor(clWindow);
    c.Ellipse({2, middle - 6, 14, middle + 6});
    if (state & odSelected) {
        c.Pen().SetColor(clWindowText);
        c.Brush().SetColor(clWindowText);
        c.Ellipse({6, middle - 2, 10, middle + 2});
    }
    r.Left += kRadioWidth;
}

void TCustomRadioListBox::DrawItemText(const TRect& r, const std::string& text) {
    TCanvas& c = *Canvas();
    const TPoint e = c.TextExtent(text);
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    c.TextRect(r, r.Left, r.Top + (r.Height() - e.Y) / 2, text);
}

void Usrlbxs::Register() {
    RegisterComponent<THintListBox>("User", "THintListBox");
    RegisterComponent<THintCheckListBox>("User", "THintCheckListBox");
    RegisterComponent<TRadioListBox>("User", "TRadioListBox");
}

} // namespace Usrvcl
