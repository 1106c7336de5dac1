#include "platform/vcl/edit.h"

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 21);
}

void TCustomEdit::SetText(const std::string& text) {
    if (text == text_)
        return;
    text_ = text;
    Invalidate();
    Change();
}

void TCustomEdit::SetFocus() {
    if (focused_)
        return;
    focused_ = true;
    DoEnter();
}

void TCustomEdit::KillFocus() {
    if (!focused_)
        return;
    focused_ = false;
    DoExit();
}

void TCustomEdit::SetFormatRect(const TRect& r) {
    format_rect_ = r;
}

void TCustomEdit::DispatchKeyDown(unsigned short key, TShiftState shift) {
    KeyDown(key, shift);
}

void TCustomEdit::DispatchKeyPress(char key) {
    KeyPress(key);
    if (key == 0)
        return;
    if (key == VK_BACK) {
        if (!text_.empty())
            SetText(text_.substr(0, text_.size() - 1));
        return;
    }
    SetText(text_ + key);
}

void TCustomEdit::Change() {
    if (OnChange)
        OnChange(this);
}

void TCustomEdit::DoEnter() {
    if (OnEnter)
        OnEnter(this);
}

void TCustomEdit::DoExit() {
    if (OnExit)
        OnExit(this);
}

void TCustomEdit::KeyDown(unsigned short&, TShiftState) {}

void TCustomEdit::KeyPress(char&) {}

void TCustomEdit::Resized() {
    SetFormatRect(ClientRect());
}

void TCustomEdit::PublishProperties(TPropList& list) {
    TWinControl::PublishProperties(list);
    list.AddString(
        "Text", [this] { return text_; }, [this](const std::string& v) { SetText(v); });
}
