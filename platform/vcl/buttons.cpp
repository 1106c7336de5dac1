#include "platform/vcl/buttons.h"

#include <algorithm>

#include <QPainter>

#include "platform/vcl/action.h"

void DrawButtonFace(TCanvas& c, const TRect& r, bool pushed, bool flat) {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(clBtnFace);
    c.FillRect(r);
    if (r.Width() < 2 || r.Height() < 2)
        return;
    const TColor light = flat || pushed ? clBtnShadow : clBtnHighlight;
    const TColor dark = flat ? clBtnShadow : pushed ? clBtnHighlight : clBtnShadow;
    DrawEdgeRect(c, r, light, dark);
}

void DrawButtonContent(TCanvas& c, const TRect& r, const QImage& glyph, const std::string& caption,
                       const TFont& font) {
    c.Font().Assign(font);
    const TPoint e = caption.empty() ? TPoint(0, 0) : c.TextExtent(caption);
    const int gap = !glyph.isNull() && !caption.empty() ? 4 : 0;
    const int total = (glyph.isNull() ? 0 : glyph.width()) + gap + e.X;
    int x = r.Left + (r.Width() - total) / 2;
    if (!glyph.isNull() && c.Image()) {
        c.Flush();
        QPainter p(c.Image());
        p.drawImage(x, r.Top + (r.Height() - glyph.height()) / 2, glyph);
        x += glyph.width() + gap;
    } else if (!glyph.isNull()) {
        x += glyph.width() + gap;
    }
    if (caption.empty())
        return;
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    c.TextOut(x, r.Top + (r.Height() - e.Y) / 2, caption);
}

TActionClient::~TActionClient() {
    SetAction(nullptr);
}

void TActionClient::SetAction(TAction* action) {
    if (action_ != action) {
        if (action_)
            action_->clients_.erase(
                std::remove(action_->clients_.begin(), action_->clients_.end(), this),
                action_->clients_.end());
        action_ = action;
        if (action_)
            action_->clients_.push_back(this);
    }
    if (action_)
        ActionChange(action_, false);
}

namespace {

template <class Button> void take_action(Button& b, TAction* a, bool checkDefaults) {
    if (!checkDefaults || b.Caption().empty())
        b.SetCaption(a->Caption);
    if (!checkDefaults || b.Hint().empty())
        b.SetHint(a->Hint);
    if (!checkDefaults || b.Enabled())
        b.SetEnabled(a->Enabled);
    if (!checkDefaults || b.Visible())
        b.SetVisible(a->Visible);
    if (!a->Glyph.isNull() && (!checkDefaults || b.Glyph.isNull()))
        b.Glyph = a->Glyph;
}

template <class Button> void follow_action_state(Button& b, const TAction& a) {
    b.SetEnabled(a.Enabled);
    b.SetVisible(a.Visible);
}

} // namespace

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && SetIfChanged(down_, true))
        Invalidate();
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button == mbLeft && SetIfChanged(down_, false))
        Invalidate();
}

void TSpeedButton::ActionChange(TAction* sender, bool checkDefaults) {
    take_action(*this, sender, checkDefaults);
}

void TSpeedButton::ActionStateChanged(TAction* sender) {
    follow_action_state(*this, *sender);
}

void TSpeedButton::Click() {
    if (Action() && !OnClick)
        Action()->Execute();
    else
        TGraphicControl::Click();
}

void TSpeedButton::Paint() {
    DrawButtonFace(*Canvas(), ClientRect(), down_, Flat);
    DrawButtonContent(*Canvas(), ClientRect(), Glyph, Caption(), Font());
}

TBitBtn::TBitBtn(TComponent* owner) : TCustomControl(owner) {
    SetBounds(0, 0, 75, 25);
}

void TBitBtn::ActionChange(TAction* sender, bool checkDefaults) {
    take_action(*this, sender, checkDefaults);
}

void TBitBtn::ActionStateChanged(TAction* sender) {
    follow_action_state(*this, *sender);
}

void TBitBtn::Click() {
    if (Action() && !OnClick)
        Action()->Execute();
    else
        TCustomControl::Click();
}

void TBitBtn::DrawItem() {
    DrawButtonFace(*Canvas(), ClientRect(), false, false);
    DrawButtonContent(*Canvas(), ClientRect(), Glyph, Caption(), Font());
}
