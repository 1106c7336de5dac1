#include "platform/vcl/panel.h"

#include <algorithm>

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 185, 41);
}

void TPanel::Paint() {
    Canvas()->Brush().SetStyle(bsSolid);
    Canvas()->Brush().SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

TSplitter::TSplitter(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(-14); // the class library's horizontal-split cursor
}

TControl* TSplitter::ResizedControl() const {
    const TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    TControl* found = nullptr;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (c == this)
            break;
        if (c->Visible() && c->Align() == Align())
            found = c;
    }
    return found;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button != mbLeft)
        return;
    dragging_ = true;
    grip_ = x;
    SetMouseCapture(true);
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    TControl* target = ResizedControl();
    if (!dragging_ || !target)
        return;
    const int delta = Align() == alRight ? grip_ - x : x - grip_;
    target->SetWidth(std::max(0, target->Width() + delta));
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    dragging_ = false;
    SetMouseCapture(false);
    TGraphicControl::MouseUp(button, shift, x, y);
}

void TSplitter::Paint() {
    Canvas()->Brush().SetStyle(bsSolid);
    Canvas()->Brush().SetColor(clBtnFace);
    Canvas()->FillRect(ClientRect());
}
