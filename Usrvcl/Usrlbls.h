#pragma once

// A label that shows its caption as a hint when the caption does not fit, shortens an
// overlong caption with an ellipsis, draws a box, frame or underline border, and can show its
// text in a colour that reverts after a time.

#include <functional>
#include <memory>

#include "platform/vcl/hint.h"
#include "platform/vcl/label.h"
#include "platform/vcl/timer.h"

namespace Usrvcl {

enum TLabelBorderShape { lbsBox, lbsFrame, lbsUnderline };
enum TLabelBorderStyle { lbsNone, lbsFlat, lbsLowered, lbsRaised };
enum TTextEllipsis { telNone, telEndEllipsis, telPathEllipsis };

using TLabelHintEvent = std::function<void(TObject* sender, std::string& hint, TPoint& pos)>;

class TCustomHintLabel : public TCustomLabel {
public:
    explicit TCustomHintLabel(TComponent* owner);

    TLabelBorderShape BorderShape() const { return border_shape_; }
    TLabelBorderStyle BorderStyle() const { return border_style_; }
    int BorderWidth() const { return border_width_; }
    TTextEllipsis TextEllipsis() const { return text_ellipsis_; }
    void SetBorderShape(TLabelBorderShape v);
    void SetBorderStyle(TLabelBorderStyle v);
    // Also sizes an auto-sized label again: it is the text plus twice the border.
    void SetBorderWidth(int v);
    void SetTextEllipsis(TTextEllipsis v);

    int DefaultInterval = 3000;
    bool ShowLabelHint = true;
    TLabelHintEvent OnLabelHint;

    // Shows the text in colour until the interval (DefaultInterval when 0 or less) passes; a
    // new call restarts the period. A disabled label keeps its normal colours.
    void SetTimerTextColor(TColor color, int interval);
    void DoTimer(TObject* sender);
    TColor TimedTextColor() const { return timed_color_; }
    bool TimerActive() const { return timer_ != nullptr; }

    virtual void LabelHint(std::string& hint, TPoint& pos);
    // Answers the hint request: 0 with the caption as hint when it does not fit, 1 for none.
    int CMHintShow(THintInfo& info) override;

protected:
    void Paint() override;
    void DoDrawText(TRect& r, unsigned flags) override;

private:
    void DrawBorder();

    TLabelBorderShape border_shape_ = lbsBox;
    TLabelBorderStyle border_style_ = lbsNone;
    int border_width_ = 0;
    TTextEllipsis text_ellipsis_ = telNone;
    TTimer* timer_ = nullptr; // owned as a component
    TColor timed_color_ = clNone;
};

class THintLabel : public TCustomHintLabel {
public:
    using TCustomHintLabel::TCustomHintLabel;
};

namespace Usrlbls {
// Puts THintLabel on the palette page "User".
void Register();
} // namespace Usrlbls

} // namespace Usrvcl
