/*
 * Keeps one pair of callbacks for the whole process and runs those that are set; an empty one is
 * skipped.
 */
#include "machine/ui_pump.h"

namespace machine {

namespace {
TUiPump& installed() {
    static TUiPump pump;
    return pump;
}
} // namespace

void SetUiPump(TUiPump pump) {
    installed() = std::move(pump);
}

void PumpStep() {
    if (installed().MarqueeStep)
        installed().MarqueeStep();
}

void PumpWait() {
    PumpStep();
    if (installed().PumpMessages)
        installed().PumpMessages();
}

} // namespace machine
