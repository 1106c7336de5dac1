/*
 * Draws a linear plot and lets the mouse move its window, the real-coordinate rectangle on view.
 * WindowToViewport and ViewportToWindow carry the mapping for both drawing and dragging, and both
 * start from GetViewportRect, so PaintTo can redirect everything by swapping the rectangle behind
 * it. Changes to the window, pens, margins or options end in Change, which invalidates the box and
 * tells OnChange; the next Paint then works out the grid afresh. A drag runs from MouseDown to
 * MouseUp, with its mode in drag_ and its pixel positions in anchor_ and corner_.
 */
#include "Usrvcl/Usrpbxs.h"

#include "Usrvcl/Usrutils.h"
#include "Usrvcl/view_geometry.h"

#include <cmath>
#include <cstdlib>

#include "platform/sysutils.h"
#include "platform/vcl/class_registry.h"
#include "platform/vcl/exceptions.h"

namespace Usrvcl {

namespace {

// Grids of more lines than this are not drawn: they could not show on any screen, and the
// line indices would not fit the integers they are counted in.
constexpr double kMaxGridIndex = 1e6;

// Guards the divisions of the coordinate mapping, so a window or viewport with no extent raises an
// exception instead of yielding infinite coordinates.
double checked_ratio(double num, double den) {
    if (den == 0)
        throw EZeroDivide("Floating point division by zero");
    return num / den;
}

bool has(unsigned set, TLabelPosition p) {
    return (set & 1u << p) != 0;
}

} // namespace

// Picks a power of ten u that leaves c / u between about 2 and 20, then a fraction of u by the
// size of that quotient. Extent 2 gives u = 1 and step 0.1; 30 gives u = 10 and step 2; 70 gives
// step 5; 100 gives step 10. The sign is dropped because a window may run downward. A zero,
// infinite or NaN extent returns 0, which DrawGrid takes as no grid.
double AutoInterval(double extent) {
    const double c = std::fabs(extent);
    if (!(c > 0) || !std::isfinite(c))
        return 0;
    const double u = std::pow(10.0, std::floor(std::log10(c) - 0.3));
    const int d = TruncToPixel(c / u);
    return d < 2.5 ? u * 0.1 : d < 5 ? u * 0.2 : d < 10 ? u * 0.5 : u;
}

THintPaintBox::THintPaintBox(TComponent* owner) : TPaintBox(owner) {
    // With the mouse captured, a drag that leaves the control still gets its moves and its button
    // release.
    SetControlStyle(ControlStyle() | csCaptureMouse);
}

void THintPaintBox::PointHint(int x, int y, std::string& hint, TPoint& pos) {
    if (OnPointHint)
        OnPointHint(this, x, y, hint, pos);
}

int THintPaintBox::CMHintShow(THintInfo& info) {
    if (!ShowPointHint)
        return TPaintBox::CMHintShow(info);
    std::string hint;
    const TPoint screen = ClientToScreen(info.CursorPos);
    TPoint pos(screen.X + 18, screen.Y + 18);
    PointHint(info.CursorPos.X, info.CursorPos.Y, hint, pos);
    // Built from pos after PointHint has run, so a handler that moves the hint moves this
    // one-pixel rectangle too.
    return ShowStickyHint(info, {pos.X, pos.Y, pos.X + 1, pos.Y + 1}, pos, hint);
}

// The mask wraps the index into 0..3, so 4 reads the left margin and -1 the bottom one.
int TBorderWidths::GetValue(int index) const {
    return values_[index & 3];
}

void TBorderWidths::SetValue(int index, int value) {
    values_[index & 3] = value;
    Change();
}

// Copies all four values before the single Change, so a listener never sees a mix of old and new
// margins. The handler itself is not copied.
void TBorderWidths::Assign(const TBorderWidths& source) {
    for (int i = 0; i < 4; ++i)
        values_[i] = source.values_[i];
    Change();
}

void TBorderWidths::Change() {
    if (OnChange)
        OnChange(this);
}

void TBorderWidths::PublishProperties(TPropList& list) {
    const char* names[] = {"Left", "Top", "Right", "Bottom"};
    // The lambdas outlive the loop, so i is captured by value. Edits go through SetValue and thus
    // reach OnChange.
    for (int i = 0; i < 4; ++i)
        list.AddInteger(
            names[i], [this, i] { return GetValue(i); },
            [this, i](long long v) { SetValue(i, static_cast<int>(v)); });
}

TCustomPlotBox::TCustomPlotBox(TComponent* owner) : THintPaintBox(owner) {
    SetBounds(Left(), Top(), 105, 105);
    border_.SetValue(0, 81);
    border_.SetValue(1, 21);
    border_.SetValue(2, 1);
    border_.SetValue(3, 1);
    axes_pen_.SetColor(clBlue);
    fine_pen_.SetColor(clSilver);
    fine_pen_.SetStyle(psDot);
    line_pen_.SetColor(clSilver);
    viewport_brush_.SetColor(clWhite);
    viewport_pen_.SetColor(clBlack);
    // Connected only after the defaults above are set, so construction doesn't fire Change for
    // each of them. Change is virtual, so a derived class's override also hears of pen, brush and
    // margin edits.
    const TNotifyEvent changed = [this](TObject*) { Change(); };
    border_.OnChange = changed;
    for (TGraphicsObject* g : std::initializer_list<TGraphicsObject*>{
             &axes_pen_, &fine_pen_, &line_pen_, &viewport_brush_, &viewport_pen_})
        g->OnChange = changed;
}

// Nothing is clamped: margins wider than the client area give a rectangle with Right below Left,
// and callers have to cope with it.
TRect TCustomPlotBox::GetViewportRect() {
    const TRect c = painting_to_ ? paint_rect_ : ClientRect();
    return {c.Left + border_.Left(), c.Top + border_.Top(), c.Right - border_.Right(),
            c.Bottom - border_.Bottom()};
}

// With a client area of 105 by 105 and the default margins, the viewport is 81..104 by 21..104. In
// the default window, x = 0 maps to 81 + 1 * 23 / 2 = 92.5, cut to 92, and y = 0 to 62.5, cut to
// 62. Both ratios are computed on every call, so the window needs a width and a height even when
// the caller uses one coordinate.
TPoint TCustomPlotBox::WindowToViewport(double x, double y) {
    const TRect vr = GetViewportRect();
    const TDRect& w = window_;
    return {
        TruncToPixel(vr.Left + (x - w.Left) * checked_ratio(vr.Right - vr.Left, w.Right - w.Left)),
        TruncToPixel(vr.Top + (y - w.Top) * checked_ratio(vr.Bottom - vr.Top, w.Bottom - w.Top))};
}

// The inverse mapping, here dividing by the viewport's size, which must not be zero. Because
// pixels were truncated, a round trip returns a nearby value, not the same one.
TDPoint TCustomPlotBox::ViewportToWindow(int x, int y) {
    const TRect vr = GetViewportRect();
    const TDRect& w = window_;
    return {w.Left + (x - vr.Left) * checked_ratio(w.Right - w.Left, vr.Right - vr.Left),
            w.Top + (y - vr.Top) * checked_ratio(w.Bottom - w.Top, vr.Bottom - vr.Top)};
}

void TCustomPlotBox::SetWindowRect(const TDRect& r) {
    // Stops an OnChange handler that sets the same rectangle again, as two linked plots might,
    // from recursing.
    if (r == window_)
        return;
    window_ = r;
    Change();
}

void TCustomPlotBox::Zoom(double factor) {
    const double cx = (window_.Left + window_.Right) / 2;
    const double cy = (window_.Top + window_.Bottom) / 2;
    auto scaled = [factor](double c, double v) { return c + factor * (v - c); };
    SetWindowRect({scaled(cx, window_.Left), scaled(cy, window_.Top), scaled(cx, window_.Right),
                   scaled(cy, window_.Bottom)});
}

// Takes effect in Paint only while pboAutoHorzInterval is off; SetVertInterval depends on
// pboAutoVertInterval in the same way.
void TCustomPlotBox::SetHorzInterval(double v) {
    if (SetIfChanged(horz_interval_, v))
        Change();
}
void TCustomPlotBox::SetVertInterval(double v) {
    if (SetIfChanged(vert_interval_, v))
        Change();
}
// With frequency 5, each fifth line is a labelled main line and those between are fine; with 1 or
// less all of them are main lines.
void TCustomPlotBox::SetHorzFrequency(int v) {
    if (SetIfChanged(horz_frequency_, v))
        Change();
}
void TCustomPlotBox::SetVertFrequency(int v) {
    if (SetIfChanged(vert_frequency_, v))
        Change();
}
void TCustomPlotBox::SetLabelPositions(unsigned v) {
    if (SetIfChanged(label_positions_, v))
        Change();
}
void TCustomPlotBox::SetOptions(unsigned v) {
    if (SetIfChanged(options_, v))
        Change();
}
void TCustomPlotBox::SetTransparent(bool v) {
    if (SetIfChanged(transparent_, v))
        Change();
}

void TCustomPlotBox::Change() {
    Invalidate();
    if (OnChange)
        OnChange(this);
}

std::string TCustomPlotBox::FormatLabel(double value, TLabelPosition position) {
    std::string text = FloatToStr(value);
    // The handler gets the default text and may replace it. It is asked once per label side, so
    // left and right labels can differ.
    if (OnFormatLabel)
        OnFormatLabel(this, value, position, text);
    return text;
}

void TCustomPlotBox::ClipViewport() {
    QRegion viewport(ToQRect(GetViewportRect()));
    const auto current = Canvas()->ClipRegion();
    // Intersecting with the current region keeps an outer clip in force while the viewport is
    // drawn.
    Canvas()->SetClipRegion(current ? *current & viewport : viewport);
}

void TCustomPlotBox::UnclipViewport() {
    Canvas()->SetClipRegion(std::nullopt);
}

void TCustomPlotBox::Paint() {
    TCanvas& c = *Canvas();
    c.Font().Assign(Font());
    const TRect client = painting_to_ ? paint_rect_ : ClientRect();
    if (!transparent_) {
        c.Brush().SetStyle(bsSolid);
        c.Brush().SetColor(Color());
        c.FillRect(client);
    }
    const TRect vr = GetViewportRect();
    // One pixel larger on each side, so that a one-pixel frame lies around the viewport and not on
    // its edge pixels.
    const TRect frame(vr.Left - 1, vr.Top - 1, vr.Right + 1, vr.Bottom + 1);
    if (frame.Width() > 0 && frame.Height() > 0) {
        c.Pen().Assign(viewport_pen_);
        c.Brush().Assign(viewport_brush_);
        c.Rectangle(frame);
    }
    // A handler that throws must not leave the canvas clipped, as the labels and later drawing go
    // outside the viewport.
    auto clipped = [this](const std::function<void()>& draw) {
        ClipViewport();
        try {
            draw();
        } catch (...) {
            UnclipViewport();
            throw;
        }
        UnclipViewport();
    };
    clipped([this] {
        if (OnDrawViewport)
            OnDrawViewport(this);
    });
    const double rows = options_ & pboAutoVertInterval ? AutoInterval(window_.Bottom - window_.Top)
                                                       : vert_interval_;
    const double columns = options_ & pboAutoHorzInterval
                               ? AutoInterval(window_.Right - window_.Left)
                               : horz_interval_;
    // Runs unclipped because the labels lie in the margins; DrawRow and DrawColumn drop lines
    // outside the viewport themselves. OnDrawViewport has drawn beneath the grid by now, and the
    // inherited Paint draws on top of it.
    DrawGrid({rows, vert_frequency_}, {columns, horz_frequency_});
    clipped([this] { TPaintBox::Paint(); });
}

void TCustomPlotBox::DrawGrid(const Axis& rows, const Axis& columns) {
    auto range = [](double a, double b, double step, int& i0, int& i1) {
        // Written as a negation so that a NaN step is refused as well. The limit is tested before
        // the conversion to int.
        if (!(step > 0) || std::fabs(a / step) > kMaxGridIndex ||
            std::fabs(b / step) > kMaxGridIndex)
            return false;
        i0 = TruncToPixel(a / step);
        i1 = TruncToPixel(b / step);
        // A window whose Top is above its Bottom yields the indices in descending order.
        if (i0 > i1)
            std::swap(i0, i1);
        return true;
    };
    int iy0 = 0, iy1 = -1, ix0 = 0, ix1 = -1;
    const bool have_rows = range(window_.Top, window_.Bottom, rows.interval, iy0, iy1);
    const bool have_columns = range(window_.Left, window_.Right, columns.interval, ix0, ix1);
    TCanvas& c = *Canvas();
    TPenRecall pen(c.Pen());
    TBrushRecall brush(c.Brush());
    c.Brush().SetStyle(bsClear);
    // In both tests the check of f comes first, so a frequency of 0 never reaches the remainder.
    // Index 0 is left out of both and belongs to the axes.
    auto fine = [](int i, int f) { return f > 1 && i != 0 && i % f != 0; };
    auto main = [](int i, int f) { return i != 0 && (f <= 1 || i % f == 0); };
    // Fine lines come first, then main lines, then axes, so that the stronger line stays on top
    // where they cross. In the default window with step 0.1 and frequency 5, the indices run from
    // -10 to 10: multiples of 5 are main, 0 is the axis and the rest are fine.
    for (int i = iy0; have_rows && i <= iy1; ++i)
        if (fine(i, rows.frequency))
            DrawRow(rows.interval * i, fine_pen_, false);
    for (int j = ix0; have_columns && j <= ix1; ++j)
        if (fine(j, columns.frequency))
            DrawColumn(columns.interval * j, fine_pen_, false);
    for (int i = iy0; have_rows && i <= iy1; ++i)
        if (main(i, rows.frequency))
            DrawRow(rows.interval * i, line_pen_, true);
    for (int j = ix0; have_columns && j <= ix1; ++j)
        if (main(j, columns.frequency))
            DrawColumn(columns.interval * j, line_pen_, true);
    if (have_rows && iy0 <= 0 && 0 <= iy1)
        DrawRow(0, axes_pen_, true);
    if (have_columns && ix0 <= 0 && 0 <= ix1)
        DrawColumn(0, axes_pen_, true);
}

void TCustomPlotBox::DrawRow(double y, TPen& pen, bool labels) {
    const TRect vr = GetViewportRect();
    const int r = WindowToViewport(window_.Left, y).Y;
    // The far edge is exclusive: in the default window y = 1 falls on the viewport's top pixel and
    // is drawn, while y = -1 falls on Bottom and is not, label included.
    if (r < vr.Top || r >= vr.Bottom)
        return;
    TCanvas& c = *Canvas();
    c.Pen().Assign(pen);
    c.MoveTo(vr.Left, r);
    c.LineTo(vr.Right, r);
    if (!labels)
        return;
    for (TLabelPosition p : {lpLeft, lpRight}) {
        if (!has(label_positions_, p))
            continue;
        const std::string text = FormatLabel(y, p);
        const TPoint e = c.TextExtent(text);
        c.TextOut(p == lpLeft ? vr.Left - e.X - 3 : vr.Right + 3, r - e.Y / 2, text);
    }
}

void TCustomPlotBox::DrawColumn(double x, TPen& pen, bool labels) {
    const TRect vr = GetViewportRect();
    const int k = WindowToViewport(x, window_.Top).X;
    if (k < vr.Left || k >= vr.Right)
        return;
    TCanvas& c = *Canvas();
    c.Pen().Assign(pen);
    c.MoveTo(k, vr.Top);
    c.LineTo(k, vr.Bottom);
    if (!labels)
        return;
    for (TLabelPosition p : {lpAbove, lpBelow}) {
        if (!has(label_positions_, p))
            continue;
        const std::string text = FormatLabel(x, p);
        const TPoint e = c.TextExtent(text);
        c.TextOut(k - e.X / 2, p == lpAbove ? vr.Top - e.Y - 2 : vr.Bottom + 2, text);
    }
}

void TCustomPlotBox::SelectRect(const TRect& r) {
    bool done = false;
    if (OnSelectRect)
        OnSelectRect(this, r, done);
    // A handler that sets done has dealt with the selection, and the window stays as it is.
    if (done)
        return;
    const TDPoint w0 = ViewportToWindow(r.Left, r.Top);
    const TDPoint w1 = ViewportToWindow(r.Right, r.Bottom);
    if (!(options_ & pboFixedSelectionAspect)) {
        SetWindowRect({w0.x, w0.y, w1.x, w1.y});
        return;
    }
    const double k = checked_ratio(window_.Bottom - window_.Top, window_.Right - window_.Left);
    // The bottom follows from the width and the old aspect, not from the pixel height, so rounding
    // can't creep into the aspect. The ratio is signed: in the default window k = -1, and a
    // selection from (-0.5, 0.5) to x = 0.5 ends at y = -0.5, keeping y upward.
    SetWindowRect({w0.x, w0.y, w1.x, w0.y + (w1.x - w0.x) * k});
}

void TCustomPlotBox::PaintTo(TCanvas* canvas, const TRect& rect) {
    paint_rect_ = rect;
    // While this is set, GetViewportRect and both mappings work in rect, also for handlers called
    // during Paint. The flag, the canvas target and the lock must be undone on both ways out, or
    // later painting would stay redirected.
    painting_to_ = true;
    canvas->Lock();
    SetCanvasTarget(canvas);
    try {
        Paint();
    } catch (...) {
        SetCanvasTarget(nullptr);
        canvas->Unlock();
        painting_to_ = false;
        throw;
    }
    SetCanvasTarget(nullptr);
    canvas->Unlock();
    painting_to_ = false;
}

// The longer move leads and the other follows the viewport's shape. With a 200 by 100 viewport,
// anchor (10, 10) and p (50, 15), dx = 40 gives n = 20 and the corner (50, 30). The sign of the
// shorter move picks the side, with zero counting as right or down.
TPoint TCustomPlotBox::AspectPoint(const TPoint& p) {
    const TRect vr = GetViewportRect();
    const int dx = p.X - anchor_.X, dy = p.Y - anchor_.Y;
    const double w = vr.Width(), h = vr.Height();
    if (std::abs(dx) < std::abs(dy)) {
        const int n = TruncToPixel(std::fabs(dy * checked_ratio(w, h)) + 0.5);
        return {anchor_.X + (dx < 0 ? -n : n), p.Y};
    }
    const int n = TruncToPixel(std::fabs(dx * checked_ratio(h, w)) + 0.5);
    return {p.X, anchor_.Y + (dy < 0 ? -n : n)};
}

TPoint TCustomPlotBox::SelectionCorner(const TPoint& p) {
    return options_ & pboFixedSelectionAspect ? AspectPoint(p) : p;
}

void TCustomPlotBox::DrawRubberRect() {
    ClipViewport();
    Usrutils::DrawRubberRect(Canvas(), TRect(anchor_, corner_));
    UnclipViewport();
    Invalidate();
}

void TCustomPlotBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THintPaintBox::MouseDown(button, shift, x, y);
    if (!(options_ & pboEditable) || !GetViewportRect().Contains({x, y}))
        return;
    // Mode 1 pans and 2 selects. For a selection, corner_ starts on the anchor, as DrawRubberRect
    // reads both.
    if (button == mbRight) {
        drag_ = 1;
        anchor_ = {x, y};
    } else if (button == mbLeft) {
        drag_ = 2;
        anchor_ = corner_ = {x, y};
        DrawRubberRect();
    }
}

void TCustomPlotBox::MouseMove(TShiftState shift, int x, int y) {
    THintPaintBox::MouseMove(shift, x, y);
    if (!(options_ & pboEditable))
        return;
    // Shifts the window against the drag, so the grabbed point stays under the pointer: with 0..10
    // across 100 pixels, 20 pixels to the right give -2..8. The anchor then moves along, since the
    // next step is measured in the shifted window. Moves outside the viewport leave it alone, and
    // the pan catches up on return.
    if (drag_ == 1 && GetViewportRect().Contains({x, y})) {
        const TDPoint w0 = ViewportToWindow(anchor_.X, anchor_.Y);
        const TDPoint w1 = ViewportToWindow(x, y);
        const double dx = w1.x - w0.x, dy = w1.y - w0.y;
        SetWindowRect(
            {window_.Left - dx, window_.Top - dy, window_.Right - dx, window_.Bottom - dy});
        anchor_ = {x, y};
    } else if (drag_ == 2) {
        // One call covers the old rectangle and the next the new one, so corner_ must change
        // between them.
        DrawRubberRect();
        corner_ = SelectionCorner({x, y});
        DrawRubberRect();
    }
}

void TCustomPlotBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    THintPaintBox::MouseUp(button, shift, x, y);
    const unsigned char drag = drag_;
    // Cleared before the tests, so a release ends the drag even if editing was switched off
    // meanwhile.
    drag_ = 0;
    if (!(options_ & pboEditable) || drag != 2)
        return;
    DrawRubberRect();
    // A plain click, a drag without width or height, or a release outside the viewport selects
    // nothing. Normalizing lets the user drag in any direction without mirroring the window.
    if (GetViewportRect().Contains({x, y}) && x != anchor_.X && y != anchor_.Y)
        SelectRect(TRect(anchor_, SelectionCorner({x, y})).Normalized());
}

void TPlotBox::PublishProperties(TPropList& list) {
    TCustomPlotBox::PublishProperties(list);
    // These hand out the box's own objects, so an edit to one fires the OnChange set in the
    // constructor and repaints.
    list.AddObject("BorderWidths", [this] { return &BorderWidths(); });
    list.AddObject("AxesPen", [this] { return &AxesPen(); });
    list.AddObject("FinePen", [this] { return &FinePen(); });
    list.AddObject("LinePen", [this] { return &LinePen(); });
    list.AddObject("ViewportBrush", [this] { return &ViewportBrush(); });
    list.AddObject("ViewportPen", [this] { return &ViewportPen(); });
    list.AddInteger(
        "HorzFrequency", [this] { return HorzFrequency(); },
        [this](long long v) { SetHorzFrequency(static_cast<int>(v)); });
    list.AddInteger(
        "VertFrequency", [this] { return VertFrequency(); },
        [this](long long v) { SetVertFrequency(static_cast<int>(v)); });
}

void Usrpbxs::Register() {
    RegisterComponent<THintPaintBox>("User", "THintPaintBox");
    RegisterComponent<TPlotBox>("User", "TPlotBox");
}

} // namespace Usrvcl
