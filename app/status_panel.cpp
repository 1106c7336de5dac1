// Panel 3 of the status bar and the busy animation's box (see status_panel.h).

#include "app/status_panel.h"

#include "app/marquee.h"
#include "app/program_settings.h"
#include "platform/vcl/control.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/status_bar.h"

namespace {

constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 16;
constexpr int kFrames = 8;
// The six panels of the status bar; panel 3 is the owner-drawn one.
constexpr int kPanelWidths[] = {0, 120, 500, 150, 50, 50};
constexpr int kAnimationPanel = 3;

// A strip of eight frames, 8 x 16 pixels each: a block that moves down and up again, in the
// colour of the phase (blue while the machine works, red once Escape asked it to stop).
QImage make_marquee_strip(QRgb colour) {
    QImage strip(kFrameWidth * kFrames, kFrameHeight, QImage::Format_RGB32);
    strip.fill(qRgb(212, 208, 200));
    for (int frame = 0; frame < kFrames; ++frame) {
        const int top = (frame < kFrames / 2 ? frame : kFrames - 1 - frame) * 3;
        for (int y = top; y < top + 5 && y < kFrameHeight; ++y)
            for (int x = 1; x < kFrameWidth - 1; ++x)
                strip.setPixel(frame * kFrameWidth + x, y, colour);
    }
    return strip;
}

// The animation's own box ("ScrollBox1") at the bottom of the window, hidden until a busy
// phase shows it.
TPanel& make_animation_box(TComponent* owner, TWinControl* parent) {
    auto* box = new TPanel(owner);
    box->SetName("ScrollBox1");
    box->SetBounds(0, 0, 147, 24);
    box->SetAlign(alBottom);
    box->SetVisible(false);
    box->SetParent(parent);
    return *box;
}

TRect inside_border(const TRect& rect) {
    return TRect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
}

} // namespace

StatusBarPanel::StatusBarPanel(TComponent* owner, TStatusBar& bar, TWinControl* parent,
                               const ProgramSettings& settings)
    : MarqueeImage2(make_marquee_strip(qRgb(0, 0, 160))),
      MarqueeImage3(make_marquee_strip(qRgb(192, 0, 0))), bar_(bar),
      box_(make_animation_box(owner, parent)), settings_(settings) {
    for (const int width : kPanelWidths)
        bar_.Panels().Add()->Width = width;
    bar_.Panels().Items(kAnimationPanel)->Style = psOwnerDraw;
    bar_.OnDrawPanel = [this](TStatusBar* b, TStatusPanel* panel, const TRect& rect) {
        DrawPanel(b, panel, rect);
    };
    PaintBox1 = new TPaintBox(owner);
    PaintBox1->SetName("PaintBox1");
    PaintBox1->SetAlign(alClient);
    PaintBox1->SetParent(&box_);
    PaintBox1->OnPaint = [this](TObject*) { DrawAnimationBox(); };
}

// The bar and the paint box are the owner's and outlive this object: their paints must not
// reach it then.
StatusBarPanel::~StatusBarPanel() {
    bar_.OnDrawPanel = nullptr;
    PaintBox1->OnPaint = nullptr;
}

void StatusBarPanel::SetText(int index, const std::string& text) {
    if (index < 0 || index >= kViewTexts)
        return;
    texts_[index] = text;
    if (index < bar_.Panels().Count()) {
        bar_.Panels().Items(index)->Text = text;
        bar_.Invalidate();
    }
}

std::string StatusBarPanel::Text(int index) const {
    return index >= 0 && index < kViewTexts ? texts_[index] : std::string();
}

bool StatusBarPanel::InOwnBox() const {
    return settings_.ProcessAnimation;
}

void StatusBarPanel::ApplyAnimationStyle() {
    // In its own box the animation leaves panel 3 to plain text.
    bar_.Panels().Items(kAnimationPanel)->Style = InOwnBox() ? psText : psOwnerDraw;
    if (!InOwnBox())
        box_.SetVisible(false);
}

void StatusBarPanel::RedrawBusyFrame() {
    if (InOwnBox())
        box_.Invalidate();
    else
        bar_.Invalidate();
}

void StatusBarPanel::ShowAnimationBox(bool visible) {
    if (InOwnBox())
        box_.SetVisible(visible);
}

void StatusBarPanel::DrawFrame(TCanvas& canvas, const TRect& rect) {
    const QImage& strip = MarqueeStopKey ? MarqueeImage3 : MarqueeImage2;
    const int source_x = (MarqueePhase() / 4) * kFrameWidth;
    // The same frame across the whole width; the last copy may reach past the right edge.
    for (int x = rect.Left; x < rect.Right; x += kFrameWidth)
        for (int dy = 0; dy < kFrameHeight; ++dy)
            for (int dx = 0; dx < kFrameWidth; ++dx) {
                const QRgb pixel = strip.pixel(source_x + dx, dy);
                canvas.SetPixel(x + dx, 4 + dy, RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
            }
}

void StatusBarPanel::DrawPanel(TStatusBar* bar, TStatusPanel* panel, const TRect& rect) {
    if (bar->Panels().IndexOf(panel) != kAnimationPanel)
        return;
    const TRect r = inside_border(rect);
    TCanvas& canvas = *bar->Canvas();
    if (MarqueeDepth() <= 0) {
        const int y = r.Top + (r.Bottom - r.Top - canvas.TextHeight(CursorPositionText)) / 2;
        canvas.TextRect(r, r.Left, y, CursorPositionText);
        return;
    }
    DrawFrame(canvas, r);
}

void StatusBarPanel::DrawAnimationBox() {
    if (MarqueeDepth() <= 0)
        return;
    DrawFrame(*PaintBox1->Canvas(), inside_border(PaintBox1->ClientRect()));
}
