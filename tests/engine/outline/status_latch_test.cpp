// A status set once and waited for by other threads (status_latch.h): a waiter returns the
// status whether it was set before the wait, while the waiter polls, or long after it has gone
// to sleep; every waiter goes on, and a failure status comes back as set.
#include "engine/outline/spin_poll.h"
#include "engine/outline/status_latch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

struct latch_case_t {
    const char* name;
    int set_after_polls; // how many polling bounds after the waiters start the status is set (-1:
                         // before)
    int waiters;
    int32_t status;
    bool polls; // the waiters poll before they sleep, or sleep at once
};

class StatusLatch : public ::testing::TestWithParam<latch_case_t> {};

TEST_P(StatusLatch, EveryWaiterGetsTheStatusOnceItIsSet) {
    const latch_case_t c = GetParam();
    otr_status_latch_t latch;
    EXPECT_FALSE(latch.ready());
    if (c.set_after_polls < 0)
        latch.set(c.status);
    std::vector<int32_t> got(static_cast<size_t>(c.waiters), 1);
    std::vector<std::thread> waiters;
    for (int w = 0; w < c.waiters; ++w)
        waiters.emplace_back([&latch, &got, &c, w] {
            got[static_cast<size_t>(w)] =
                latch.get(c.polls ? OTR_POLL_SPIN : std::chrono::microseconds{0});
        });
    if (c.set_after_polls >= 0) {
        std::this_thread::sleep_for(c.set_after_polls * OTR_POLL_SPIN);
        latch.set(c.status);
    }
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_TRUE(latch.ready());
    for (int32_t status : got)
        EXPECT_EQ(c.status, status);
    EXPECT_EQ(c.status, latch.get()); // read again after the wait
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLatch,
    ::testing::Values(latch_case_t{"SetBeforeTheWait", -1, 1, 0, true},
                      latch_case_t{"SetWhileTheWaiterPolls", 0, 1, 0, true},
                      latch_case_t{"SetLongAfterTheWaiterSleeps", 20, 1, -3, true},
                      latch_case_t{"SeveralWaitersAsleep", 20, 4, -7, true},
                      latch_case_t{"SeveralWaitersPolling", 0, 4, 5, true},
                      latch_case_t{"SetBeforeAWaitThatDoesNotPoll", -1, 1, 2, false},
                      latch_case_t{"SetAfterWaitersThatSleepAtOnce", 5, 3, -1, false}),
    [](const ::testing::TestParamInfo<latch_case_t>& info) { return info.param.name; });

// Many latches set by one thread as another waits for each in turn, as the trace waits for the
// bands' fills: no wake is lost between a waiter's last look and its sleep.
TEST(StatusLatchInTurn, AWaiterInTurnSeesEveryStatus) {
    constexpr int LATCHES = 2000;
    std::vector<otr_status_latch_t> latches(LATCHES);
    std::thread setter([&latches] {
        for (int i = 0; i < LATCHES; ++i) {
            if (i % 97 == 0) // now and then past the poll, so that the waiter sleeps
                std::this_thread::sleep_for(2 * OTR_POLL_SPIN);
            latches[static_cast<size_t>(i)].set(i);
        }
    });
    int wrong = 0;
    for (int i = 0; i < LATCHES; ++i)
        wrong += latches[static_cast<size_t>(i)].get() != i;
    setter.join();
    EXPECT_EQ(0, wrong);
}

} // namespace
