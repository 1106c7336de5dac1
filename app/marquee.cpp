#include "app/marquee.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/status_panel.h"

namespace {

constexpr int kPhaseCount = 32;

StatusBarPanel* marquee_panel = nullptr;
int depth = 0;
int phase = 0;
bool animation_on = true;

// The animation's place shows the current frame (or its text again when idle).
void redraw() {
    if (marquee_panel)
        marquee_panel->RedrawBusyFrame();
}

void show_box(bool visible) {
    if (marquee_panel)
        marquee_panel->ShowAnimationBox(visible);
}

// Drops timer events while the pump runs.
class TimerEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

} // namespace

void SetMarqueePanel(StatusBarPanel* panel) {
    marquee_panel = panel;
}

void MarqueeBegin() {
    ++depth;
    if (depth > 0)
        MarqueeStep();
    show_box(true);
}

void MarqueeEnd() {
    --depth;
    if (depth <= 0)
        redraw();
    // The box hides at every end, also while an outer phase goes on.
    show_box(false);
}

void MarqueeStep() {
    if (!animation_on || depth <= 0)
        return;
    phase = (phase + 1) % kPhaseCount;
    redraw();
}

void MarqueeReset() {
    depth = 0;
    phase = 0;
    show_box(false);
}

void SetMarqueeSwitch(bool on) {
    animation_on = on;
}

int MarqueeDepth() {
    return depth;
}

int MarqueePhase() {
    return phase;
}

void PumpMessages() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    TimerEater eater;
    application->installEventFilter(&eater);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    application->removeEventFilter(&eater);
}
