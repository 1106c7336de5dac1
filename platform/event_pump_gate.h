#pragma once

// A gate for pumping a program's window events from inside a long computation.
//
// The engine asks its host at every cancel check whether the windows need their events: on a
// two-layer board's isolation contour that is some 370 000 times, and one pump of Qt's event
// loop costs some 0.6 us with nothing waiting, more than the engine's own work took. Pumping at
// most once per interval keeps the progress window and its Cancel button as alive as the eye
// can tell, at the cost of one read of the coarse clock per ask (some 3 ns).

#include <chrono>
#include <cstdint>

namespace platform {

// How long window events may wait while a computation runs: well under a frame the user would
// notice.
inline constexpr std::chrono::milliseconds kEventPumpInterval{10};

class EventPumpGate {
public:
    explicit EventPumpGate(std::chrono::nanoseconds interval = kEventPumpInterval);

    // True at the first ask and then once the interval has passed since the last pump, which
    // this call then counts as made now.
    bool Due();

private:
    std::int64_t interval_ns_;
    std::int64_t last_ns_;
    bool pumped_ = false;
};

} // namespace platform
