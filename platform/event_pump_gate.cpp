#include "platform/event_pump_gate.h"

#include <ctime>

namespace platform {

namespace {

// The coarse monotonic clock: read without a system call in a few nanoseconds, exact to the
// kernel's tick (1-10 ms), which is fine enough for an interval of the same order.
std::int64_t coarse_now_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

} // namespace

EventPumpGate::EventPumpGate(std::chrono::nanoseconds interval)
    : interval_ns_(interval.count()), last_ns_(0) {}

bool EventPumpGate::Due() {
    const std::int64_t now = coarse_now_ns();
    if (pumped_ && now - last_ns_ < interval_ns_)
        return false;
    last_ns_ = now;
    pumped_ = true;
    return true;
}

} // namespace platform
