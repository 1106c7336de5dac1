// The supply of large pages as a process finds it: a large page that came slowly pauses the
// asking for a while, a quick one changes nothing; while paused, the large storage is left to
// small pages and keeps what is written into it.

#include "platform/large_page_supply.h"
#include "platform/large_pages.h"
#include "support/page_mappings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using platform::LargePageSupply;
using Clock = LargePageSupply::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

TEST(LargePageSupply, ASlowLargePagePausesTheAskingForAWhile) {
    const struct Case {
        microseconds took; // how long the large page took to come in place
        milliseconds asked_after; // when large pages are asked for again, after it came
        bool ready;
    } cases[] = {
        {microseconds(40), milliseconds(0), true},      // a ready large page
        {microseconds(700), milliseconds(0), true},     // a ready one made by the collapse
        {microseconds(1500), milliseconds(0), true},    // at the bound
        {microseconds(1501), milliseconds(0), false},   // just past it
        {microseconds(5000), milliseconds(0), false},   // one the machine had to give
        {microseconds(5000), milliseconds(999), false}, // still within the pause
        {microseconds(5000), milliseconds(1000), true}, // the pause over
        {microseconds(20000), milliseconds(1500), true},
    };
    const Clock::time_point start = Clock::now();
    for (const Case& c : cases) {
        LargePageSupply supply;
        ASSERT_TRUE(supply.ready(start));
        const Clock::time_point end = start + c.took;
        supply.note(start, end);
        EXPECT_EQ(supply.ready(end + c.asked_after), c.ready)
            << c.took.count() << " us, asked " << c.asked_after.count() << " ms after";
    }
}

// A quick large page after a slow one does not end the pause early; the last slow one sets it.
TEST(LargePageSupply, TheLastSlowLargePageSetsThePause) {
    LargePageSupply supply;
    const Clock::time_point t = Clock::now();
    supply.note(t, t + milliseconds(6));
    supply.note(t + milliseconds(10), t + milliseconds(10) + microseconds(50));
    EXPECT_FALSE(supply.ready(t + milliseconds(500)));
    supply.note(t + milliseconds(600), t + milliseconds(608));
    EXPECT_FALSE(supply.ready(t + milliseconds(1500)));
    EXPECT_TRUE(supply.ready(t + milliseconds(1608)));
}

// Whether the system gives large pages to storage that never asked ("always"): then a fault
// anywhere may bring one, and storage left to small pages cannot be told from the pages.
bool large_pages_without_asking() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(setting, text);
    return text.find("[always]") != std::string::npos;
}

// The KiB in large pages of the mapping that holds `address` (-1 where the system reports none).
long large_page_kib(const void* address) {
    return test_support::mapping_pages(address).large_page_kib;
}

// Ends the process's pause: a slow large page long past sets a pause that is over.
void end_process_pause() {
    const Clock::time_point long_ago = Clock::now() - std::chrono::seconds(5);
    platform::process_large_page_supply().note(long_ago, long_ago + milliseconds(10));
}

using Value = std::uint64_t;

// Fills the whole room of `values` after its first value and reads every value back.
void fill_and_check(std::vector<Value>& values, const char* what) {
    const std::size_t room = values.capacity();
    for (std::size_t k = values.size(); k < room; ++k)
        values.push_back(k * 2654435761u);
    EXPECT_EQ(values.capacity(), room) << what;
    EXPECT_EQ(values.front(), 1u) << what;
    for (std::size_t k = 1; k < room; k += 1009)
        ASSERT_EQ(values[k], k * 2654435761u) << what << " at " << k;
    EXPECT_EQ(values.back(), (room - 1) * 2654435761u) << what;
}

// While a supply is paused, fresh room is asked for no large page; it reads back what is
// written into it.
TEST(LargePageSupply, WhilePausedFreshRoomIsAskedForNoLargePage) {
    if (large_pages_without_asking())
        GTEST_SKIP() << "the system gives large pages without being asked";
    LargePageSupply supply;
    const Clock::time_point now = Clock::now();
    supply.note(now, now + milliseconds(10));
    ASSERT_FALSE(supply.ready());
    constexpr std::size_t kFilled = 400000; // 3.05 MiB of the 3.97 MiB room
    std::vector<Value> values;
    values.reserve(platform::large_page_capacity(kFilled, sizeof(Value)));
    platform::prepare_large_pages(values.data(), values.capacity() * sizeof(Value),
                                  kFilled * sizeof(Value), supply);
    values.push_back(1);
    fill_and_check(values, "paused");
    EXPECT_EQ(large_page_kib(values.data()), 0);
}

// While the process's supply is paused, the advice asks for no large page either.
TEST(LargePageSupply, WhilePausedTheAdviceAsksForNone) {
    if (large_pages_without_asking())
        GTEST_SKIP() << "the system gives large pages without being asked";
    const Clock::time_point now = Clock::now();
    platform::process_large_page_supply().note(now, now + milliseconds(10));
    ASSERT_FALSE(platform::process_large_page_supply().ready());
    std::vector<Value> values;
    values.reserve(platform::large_page_capacity(500000, sizeof(Value)));
    values.push_back(1);
    platform::advise_large_pages(values.data(), values.capacity() * sizeof(Value));
    fill_and_check(values, "advised");
    EXPECT_EQ(large_page_kib(values.data()), 0);
    end_process_pause();
    EXPECT_TRUE(platform::process_large_page_supply().ready());
}

// Where the system refuses to put pages in place on request, fresh room is asked for its large
// pages as before and filled by faults, and reads back what is written; a ready supply, and one
// paused, alike.
TEST(LargePageSupply, WherePopulatingIsRefusedTheFillingsFaultsServe) {
    for (bool paused : {false, true}) {
        LargePageSupply supply;
        supply.note_populate_refused();
        if (paused) {
            const Clock::time_point now = Clock::now();
            supply.note(now, now + milliseconds(10));
        }
        for (std::size_t count : {std::size_t(100000), std::size_t(500000), std::size_t(800000)}) {
            std::vector<Value> values;
            values.reserve(platform::large_page_capacity(count, sizeof(Value)));
            platform::prepare_large_pages(values.data(), values.capacity() * sizeof(Value),
                                          count * sizeof(Value), supply);
            EXPECT_FALSE(supply.populates());
            values.push_back(1);
            fill_and_check(values, paused ? "refused, paused" : "refused");
        }
    }
}

} // namespace
