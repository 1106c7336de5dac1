/*
 * Lays a label over an edit to show its text while the edit is not being typed in, and builds a
 * numeric edit with an up-down button on top of that. Change copies the text to the label, and
 * entering or leaving the edit hides or shows it. Button clicks and arrow keys both end in
 * DoUpDownClick, which steps the number and has FormatText write it with the set precision.
 * Changes of bounds, parent or button position run through UpdateUpDown, which places the button
 * and, through SetFormatRect, the label.
 */
#include "Usrvcl/Usredts.h"

#include <cstdio>

#include "platform/sysutils.h"
#include "platform/vcl/class_registry.h"

namespace Usrvcl {

THintEditOverlayLabel::THintEditOverlayLabel(TComponent* owner) : TCustomHintLabel(owner) {
    // The label's size comes from the edit's text area in UpdateLabel, so it must not fit itself
    // to its caption.
    SetAutoSize(false);
}

void THintEditOverlayLabel::Click() {
    TCustomHintLabel::Click();
    // The label covers the text and receives the click meant for the edit; once focus arrives,
    // DoEnter hides the label.
    if (auto* edit = dynamic_cast<TCustomEdit*>(Owner()))
        edit->SetFocus();
}

int THintEditOverlayLabel::CMHintShow(THintInfo& info) {
    if (auto* edit = dynamic_cast<TCustomHintEdit*>(Owner())) {
        // The position is relative to the label, so its offset is added before the edit answers in
        // its own coordinates.
        info.CursorPos = {info.CursorPos.X + Left(), info.CursorPos.Y + Top()};
        return edit->CMHintShow(info);
    }
    return 1;
}

TCustomHintEdit::TCustomHintEdit(TComponent* owner)
    : TCustomEdit(owner), label_(new THintEditOverlayLabel(this)) {
    label_->SetParent(this);
    label_->SetColor(Color());
    UpdateLabel();
}

void TCustomHintEdit::SetAlignment(TAlignment v) {
    if (!SetIfChanged(alignment_, v))
        return;
    label_->Alignment = v;
    Invalidate();
}

void TCustomHintEdit::SetTextEllipsis(TTextEllipsis v) {
    if (v == label_->TextEllipsis())
        return;
    label_->SetTextEllipsis(v);
    UpdateLabel();
}

void TCustomHintEdit::UpdateLabel() {
    // The constructor of the edit sizes it before the label exists.
    if (label_)
        label_->SetBoundsRect(FormatRect());
}

void TCustomHintEdit::SetFormatRect(const TRect& r) {
    TCustomEdit::SetFormatRect(r);
    UpdateLabel();
}

void TCustomHintEdit::CancelMode() {
    if (OnCancelMode)
        OnCancelMode(this);
}

void TCustomHintEdit::TextHint(std::string& hint, TPoint& pos) {
    if (OnTextHint)
        OnTextHint(this, hint, pos);
}

int TCustomHintEdit::CMHintShow(THintInfo& info) {
    if (!ShowTextHint)
        return TCustomEdit::CMHintShow(info);
    std::string hint = Text();
    TPoint pos = ClientToScreen({0, ClientHeight()});
    TextHint(hint, pos);
    if (hint == Text()) {
        // The canvas may hold another font, so the label's font is set before measuring. A hint
        // changed by the handler skips the width test and is kept.
        label_->Canvas()->Font().Assign(label_->Font());
        if (label_->Canvas()->TextWidth(hint) < ClientWidth())
            hint.clear();
    }
    return ShowStickyHint(info, ClientRect(), pos, hint);
}

void TCustomHintEdit::Change() {
    TCustomEdit::Change();
    // Done while the label is hidden too, so DoExit can show it without copying the text first.
    label_->SetCaption(Text());
}

void TCustomHintEdit::DoEnter() {
    TCustomEdit::DoEnter();
    label_->SetVisible(false);
}

void TCustomHintEdit::DoExit() {
    TCustomEdit::DoExit();
    label_->SetVisible(true);
}

void TCustomHintEdit::KeyDown(unsigned short& key, TShiftState shift) {
    // A multi-line edit, which aligned text needs, would move between lines.
    if (key == VK_UP || key == VK_DOWN)
        key = 0;
    TCustomEdit::KeyDown(key, shift);
}

void TCustomHintEdit::KeyPress(char& key) {
    if (key == '\r')
        key = 0;
    TCustomEdit::KeyPress(key);
}

TUDEBoundUpDownButton::TUDEBoundUpDownButton(TCustomUpDownEdit& edit)
    : TCustomUpDownButton(&edit), edit_(edit) {
    SetName("SubUpDown");
}

void TUDEBoundUpDownButton::SetSize(int v) {
    if (SetIfChanged(size_, v))
        edit_.UpdateUpDown();
}

TCustomUpDownEdit::TCustomUpDownEdit(TComponent* owner)
    : TCustomHintEdit(owner), button_(new TUDEBoundUpDownButton(*this)) {
    button_->OnUpDownClick = [this](TObject* sender, TUDBtnType b) { DoUpDownClick(sender, b); };
    button_->SetEnabled(Enabled());
    button_->SetVisible(Visible());
}

void TCustomUpDownEdit::SetPrecision(int v) {
    if (SetIfChanged(precision_, v))
        Change();
}

void TCustomUpDownEdit::SetUpDownPosition(TUpDownPosition v) {
    if (SetIfChanged(position_, v))
        UpdateUpDown();
}

void TCustomUpDownEdit::UpdateUpDown() {
    // The button is null once it was destroyed, and without a parent an outer button has nothing
    // to sit on; SetParent calls this again.
    if (!button_ || !Parent())
        return;
    // An inner button is a child placed in client coordinates, an outer one a sibling placed in
    // the parent's. With Size 16, a client width of 100 leaves 84 for the text, while an outer
    // button beside an edit at 10 with width 100 spans 110 to 126.
    button_->SetParent(position_ == udpInner ? this : Parent());
    TRect f = ClientRect();
    const int s = button_->Size();
    TRect b;
    if (position_ == udpInner) {
        f.Right -= s;
        b = {ClientWidth() - s, 0, ClientWidth(), ClientHeight()};
    } else if (position_ == udpOuter) {
        b = {Left() + Width(), Top(), Left() + Width() + s, Top() + Height()};
    }
    SetFormatRect(f);
    button_->SetBoundsRect(b);
    button_->SetVisible(position_ != udpNone);
}

void TCustomUpDownEdit::FormatText() {
    double value = 0;
    // Text that is no number stays as typed, and so does any text at precision 0 or below.
    if (precision_ <= 0 || !TryStrToFloat(Text(), value))
        return;
    // Fixed notation of a large value is long (1e300 has 301 digits): measure before writing.
    const int length = std::snprintf(nullptr, 0, "%.*f", precision_, value);
    if (length <= 0)
        return;
    // One extra character takes the terminating zero that snprintf writes, and the resize drops
    // it: 3.14159 at precision 2 needs 4 characters and a buffer of 5.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision_, value);
    text.resize(static_cast<std::size_t>(length));
    SetText(text);
}

void TCustomUpDownEdit::UpDownClick(TUDBtnType button) {
    if (button_)
        button_->Click(button);
}

void TCustomUpDownEdit::DoUpDownClick(TObject*, TUDBtnType button) {
    double value = 0;
    if (Increment == 0 || !TryStrToFloat(Text(), value))
        return;
    if (button == btPrev) {
        value -= Increment;
        if (value < Min)
            value = Min;
    } else {
        // A step past the limit stops on it: 9.5 with Increment 1 and Max 10 becomes 10.
        value += Increment;
        if (value > Max)
            value = Max;
    }
    SetText(FloatToStr(value));
    // Change does not format while the edit has the focus, so a step made by key is formatted
    // here.
    FormatText();
}

void TCustomUpDownEdit::SetBounds(int left, int top, int width, int height) {
    TCustomHintEdit::SetBounds(left, top, width, height);
    // Comes after the base call because the button is placed from the new bounds.
    UpdateUpDown();
}

void TCustomUpDownEdit::SetParent(TWinControl* parent) {
    TCustomHintEdit::SetParent(parent);
    UpdateUpDown();
}

void TCustomUpDownEdit::CancelMode() {
    // Formatted first, so the OnCancelMode handler finds the final text.
    FormatText();
    TCustomHintEdit::CancelMode();
}

void TCustomUpDownEdit::Change() {
    TCustomHintEdit::Change();
    // Text set by code is formatted at once; typed text when the edit is left.
    if (!Focused())
        FormatText();
}

void TCustomUpDownEdit::DoExit() {
    TCustomHintEdit::DoExit();
    FormatText();
}

void TCustomUpDownEdit::KeyDown(unsigned short& key, TShiftState shift) {
    // Must come before the base call, which sets the arrow keys to 0. With Increment 0 they do
    // nothing.
    if (Increment != 0) {
        if (key == VK_UP)
            UpDownClick(btNext);
        else if (key == VK_DOWN)
            UpDownClick(btPrev);
    }
    TCustomHintEdit::KeyDown(key, shift);
}

void TCustomUpDownEdit::KeyPress(char& key) {
    if (key == '\r' || key == '\n')
        key = 0;
    TCustomHintEdit::KeyPress(key);
}

void TCustomUpDownEdit::EnabledChanged() {
    // An outer button is a sibling of the edit and does not take over its enabled state by itself.
    if (button_)
        button_->SetEnabled(Enabled());
}

void TCustomUpDownEdit::VisibleChanged() {
    if (button_)
        button_->SetVisible(Visible());
}

void TCustomUpDownEdit::Notification(TComponent* component, TOperation operation) {
    TCustomHintEdit::Notification(component, operation);
    // The tests of button_ in the other methods rely on this reset when the button goes first.
    if (operation == opRemove && component == button_)
        button_ = nullptr;
}

void Usredts::Register() {
    RegisterComponent<THintEdit>("User", "THintEdit");
    RegisterComponent<TUpDownEdit>("User", "TUpDownEdit");
}

} // namespace Usrvcl
