#include "engine/base/progress.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int tick_calls = 0;
int poll_calls = 0;
std::vector<int> seen_in_tick;
void count_tick() {
    ++tick_calls;
    seen_in_tick.push_back(sig_progress_get());
}
void count_poll() {
    ++poll_calls;
}

// Every test starts from a host that has just called plexam_signal_init.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        sig_switch_on();
        sig_resume();
        sig_set_poll_interval(0);
        sig_state()->scale = 0.0;
        sig_host_init(count_poll, count_tick);
        tick_calls = 0;
        poll_calls = 0;
        err_clear();
    }
    void TearDown() override { sig_host_init(nullptr, nullptr); }

    // Ticks called by each of n steps.
    static std::vector<int> ticks_per_step(int n) {
        std::vector<int> ticks;
        for (int i = 0; i < n; ++i) {
            const int before = tick_calls;
            EXPECT_EQ(sig_step(), 0);
            ticks.push_back(tick_calls - before);
        }
        return ticks;
    }
};

TEST_F(Progress, StepRangesShareWhatIsLeftAndTickOncePerPercent) {
    ASSERT_EQ(sig_begin_steps(50, 4), 0);
    EXPECT_EQ(sig_state()->range_end, 50u);
    EXPECT_EQ(ticks_per_step(4), (std::vector<int>{12, 13, 12, 13}));
    EXPECT_EQ(sig_progress_get(), 50);

    ASSERT_EQ(sig_begin_steps(100, 3), 0);
    EXPECT_EQ(sig_state()->range_end, 100u);
    std::vector<uint32_t> reached;
    for (int i = 0; i < 3; ++i) {
        sig_step();
        reached.push_back(sig_state()->current);
    }
    EXPECT_EQ(reached, (std::vector<uint32_t>{66, 83, 100}));
    EXPECT_EQ(tick_calls, 100);
}

TEST_F(Progress, TheHostSeesEveryValueFromInsideItsTick) {
    seen_in_tick.clear();
    EXPECT_EQ(sig_begin_steps(100, 3), ST_OK);
    sig_steps(3);
    ASSERT_EQ(seen_in_tick.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen_in_tick[static_cast<size_t>(i)], i + 1);
}

// A range's steps taken in chunks (sig_steps) and one by one (sig_step), with and without a poll
// callback: the host sees the same polls and ticks in the same order, with the same values, and
// the state ends the same.
struct chunked_case_t {
    uint32_t percent, steps, poll_interval;
    std::vector<uint32_t> chunks;
};

std::vector<int> host_events; // a poll as -1, a tick as the value the host reads
void log_poll() {
    host_events.push_back(-1);
}
void log_tick() {
    host_events.push_back(sig_progress_get());
}

TEST_F(Progress, ChunksOfStepsPollAndTickAsSingleSteps) {
    const chunked_case_t cases[] = {
        {100, 44537, 0, {44537}},               // a trace's rows, polled at every check
        {30, 44537, 500, {300, 7, 44000, 230}}, // throttled, chunks across polls and percents
        {100, 7, 3, {2, 5}},                    // fewer steps than percents
        {60, 1000, 1000000, {999, 1}},          // no poll after the first
        {40, 50000, 17, {50000, 9}},            // steps past the range's end
        {0, 0, 5, {1000}},                      // no range: checks alone
    };
    for (const chunked_case_t& c : cases)
        for (const bool polls : {true, false}) {
            std::vector<std::vector<int>> events(2);
            std::vector<std::vector<uint32_t>> ends(2);
            for (int chunked = 0; chunked < 2; ++chunked) {
                sig_host_init(polls ? log_poll : nullptr, log_tick);
                sig_set_poll_interval(c.poll_interval);
                host_events.clear();
                if (c.steps > 0) {
                    ASSERT_EQ(sig_begin_steps(c.percent, c.steps), 0);
                }
                for (const uint32_t n : c.chunks) {
                    if (chunked)
                        EXPECT_EQ(sig_steps(n), 0);
                    else
                        for (uint32_t i = 0; i < n; ++i)
                            EXPECT_EQ(sig_step(), 0);
                }
                events[static_cast<size_t>(chunked)] = host_events;
                const progress_t* s = sig_state();
                ends[static_cast<size_t>(chunked)] = {s->current, s->step, s->poll_counter};
            }
            EXPECT_EQ(events[0], events[1]) << c.steps << " steps, interval " << c.poll_interval;
            EXPECT_EQ(ends[0], ends[1]) << c.steps << " steps, interval " << c.poll_interval;
            if (polls || c.steps > 0) {
                EXPECT_GT(events[0].size(), 1u) << "the host sees the steps";
            }
        }
}

TEST_F(Progress, BadRangesAreRefused) {
    EXPECT_EQ(sig_begin_steps(10, 0), 0);
    EXPECT_EQ(sig_state()->steps, 0u);
    EXPECT_EQ(sig_begin_steps(101, 5), ST_RANGE);
    EXPECT_EQ(err_last(), ST_RANGE);
    EXPECT_EQ(sig_begin_steps(0, 5), ST_RANGE);
    EXPECT_EQ(sig_state()->steps, 0u);
}

TEST_F(Progress, ClosingARangeEarlyRunsItsRemainingStepsUpToItsEnd) {
    ASSERT_EQ(sig_begin_steps(40, 4), 0);
    sig_step();
    ASSERT_EQ(sig_state()->current, 10u);
    tick_calls = 0;
    poll_calls = 0;
    sig_end_steps();
    EXPECT_EQ(sig_state()->current, 40u);
    EXPECT_EQ(tick_calls, 27);
    EXPECT_EQ(poll_calls, 3); // one cancel check per remaining step

    // All steps taken: closing changes nothing.
    tick_calls = 0;
    sig_end_steps();
    EXPECT_EQ(sig_state()->current, 40u);
    EXPECT_EQ(tick_calls, 0);
}

TEST_F(Progress, ARequestedCancelStopsStepsWithoutPolling) {
    EXPECT_EQ(sig_begin_steps(100, 10), ST_OK);
    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(sig_is_cancel(), 1);
    EXPECT_EQ(sig_step(), 1);
    EXPECT_EQ(sig_steps(5), 1);
    EXPECT_EQ(poll_calls, 0);
    EXPECT_EQ(sig_state()->current, 0u);

    sig_reset(); // a new run clears an earlier request
    EXPECT_EQ(sig_is_cancel(), 0);
}

TEST_F(Progress, PollsAreThrottledByTheInterval) {
    sig_set_poll_interval(500);
    std::vector<int> polled_at;
    for (int check = 1; check <= 1003; ++check) {
        const int before = poll_calls;
        sig_is_cancel();
        if (poll_calls != before)
            polled_at.push_back(check);
    }
    EXPECT_EQ(polled_at, (std::vector<int>{1, 502, 1003}));
}

TEST_F(Progress, OutOfMemoryRequestsCancelEvenWhileSuspended) {
    sig_suspend();
    EXPECT_EQ(err_raise(ST_NO_MEMORY), ST_NO_MEMORY);
    EXPECT_EQ(sig_state()->cancel, 1);
    EXPECT_EQ(sig_state()->cancel_reasons & SIG_REASON_NO_MEMORY, SIG_REASON_NO_MEMORY);
    sig_resume();
    sig_reset();

    // Recording without raising leaves the request alone; other codes never touch it.
    err_set(ST_NO_MEMORY);
    EXPECT_EQ(err_last(), ST_NO_MEMORY);
    EXPECT_EQ(err_raise(ST_BAD_ARG), ST_BAD_ARG);
    EXPECT_EQ(sig_state()->cancel, 0);
}

TEST_F(Progress, WithoutAFullScaleNothingAdvancesButChecksStillRun) {
    sig_state()->max = 0;
    sig_set_max(0);
    EXPECT_EQ(sig_begin_steps(50, 2), ST_OK);
    sig_steps(2);
    EXPECT_EQ(sig_state()->current, 0u);
    EXPECT_EQ(tick_calls, 0);
    EXPECT_EQ(sig_progress_get(), 0);
    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(sig_is_cancel(), 1);
}

TEST_F(Progress, TheDisplayScaleShrinksTheReportedValue) {
    sig_state()->current = 41;
    sig_set_scale(50.0);
    EXPECT_EQ(sig_progress_get(), 21);
    sig_set_scale(100.0); // out of range: ignored
    EXPECT_EQ(sig_state()->scale, 50.0);
    sig_fold_scale();
    EXPECT_EQ(sig_state()->current, 21u);
    EXPECT_EQ(sig_progress_get(), 21);
}

TEST_F(Progress, InactiveStateIgnoresTicksAndRequests) {
    sig_switch_off();
    EXPECT_EQ(sig_begin_steps(50, 1), ST_OK);
    EXPECT_EQ(sig_step(), 0);
    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(sig_is_cancel(), 0);
    sig_switch_on();
    EXPECT_EQ(sig_state()->current, 0u);
    EXPECT_EQ(sig_is_cancel(), 0);
}

} // namespace
