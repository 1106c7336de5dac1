#pragma once

// What the machine link does for the user interface while it sends and waits: a step of the
// busy animation (MarqueeStep) and a turn of the program's event loop (PumpMessages). The
// program sets both at start; the library never reaches the window itself. Unset, nothing
// is done (tests, command-line tools).

#include <functional>

namespace machine {

struct TUiPump {
    std::function<void()> MarqueeStep;
    std::function<void()> PumpMessages;
};

void SetUiPump(TUiPump pump);
// A sending step: advances the busy animation.
void PumpStep();
// A waiting step: advances the animation and handles the pending window events.
void PumpWait();

} // namespace machine
