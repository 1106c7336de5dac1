#include "platform/vcl/label.h"

#include "platform/vcl/text_elide.h"

TCustomLabel::TCustomLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 17);
}

void TCustomLabel::SetAutoSize(bool v) {
    if (v == auto_size_)
        return;
    auto_size_ = v;
    AdjustBounds();
}

void TCustomLabel::SetCaption(const std::string& v) {
    if (v == Caption())
        return;
    TGraphicControl::SetCaption(v);
    AdjustBounds();
}

void TCustomLabel::AdjustBounds() {
    if (!auto_size_)
        return;
    TRect r(0, 0, 0, 0);
    DoDrawText(r, tfCalcRect);
    SetBounds(Left(), Top(), r.Width(), r.Height());
}

std::string TCustomLabel::ElidedCaption(int width, unsigned flags) {
    if (Canvas()->TextWidth(Caption()) <= width || !(flags & (tfEndEllipsis | tfPathEllipsis)))
        return Caption();
    return flags & tfEndEllipsis ? ElideEnd(*Canvas(), Caption(), width)
                                 : ElidePath(*Canvas(), Caption(), width);
}

void TCustomLabel::DoDrawText(TRect& r, unsigned flags) {
    TCanvas& c = *Canvas();
    c.Font().Assign(Font());
    if (flags & tfCalcRect) {
        const TPoint e = c.TextExtent(Caption());
        r = {r.Left, r.Top, r.Left + e.X, r.Top + e.Y};
        return;
    }
    const std::string text = ElidedCaption(r.Width(), flags);
    const TPoint e = c.TextExtent(text);
    const int x = Alignment == taRightJustify ? r.Right - e.X
                  : Alignment == taCenter     ? r.Left + (r.Width() - e.X) / 2
                                              : r.Left;
    const int y = Layout == tlBottom   ? r.Bottom - e.Y
                  : Layout == tlCenter ? r.Top + (r.Height() - e.Y) / 2
                                       : r.Top;
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    c.TextRect(r, x, y, text);
}

void TCustomLabel::Paint() {
    TCanvas& c = *Canvas();
    if (!Transparent) {
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(Color());
        c.FillRect(ClientRect());
    }
    TRect r = ClientRect();
    DoDrawText(r, 0);
}

void TCustomLabel::PublishProperties(TPropList& list) {
    TGraphicControl::PublishProperties(list);
    list.AddString(
        "Caption", [this] { return Caption(); }, [this](const std::string& v) { SetCaption(v); });
}
