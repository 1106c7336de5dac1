#pragma once

// The busy animation of the main window while the machine link waits for the machine, and the
// message pump that keeps the window responsive meanwhile. Phases nest: the animation moves
// while at least one is begun and not ended.

class StatusBarPanel;

// The status panel whose bar (or animation box) shows the animation; null for none.
void SetMarqueePanel(StatusBarPanel* panel);

void MarqueeBegin();
void MarqueeEnd();
// Advances the animation by one frame (nothing while idle or switched off).
void MarqueeStep();
// Ends every phase at once.
void MarqueeReset();
// NO_WAIT_DISPLAY: off keeps the frame still; the phases are counted all the same.
void SetMarqueeSwitch(bool on);

int MarqueeDepth();
// Phase 0..31; the frame drawn is the phase / 4.
int MarqueePhase();

// Handles the pending window events; timer events are dropped meanwhile, so timer handlers do
// not run inside a wait for the machine.
void PumpMessages();

// A busy phase for the lifetime of the object.
class TScopedMarquee {
public:
    TScopedMarquee() { MarqueeBegin(); }
    ~TScopedMarquee() { MarqueeEnd(); }
    TScopedMarquee(const TScopedMarquee&) = delete;
    TScopedMarquee& operator=(const TScopedMarquee&) = delete;
};

// Pauses the animation inside a busy phase for the lifetime of the object.
class TScopedNoMarquee {
public:
    TScopedNoMarquee() { MarqueeEnd(); }
    ~TScopedNoMarquee() { MarqueeBegin(); }
    TScopedNoMarquee(const TScopedNoMarquee&) = delete;
    TScopedNoMarquee& operator=(const TScopedNoMarquee&) = delete;
};
