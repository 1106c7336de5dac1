// Panel 3 of the status bar: the cursor coordinates, or while the machine link waits the busy
// animation, a frame of eight drawn across the panel. With the animation set to its own box
// (CAM_PROCESS_ANIMATION_NEW) the panel shows plain text and the frames go to PaintBox1.

#include "app/main_window.h"
#include "app/marquee.h"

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

} // namespace

void TForm1::CreateStatusPanels() {
    for (const int width : kPanelWidths)
        StatusBar1->Panels().Add()->Width = width;
    StatusBar1->Panels().Items(kAnimationPanel)->Style = psOwnerDraw;
    StatusBar1->OnDrawPanel = [this](TStatusBar* bar, TStatusPanel* panel, const TRect& rect) {
        StatusBar1DrawPanel(bar, panel, rect);
    };
    MarqueeImage2 = make_marquee_strip(qRgb(0, 0, 160));
    MarqueeImage3 = make_marquee_strip(qRgb(192, 0, 0));
    PaintBox1 = new TPaintBox(this);
    PaintBox1->SetName("PaintBox1");
    PaintBox1->SetAlign(alClient);
    PaintBox1->SetParent(ScrollBox1);
    PaintBox1->OnPaint = [this](TObject*) { DrawBusyAnimationBox(); };
}

void TForm1::ApplyAnimationStyle() {
    // In its own box the animation leaves panel 3 to plain text.
    StatusBar1->Panels().Items(kAnimationPanel)->Style =
        Settings.ProcessAnimation ? psText : psOwnerDraw;
    if (!Settings.ProcessAnimation)
        ScrollBox1->SetVisible(false);
}

void TForm1::DrawMarqueeFrame(TCanvas& canvas, const TRect& rect) {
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

void TForm1::StatusBar1DrawPanel(TStatusBar* bar, TStatusPanel* panel, const TRect& rect) {
    if (bar->Panels().IndexOf(panel) != kAnimationPanel)
        return;
    const TRect r(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    TCanvas& canvas = *bar->Canvas();
    if (MarqueeDepth() <= 0) {
        const int y = r.Top + (r.Bottom - r.Top - canvas.TextHeight(CursorPositionText)) / 2;
        canvas.TextRect(r, r.Left, y, CursorPositionText);
        return;
    }
    DrawMarqueeFrame(canvas, r);
}

void TForm1::DrawBusyAnimationBox() {
    if (MarqueeDepth() <= 0)
        return;
    const TRect bounds = PaintBox1->ClientRect();
    DrawMarqueeFrame(*PaintBox1->Canvas(),
                     TRect(bounds.Left + 1, bounds.Top + 1, bounds.Right - 1, bounds.Bottom - 1));
}
