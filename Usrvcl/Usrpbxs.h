#pragma once

// A small plotting control: a rectangle of real coordinates (the window) mapped linearly onto
// the client area less four margins (the viewport), drawn with a frame, a two-level grid, axes
// at zero and numeric labels in the margins. The right button pans, the left one selects a
// rectangle, which by default zooms into it. Pixel values are truncated, not rounded.

#include <functional>
#include <string>

#include "platform/vcl/control.h"
#include "platform/vcl/hint.h"

namespace Usrvcl {

struct TDPoint {
    double x = 0;
    double y = 0;
};

// Left, Top, Right, Bottom in real coordinates; Top may be above Bottom (y growing upward).
struct TDRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
    bool operator==(const TDRect& o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
};

using TPointHintEvent =
    std::function<void(TObject* sender, int col, int row, std::string& hint, TPoint& pos)>;

// A paint box that asks for a hint text at the pointer and shows it beside the cursor.
class THintPaintBox : public TPaintBox {
public:
    explicit THintPaintBox(TComponent* owner);

    bool ShowPointHint = true;
    TPointHintEvent OnPointHint;

    virtual void PointHint(int x, int y, std::string& hint, TPoint& pos);
    // Answers the hint request: 0 to show the hint that info now holds, 1 to show none.
    int CMHintShow(THintInfo& info) override;
};

// Four margins in pixels, indexed Left 0, Top 1, Right 2, Bottom 3.
class TBorderWidths : public TPersistent {
public:
    int GetValue(int index) const;
    // Stores the value and reports a change, also for an equal value.
    void SetValue(int index, int value);
    int Left() const { return values_[0]; }
    int Top() const { return values_[1]; }
    int Right() const { return values_[2]; }
    int Bottom() const { return values_[3]; }
    void Assign(const TBorderWidths& source);
    virtual void Change();
    void PublishProperties(TPropList& list) override;

    TNotifyEvent OnChange;

private:
    int values_[4] = {0, 0, 0, 0};
};

enum TPlotBoxOption : unsigned {
    pboEditable = 1u << 0,
    pboAutoHorzInterval = 1u << 1,
    pboAutoVertInterval = 1u << 2,
    pboFixedSelectionAspect = 1u << 3,
};

using TFormatLabelEvent =
    std::function<void(TObject* sender, double value, TLabelPosition position, std::string& text)>;
using TPlotSelectRectEvent = std::function<void(TObject* sender, const TRect& rect, bool& done)>;

// Grid interval for an extent: 1, 2 or 5 times a power of ten, about a tenth to a twentieth of
// the extent.
double AutoInterval(double extent);

class TCustomPlotBox : public THintPaintBox {
public:
    explicit TCustomPlotBox(TComponent* owner);

    TRect GetViewportRect();
    TPoint WindowToViewport(double x, double y);
    TDPoint ViewportToWindow(int x, int y);
    const TDRect& GetWindowRect() const { return window_; }
    void SetWindowRect(const TDRect& r);
    void Zoom(double factor);

    TBorderWidths& BorderWidths() { return border_; }
    void SetBorderWidths(const TBorderWidths& source) { border_.Assign(source); }
    TPen& AxesPen() { return axes_pen_; }
    TPen& FinePen() { return fine_pen_; }
    TPen& LinePen() { return line_pen_; }
    TPen& ViewportPen() { return viewport_pen_; }
    TBrush& ViewportBrush() { return viewport_brush_; }
    void SetAxesPen(const TPen& p) { axes_pen_.Assign(p); }
    void SetFinePen(const TPen& p) { fine_pen_.Assign(p); }
    void SetLinePen(const TPen& p) { line_pen_.Assign(p); }
    void SetViewportPen(const TPen& p) { viewport_pen_.Assign(p); }
    void SetViewportBrush(const TBrush& b) { viewport_brush_.Assign(b); }

    double HorzInterval() const { return horz_interval_; }
    double VertInterval() const { return vert_interval_; }
    int HorzFrequency() const { return horz_frequency_; }
    int VertFrequency() const { return vert_frequency_; }
    unsigned LabelPositions() const { return label_positions_; }
    unsigned Options() const { return options_; }
    bool Transparent() const { return transparent_; }
    void SetHorzInterval(double v);
    void SetVertInterval(double v);
    void SetHorzFrequency(int v);
    void SetVertFrequency(int v);
    // A set of 1 << TLabelPosition bits.
    void SetLabelPositions(unsigned v);
    void SetOptions(unsigned v);
    void SetTransparent(bool v);

    virtual void Change();
    virtual std::string FormatLabel(double value, TLabelPosition position);
    virtual void SelectRect(const TRect& r);
    void ClipViewport();
    void UnclipViewport();
    // Paints the box into another canvas, with rect in place of the client rectangle.
    void PaintTo(TCanvas* canvas, const TRect& rect);

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnDrawViewport;
    TFormatLabelEvent OnFormatLabel;
    TPlotSelectRectEvent OnSelectRect;

protected:
    void Paint() override;

private:
    struct Axis {
        double interval;
        int frequency;
    };
    void DrawGrid(const Axis& rows, const Axis& columns);
    void DrawRow(double y, TPen& pen, bool labels);
    void DrawColumn(double x, TPen& pen, bool labels);
    void DrawRubberRect();
    TPoint AspectPoint(const TPoint& p);
    TPoint SelectionCorner(const TPoint& p);

    TBorderWidths border_;
    TDRect window_{-1, 1, 1, -1};
    double horz_interval_ = 0.1;
    double vert_interval_ = 0.1;
    int horz_frequency_ = 5;
    int vert_frequency_ = 5;
    unsigned label_positions_ = 1u << lpAbove | 1u << lpLeft;
    TPen axes_pen_;
    TPen fine_pen_;
    TPen line_pen_;
    TBrush viewport_brush_;
    TPen viewport_pen_;
    unsigned options_ = pboEditable | pboAutoHorzInterval | pboAutoVertInterval;
    bool transparent_ = false;
    unsigned char drag_ = 0;
    TPoint anchor_;
    TPoint corner_;
    TRect paint_rect_;
    bool painting_to_ = false;
};

class TPlotBox : public TCustomPlotBox {
public:
    using TCustomPlotBox::TCustomPlotBox;
    void PublishProperties(TPropList& list) override;
};

namespace Usrpbxs {
// Puts THintPaintBox and TPlotBox on the palette page "User".
void Register();
} // namespace Usrpbxs

} // namespace Usrvcl
