#pragma once

// Panel 3 of the status bar: the cursor coordinates, or while the machine link waits the busy
// animation, a frame of eight drawn across the panel. With the animation set to its own box
// ("CAM_PROCESS_ANIMATION_NEW") the panel shows plain text and the frames go to the paint box
// inside the animation box.

#include <string>

#include <QImage>

#include "platform/vcl/types.h"

class TCanvas;
class TComponent;
class TPaintBox;
class TPanel;
class TStatusBar;
class TStatusPanel;
class TWinControl;
struct ProgramSettings;

class StatusBarPanel {
public:
    // The six panels are added to the bar; the animation's own box ("ScrollBox1") with its
    // paint box ("PaintBox1") is a component of the owner, on the parent.
    StatusBarPanel(TComponent* owner, TStatusBar& bar, TWinControl* parent,
                   const ProgramSettings& settings);
    ~StatusBarPanel();
    StatusBarPanel(const StatusBarPanel&) = delete;
    StatusBarPanel& operator=(const StatusBarPanel&) = delete;

    // Panel 3 owner-drawn, or plain text when the animation has its own box (then hidden).
    void ApplyAnimationStyle();
    // The texts of the view's panels, 1 the command, 2 the prompt, 3 the coordinates, shown in
    // the bar at once; other indices are ignored (and read as empty).
    void SetText(int index, const std::string& text);
    std::string Text(int index) const;
    // The animation's place shows the current frame (or its text again when idle).
    void RedrawBusyFrame();
    // The animation's own box shown or hidden; nothing while the animation is in the panel.
    void ShowAnimationBox(bool visible);

    // The cursor coordinates that panel 3 shows while no busy phase is open.
    std::string CursorPositionText;
    // The frame strips of the animation: eight frames of 8 x 16 pixels side by side; the second
    // while Escape asked a machining run to stop.
    QImage MarqueeImage2;
    QImage MarqueeImage3;
    bool MarqueeStopKey = false;
    TPaintBox* PaintBox1 = nullptr;
    TPanel& AnimationBox() { return box_; }

private:
    bool InOwnBox() const;
    void DrawPanel(TStatusBar* bar, TStatusPanel* panel, const TRect& rect);
    void DrawAnimationBox();
    void DrawFrame(TCanvas& canvas, const TRect& rect);

    static constexpr int kViewTexts = 4;
    std::string texts_[kViewTexts];
    TStatusBar& bar_;
    TPanel& box_;
    const ProgramSettings& settings_;
};
