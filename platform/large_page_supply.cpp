#include "platform/large_page_supply.h"

namespace platform {

bool LargePageSupply::ready(Clock::time_point now) const {
    return now.time_since_epoch().count() >= pause_until_.load(std::memory_order_relaxed);
}

void LargePageSupply::note(Clock::time_point start, Clock::time_point end) {
    if (end - start <= slow_large_page)
        return;
    const Clock::time_point until = end + std::chrono::duration_cast<Clock::duration>(pause_after_slow);
    pause_until_.store(until.time_since_epoch().count(), std::memory_order_relaxed);
}

LargePageSupply& process_large_page_supply() {
    static LargePageSupply supply;
    return supply;
}

} // namespace platform
