#include "app/marquee.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

#include "platform/vcl/control.h"

namespace {

constexpr int kPhaseCount = 32;

MarqueePlaces places;
int depth = 0;
int phase = 0;
bool animation_on = true;

bool in_box() {
    return places.box && places.in_box && places.in_box();
}

// The animation's place shows the current frame (or its text again when idle).
void redraw() {
    if (in_box())
        places.box->Invalidate();
    else if (places.status_bar)
        places.status_bar->Invalidate();
}

void show_box(bool visible) {
    if (in_box())
        places.box->SetVisible(visible);
}

// Drops timer events while the pump runs.
class TimerEater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

} // namespace

void SetMarqueeWindow(MarqueePlaces window_places) {
    places = std::move(window_places);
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
