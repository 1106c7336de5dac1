#pragma once

// A label: a graphic control that draws its caption, aligned in its client area, and can size
// itself to the text.

#include <string>

#include "platform/vcl/control.h"

// Text drawing options, as the label passes them to its text drawing.
enum TTextFlag : unsigned {
    tfCalcRect = 1u << 0,     // only measure: the rectangle is set to the text's extent
    tfEndEllipsis = 1u << 1,  // cut the end with "..."
    tfPathEllipsis = 1u << 2, // keep the file name, cut folders in the middle
};

class TCustomLabel : public TGraphicControl {
public:
    explicit TCustomLabel(TComponent* owner);

    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    bool Transparent = false;
    bool AutoSize() const { return auto_size_; }
    void SetAutoSize(bool v);
    void SetCaption(const std::string& v) override;
    // Sizes an auto-sized label to its text.
    void AdjustBounds();

    void PublishProperties(TPropList& list) override;

protected:
    void Paint() override;
    // Draws the caption in r (or with tfCalcRect sets r to the text's extent).
    virtual void DoDrawText(TRect& r, unsigned flags);
    // The caption shortened to width by the ellipsis flags.
    std::string ElidedCaption(int width, unsigned flags);

private:
    bool auto_size_ = true;
};
