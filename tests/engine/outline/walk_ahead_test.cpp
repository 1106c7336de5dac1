// Jobs run ahead of the calling thread (engine/outline/walk_ahead.h): every job runs once, on a
// helper or on the caller, and its result is there when it is taken, whatever the order of the
// takes; the helpers stay within the window past the last job taken; a stop leaves the jobs not
// begun unrun and runs `between` on the caller before each helper's last function, which runs on
// the helper itself; let go first, the helpers run their last functions while the caller goes
// on, and the stop after it only waits for them. A take of a job a helper is running returns
// once it has ended, whether it ends while the take polls or long after.
#include "engine/outline/spin_poll.h"
#include "engine/outline/walk_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int32_t JOBS = 2000;
constexpr int32_t WINDOW = 16;

// What the jobs did: runs per job, each job's result, and the runners that ran them.
struct record_t {
    std::vector<std::atomic<int32_t>> runs = std::vector<std::atomic<int32_t>>(JOBS);
    std::vector<int64_t> result = std::vector<int64_t>(JOBS, -1);
    std::atomic<int32_t> on_caller{0};
    std::atomic<int32_t> past_window{0};
    std::atomic<int32_t> taken{-1}; // the highest job the test has asked for
    std::thread::id caller = std::this_thread::get_id();
};

otr_ahead_t::run_fn job_of(record_t* r, size_t threads) {
    return [r, threads](int32_t job, size_t runner) {
        r->runs[static_cast<size_t>(job)].fetch_add(1);
        r->result[static_cast<size_t>(job)] = int64_t{job} * job;
        const bool here = std::this_thread::get_id() == r->caller;
        EXPECT_EQ(here, runner == threads) << "job " << job;
        if (here)
            r->on_caller.fetch_add(1);
        else if (job > r->taken.load() + WINDOW)
            r->past_window.fetch_add(1);
    };
}

// The jobs taken in the given order: each result there once taken, every job run once.
void expect_taken(size_t threads, const std::vector<int32_t>& order) {
    record_t r;
    otr_ahead_t ahead;
    ASSERT_TRUE(ahead.start(threads, JOBS, WINDOW, job_of(&r, threads)));
    for (int32_t job : order) {
        int32_t seen = r.taken.load();
        while (job > seen && !r.taken.compare_exchange_weak(seen, job)) {
        }
        ahead.take(job);
        ASSERT_EQ(r.result[static_cast<size_t>(job)], int64_t{job} * job) << "job " << job;
    }
    ahead.stop();
    for (int32_t job = 0; job < JOBS; ++job)
        EXPECT_EQ(r.runs[static_cast<size_t>(job)].load(), 1) << "job " << job;
    EXPECT_EQ(r.past_window.load(), 0);
    if (threads == 0) {
        EXPECT_EQ(r.on_caller.load(), JOBS);
    }
}

class WalkAhead : public ::testing::TestWithParam<size_t> {};

TEST_P(WalkAhead, JobsTakenInOrderRunOnceWithinTheWindow) {
    std::vector<int32_t> order(JOBS);
    for (int32_t i = 0; i < JOBS; ++i)
        order[static_cast<size_t>(i)] = i;
    expect_taken(GetParam(), order);
}

// Taken from the last to the first, and in strides: the caller runs what no helper has begun,
// and never waits for a job that will not run.
TEST_P(WalkAhead, JobsTakenOutOfOrderRunOnce) {
    std::vector<int32_t> backwards(JOBS);
    for (int32_t i = 0; i < JOBS; ++i)
        backwards[static_cast<size_t>(i)] = JOBS - 1 - i;
    expect_taken(GetParam(), backwards);
    std::vector<int32_t> strides;
    for (int32_t start = 0; start < 7; ++start)
        for (int32_t job = start; job < JOBS; job += 7)
            strides.push_back(job);
    expect_taken(GetParam(), strides);
}

INSTANTIATE_TEST_SUITE_P(Helpers, WalkAhead, ::testing::Values(size_t{0}, size_t{1}, size_t{3}));

// A job held on its helper until another thread lets it end, at once or ten polling bounds
// later (the take then sleeps until the helper wakes it): the take returns with the job's result
// there, the job run once and on the helper.
class WalkAheadRunning : public ::testing::TestWithParam<int> {};

TEST_P(WalkAheadRunning, TakeOfAJobOnAHelperReturnsOnceItHasEnded) {
    const auto hold_for = GetParam() * OTR_POLL_SPIN;
    std::atomic<bool> begun{false};
    std::atomic<bool> may_end{false};
    std::atomic<int32_t> runs{0};
    std::atomic<size_t> runner_seen{0};
    int64_t result = -1; // written by the job alone, read after the take
    otr_ahead_t ahead;
    ASSERT_TRUE(ahead.start(1, 1, WINDOW, [&](int32_t job, size_t runner) {
        runs.fetch_add(1);
        runner_seen.store(runner);
        begun.store(true);
        while (!may_end.load())
            std::this_thread::yield();
        result = int64_t{job} + 41;
    }));
    while (!begun.load()) // the helper has claimed job 0: the take waits for it
        std::this_thread::yield();
    std::thread ender([&] {
        std::this_thread::sleep_for(hold_for);
        may_end.store(true);
    });
    ahead.take(0);
    EXPECT_TRUE(may_end.load());
    EXPECT_EQ(result, 41);
    ender.join();
    ahead.stop();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(runner_seen.load(), 0u); // the helper's index, not the caller's (1)
}

INSTANTIATE_TEST_SUITE_P(EndsAtOnceOrLongAfterThePoll, WalkAheadRunning, ::testing::Values(0, 10));

// A stop with most jobs never taken, at once or after the helpers were let go: the helpers ran
// at most the window's jobs, `between` ran once, before any last function (let go: before
// let_go returned, and not again at the stop), and each helper's last function ran once, on
// that helper.
class WalkAheadStop : public ::testing::TestWithParam<bool> {};

TEST_P(WalkAheadStop, LeavesJobsNotBegunAndEndsEachHelperOnItsThread) {
    const bool let_go_first = GetParam();
    constexpr size_t THREADS = 3;
    record_t r;
    std::mutex lock;
    std::set<std::thread::id> last_threads;
    std::vector<size_t> last_runners;
    std::atomic<int32_t> between_runs{0};
    std::atomic<int32_t> last_before_between{0};
    otr_ahead_t ahead;
    ASSERT_TRUE(ahead.start(THREADS, JOBS, WINDOW, job_of(&r, THREADS), [&](size_t runner) {
        if (between_runs.load() == 0)
            last_before_between.fetch_add(1);
        std::lock_guard<std::mutex> hold(lock);
        last_threads.insert(std::this_thread::get_id());
        last_runners.push_back(runner);
    }));
    r.taken.store(0);
    ahead.take(0);
    const auto between = [&] { between_runs.fetch_add(1); };
    if (let_go_first) {
        ahead.let_go(between);
        EXPECT_EQ(between_runs.load(), 1);
        ahead.let_go(between);
    }
    ahead.stop(between);
    int32_t ran = 0;
    for (int32_t job = 0; job < JOBS; ++job) {
        EXPECT_LE(r.runs[static_cast<size_t>(job)].load(), 1);
        ran += r.runs[static_cast<size_t>(job)].load();
    }
    EXPECT_GE(ran, 1);
    EXPECT_LE(ran, 1 + WINDOW + static_cast<int32_t>(THREADS));
    EXPECT_EQ(r.past_window.load(), 0);
    EXPECT_EQ(between_runs.load(), 1);
    EXPECT_EQ(last_before_between.load(), 0);
    EXPECT_EQ(last_threads.size(), THREADS);
    EXPECT_EQ(last_threads.count(r.caller), 0u);
    std::sort(last_runners.begin(), last_runners.end());
    EXPECT_EQ(last_runners, (std::vector<size_t>{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrLetGoFirst, WalkAheadStop, ::testing::Bool());

} // namespace
