#include "Usrvcl/Usrlbls.h"

#include "platform/vcl/class_registry.h"

namespace Usrvcl {

namespace {

// A row from r.Left to r.Right - 1.
void DrawRow(TCanvas& c, const TRect& r, int row, TColor color) {
    c.Pen().SetColor(color);
    c.MoveTo(r.Left, row);
    c.LineTo(r.Right - 1, row);
}

} // namespace

TCustomHintLabel::TCustomHintLabel(TComponent* owner) : TCustomLabel(owner) {}

void TCustomHintLabel::SetBorderShape(TLabelBorderShape v) {
    if (SetIfChanged(border_shape_, v))
        Invalidate();
}

void TCustomHintLabel::SetBorderStyle(TLabelBorderStyle v) {
    if (SetIfChanged(border_style_, v))
        Invalidate();
}

void TCustomHintLabel::SetBorderWidth(int v) {
    if (SetIfChanged(border_width_, v))
        AdjustBounds();
}

void TCustomHintLabel::SetTextEllipsis(TTextEllipsis v) {
    if (SetIfChanged(text_ellipsis_, v))
        Invalidate();
}

void TCustomHintLabel::SetTimerTextColor(TColor color, int interval) {
    delete timer_;
    timer_ = new TTimer(this);
    timer_->SetInterval(interval > 0 ? interval : DefaultInterval);
    timer_->SetOnTimer([this](TObject* sender) { DoTimer(sender); });
    if (SetIfChanged(timed_color_, color))
        Invalidate();
}

void TCustomHintLabel::DoTimer(TObject*) {
    delete timer_;
    timer_ = nullptr;
    timed_color_ = clNone;
    Invalidate();
}

void TCustomHintLabel::LabelHint(std::string& hint, TPoint& pos) {
    if (OnLabelHint)
        OnLabelHint(this, hint, pos);
}

int TCustomHintLabel::CMHintShow(THintInfo& info) {
    if (!ShowLabelHint)
        return TCustomLabel::CMHintShow(info);
    std::string hint = Caption();
    const TPoint screen = ClientToScreen(info.CursorPos);
    TPoint pos(screen.X + 18, screen.Y + 18);
    LabelHint(hint, pos);
    if (hint == Caption()) {
        Canvas()->Font().Assign(Font());
        const TPoint e = Canvas()->TextExtent(hint);
        if (e.X < ClientWidth() && e.Y < ClientHeight())
            hint.clear();
    }
    return ShowStickyHint(info, ClientRect(), pos, hint);
}

void TCustomHintLabel::DoDrawText(TRect& r, unsigned flags) {
    const int b = border_width_;
    if (flags & tfCalcRect)
        r = {r.Left + b, r.Top + b, r.Right - b, r.Bottom - b};
    else
        r = {r.Left + b, r.Top + b, r.Right + b, r.Bottom + b};
    if (!(flags & tfCalcRect)) {
        Canvas()->Font().Assign(Font());
        if (text_ellipsis_ != telNone && Canvas()->TextWidth(Caption()) > ClientWidth())
            flags |= text_ellipsis_ == telEndEllipsis ? tfEndEllipsis : tfPathEllipsis;
    }
    if (!Enabled() || (flags & tfCalcRect) || !timer_) {
        TCustomLabel::DoDrawText(r, flags);
    } else {
        // The timed colour stands in for the font's own for this drawing.
        const TColor own = Font().Color();
        Font().SetColor(timed_color_);
        TCustomLabel::DoDrawText(r, flags);
        Font().SetColor(own);
    }
    if (flags & tfCalcRect)
        r = {r.Left - b, r.Top - b, r.Right + b, r.Bottom + b};
}

void TCustomHintLabel::Paint() {
    TCustomLabel::Paint();
    DrawBorder();
}

void TCustomHintLabel::DrawBorder() {
    if (border_style_ == lbsNone)
        return;
    TCanvas& c = *Canvas();
    TPenRecall pen(c.Pen());
    const TRect r = ClientRect();
    const bool flat = border_style_ == lbsFlat, lowered = border_style_ == lbsLowered;
    const TColor first = flat ? clWindowText : lowered ? clBtnShadow : clBtnHighlight;
    const TColor second = flat ? clWindowText : lowered ? clBtnHighlight : clBtnShadow;
    switch (border_shape_) {
    case lbsBox:
        DrawEdgeRect(c, r, first, second);
        break;
    case lbsFrame:
        DrawEdgeRect(c, r, first, second);
        if (!flat)
            DrawEdgeRect(c, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, second, first);
        break;
    case lbsUnderline:
        if (flat) {
            DrawRow(c, r, r.Bottom - 1, clWindowText);
        } else {
            DrawRow(c, r, r.Bottom - 2, first);
            DrawRow(c, r, r.Bottom - 1, second);
        }
        break;
    }
}

void Usrlbls::Register() {
    RegisterComponent<THintLabel>("User", "THintLabel");
}

} // namespace Usrvcl
