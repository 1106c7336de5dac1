#pragma once

// Whether the system has large pages ready, as the process has found it. A large page the system
// has ready comes in a few hundredths of a millisecond; one it must first get for the machine
// (under a hypervisor that takes back the memory of the guest's free large pages, which the
// guest reports after a second or two, every small page of it is the host's to give again)
// takes milliseconds, several times what the small pages of the same storage cost. The system
// gives the ready ones first, so a large page that came slowly says that the next would too:
// for a while after one, no large page is asked for and the storage is filled in small pages.

#include <atomic>
#include <chrono>

namespace platform {

class LargePageSupply {
public:
    using Clock = std::chrono::steady_clock;

    // A large page that took longer than this to come in place was not ready: a ready one,
    // cleared, comes in 0.03-0.1 ms (made by the collapse, up to 0.7 ms); one the machine must
    // first give takes 5 ms or more.
    static constexpr std::chrono::microseconds slow_large_page{1500};
    // How long no large page is asked for after a slow one: the ready pages come back as other
    // programs free theirs, and a long-lived program asks again after this.
    static constexpr std::chrono::milliseconds pause_after_slow{1000};

    // Whether large pages are worth asking for at `now`.
    bool ready(Clock::time_point now) const;
    bool ready() const { return ready(Clock::now()); }

    // A large page asked for at `start` came in place at `end`.
    void note(Clock::time_point start, Clock::time_point end);

    // Whether the system puts pages in place when asked (MADV_POPULATE_WRITE, Linux 5.14 on),
    // until it is found to refuse: the storage is then filled by one fault a page, as before.
    bool populates() const { return populates_.load(std::memory_order_relaxed); }
    void note_populate_refused() { populates_.store(false, std::memory_order_relaxed); }

private:
    std::atomic<bool> populates_{true};
    // The time before which none is asked for, in the clock's ticks since its epoch.
    std::atomic<Clock::rep> pause_until_{Clock::time_point::min().time_since_epoch().count()};
};

// The supply the process's large storage asks (advise_large_pages, prepare_large_pages).
LargePageSupply& process_large_page_supply();

} // namespace platform
