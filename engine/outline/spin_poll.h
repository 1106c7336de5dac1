#pragma once

// A short poll before a sleep, for the waits between the outline's threads. A thread asleep is
// woken by the thread that ends its wait: a system call on the waker's side and, on a processor
// gone idle, the sleeper's processor woken as well. On a virtual machine's processors that took
// 13-14 us a wait on a small board's layer, where most waits end within a few microseconds of
// their start; a wait that polls first sleeps only when it lasts.

#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How long a wait polls, at most, before it sleeps. On a small board's front layer the walk
// waited for some 130 items a command being painted: asleep, 13-14 us each on this host's
// virtual processors (the helper's notify and the sleeper's processor woken), where polled,
// 6.5 us each and a few past the bound.
inline constexpr std::chrono::microseconds OTR_POLL_SPIN{50};

namespace otr_poll_detail {
// Looks at the condition between two looks at the clock: some 0.4 us of pauses.
inline constexpr int POLLS_PER_CLOCK = 16;

// A pause between two polls: it tells the processor that this is a wait, so it neither floods
// the memory system with loads nor leaves the loop late once the condition holds.
inline void pause() {
#if defined(__SSE2__)
    _mm_pause();
#endif
}
} // namespace otr_poll_detail

// Whether `holds()` came true within `spin`, polled; its last look decides at the bound.
template <typename Condition>
bool otr_poll_for(Condition&& holds, std::chrono::microseconds spin = OTR_POLL_SPIN) {
    const auto until = std::chrono::steady_clock::now() + spin;
    for (;;) {
        for (int k = 0; k < otr_poll_detail::POLLS_PER_CLOCK; ++k) {
            if (holds())
                return true;
            otr_poll_detail::pause();
        }
        if (std::chrono::steady_clock::now() >= until)
            return holds();
    }
}
