// The process's kept helper threads (kept_threads.h): a joined thread is parked and runs the body
// of its place in the next round of lends; more bodies at once than are parked start threads of
// their own; each body finds a fresh thread's state whatever the body before it left; two users at
// once each get threads of their own; the process ends with threads parked, which its exit leaves
// to its end.
#include "engine/base/kept_threads.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/record_pool.h"
#include "engine/base/status.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr size_t KEPT_MOST = 64; // the most threads kept parked (kept_threads.cpp)

// Until `count` bodies have arrived (each calls arrive): true when they all did within the
// bound, which only bodies running at once on threads of their own can do.
class meeting_t {
public:
    explicit meeting_t(int count) : count_(count) {}
    bool arrive() {
        std::unique_lock<std::mutex> hold(lock_);
        ++arrived_;
        all_.notify_all();
        return all_.wait_for(hold, std::chrono::seconds(20), [this] { return arrived_ >= count_; });
    }

private:
    std::mutex lock_;
    std::condition_variable all_;
    int count_;
    int arrived_ = 0;
};

// `count` bodies at once, each recording its thread and whether all met; joined.
std::vector<std::thread::id> run_meeting(int count, bool* all_met) {
    meeting_t meeting(count);
    std::vector<std::thread::id> ids(static_cast<size_t>(count));
    std::atomic<int> met{0};
    std::vector<kept_thread_t> threads;
    for (int k = 0; k < count; ++k)
        threads.emplace_back([&, k] {
            ids[static_cast<size_t>(k)] = std::this_thread::get_id();
            met += meeting.arrive() ? 1 : 0;
        });
    for (kept_thread_t& t : threads)
        t.join();
    *all_met = met.load() == count;
    return ids;
}

TEST(KeptThreads, AJoinedThreadRunsTheNextBody) {
    bool met = false;
    const std::vector<std::thread::id> first = run_meeting(3, &met);
    ASSERT_TRUE(met);
    const size_t parked = kept_threads_parked();
    EXPECT_GE(parked, 3u);
    const std::vector<std::thread::id> again = run_meeting(3, &met);
    ASSERT_TRUE(met);
    // The same three, and none started.
    EXPECT_EQ(std::set<std::thread::id>(first.begin(), first.end()),
              std::set<std::thread::id>(again.begin(), again.end()));
    EXPECT_EQ(kept_threads_parked(), parked);
    for (std::thread::id id : again)
        EXPECT_NE(id, std::this_thread::get_id());
}

// Each lend of a round (lends while some thread is lent) gets the thread that had its place in
// the round before, whatever rounds of fewer lends came between and in whatever order the
// threads were joined: a command's fillers, tracer and rebuilders find the heaps their own work
// kept, for the rounds of each count in the table.
TEST(KeptThreads, EachLendOfARoundGetsTheThreadOfItsPlaceInTheRoundBefore) {
    constexpr int WIDE = 5;
    bool met = false;
    const std::vector<std::thread::id> wide = run_meeting(WIDE, &met);
    ASSERT_TRUE(met);
    for (int count : {WIDE, 2, 1, WIDE}) {
        SCOPED_TRACE(count);
        const std::vector<std::thread::id> again = run_meeting(count, &met);
        ASSERT_TRUE(met);
        EXPECT_EQ(again, std::vector<std::thread::id>(wide.begin(), wide.begin() + count));
    }
    // Joined in the order opposite to their lends, they keep their places.
    std::vector<std::thread::id> ids(WIDE);
    {
        meeting_t meeting(WIDE);
        std::vector<kept_thread_t> threads;
        for (int k = 0; k < WIDE; ++k)
            threads.emplace_back([&, k] {
                ids[static_cast<size_t>(k)] = std::this_thread::get_id();
                (void)meeting.arrive();
            });
        for (int k = WIDE - 1; k >= 0; --k)
            threads[static_cast<size_t>(k)].join();
    }
    EXPECT_EQ(ids, wide);
    EXPECT_EQ(run_meeting(WIDE, &met), wide);
}

// More bodies at once than threads are parked: each runs on a thread of its own (they all meet),
// the missing threads started, and every one parked after its join.
TEST(KeptThreads, MoreBodiesThanParkedThreadsStartTheMissingOnes) {
    bool met = false;
    (void)run_meeting(2, &met);
    const size_t parked = kept_threads_parked();
    const int asked = static_cast<int>(parked) + 3;
    const std::vector<std::thread::id> ids = run_meeting(asked, &met);
    EXPECT_TRUE(met);
    EXPECT_EQ(std::set<std::thread::id>(ids.begin(), ids.end()).size(), static_cast<size_t>(asked));
    EXPECT_EQ(kept_threads_parked(), std::min<size_t>(static_cast<size_t>(asked), KEPT_MOST));
}

// What a body finds of its thread's engine state.
struct seen_t {
    std::thread::id id;
    int32_t quiet = -1;
    int32_t holding = -1;
    bool pool_open = true;
};

seen_t look() {
    return {std::this_thread::get_id(), sig_thread_quiet(), err_holding(), record_pool_open()};
}

// A body leaves its thread quiet, holding a failure and with the record pool open (as a job
// stopped half-way might): the next body on that thread finds what a fresh thread finds.
TEST(KeptThreads, EachBodyFindsAFreshThreadsState) {
    seen_t fresh;
    std::thread plain([&] { fresh = look(); });
    plain.join();
    EXPECT_EQ(fresh.quiet, 0);
    EXPECT_EQ(fresh.holding, 0);
    EXPECT_FALSE(fresh.pool_open);

    std::thread::id dirty_id;
    kept_thread_t dirty([&] {
        dirty_id = std::this_thread::get_id();
        sig_quiet_thread(1);
        err_hold_begin();
        (void)err_raise(ST_RANGE);
        (void)record_pool_begin();
    });
    dirty.join();
    seen_t after;
    kept_thread_t next([&] { after = look(); });
    next.join();
    ASSERT_EQ(after.id, dirty_id); // each lent first in its round: the same place
    EXPECT_EQ(after.quiet, fresh.quiet);
    EXPECT_EQ(after.holding, fresh.holding);
    EXPECT_EQ(after.pool_open, fresh.pool_open);
    err_clear();
}

// A body's heap requests join the total when it is joined, as an ended thread's do; the next
// body's thread counts from nothing.
TEST(KeptThreads, ABodysRequestsJoinTheTotalWhenItIsJoined) {
    for (int32_t size : {24, 40}) {
        const int32_t before = mem_total();
        kept_thread_t helper([size] { mem_release(mem_realloc(nullptr, size)); });
        helper.join();
        EXPECT_EQ(mem_total() - before, size);
    }
}

// Two users lending threads at once, round after round: every body of a round runs on a thread
// of its own (all eight meet), and the threads kept grow only to what both asked at once.
TEST(KeptThreads, TwoUsersAtOnceEachGetThreadsOfTheirOwn) {
    constexpr int ROUNDS = 20, EACH = 4;
    const size_t parked = kept_threads_parked();
    for (int round = 0; round < ROUNDS; ++round) {
        meeting_t meeting(2 * EACH);
        std::atomic<int> met{0};
        std::mutex ids_lock;
        std::set<std::thread::id> ids;
        auto user = [&] {
            std::vector<kept_thread_t> threads;
            for (int k = 0; k < EACH; ++k)
                threads.emplace_back([&] {
                    {
                        std::lock_guard<std::mutex> hold(ids_lock);
                        ids.insert(std::this_thread::get_id());
                    }
                    met += meeting.arrive() ? 1 : 0;
                });
        }; // the threads joined as the vector ends
        std::thread first(user), second(user);
        first.join();
        second.join();
        ASSERT_EQ(met.load(), 2 * EACH) << "round " << round;
        EXPECT_EQ(ids.size(), size_t{2 * EACH});
    }
    EXPECT_EQ(kept_threads_parked(), std::max(parked, size_t{2 * EACH}));
}

// A kept thread moved keeps its body; the one moved into joins its own first.
TEST(KeptThreads, AMovedThreadIsJoinedOnce) {
    std::atomic<int> ran{0};
    kept_thread_t a([&] { ++ran; });
    kept_thread_t b(std::move(a));
    EXPECT_FALSE(a.joinable());
    ASSERT_TRUE(b.joinable());
    b = kept_thread_t([&] { ++ran; });
    b.join();
    EXPECT_FALSE(b.joinable());
    EXPECT_EQ(ran.load(), 2);
}

// The process ends with threads parked, without waiting for them.
TEST(KeptThreadsExit, TheProcessEndsWithThreadsParked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<kept_thread_t> threads;
            for (int k = 0; k < 4; ++k)
                threads.emplace_back([] { mem_release(mem_realloc(nullptr, 64)); });
            threads.clear();
            std::exit(kept_threads_parked() >= 4 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A parked thread is left to the process's end, neither told to end nor joined at the exit: a
// thread-local object of each parked thread would end the process with its own code if its
// thread ended first.
constexpr int PARKED_THREAD_ENDED = 3;
struct ends_process_at_thread_end_t {
    bool made = false;
    ~ends_process_at_thread_end_t() {
        if (made)
            std::_Exit(PARKED_THREAD_ENDED);
    }
};
thread_local ends_process_at_thread_end_t t_ends_process;

TEST(KeptThreadsExit, TheExitLeavesTheParkedThreadsToTheProcesssEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::vector<kept_thread_t> threads;
            for (int k = 0; k < 4; ++k)
                threads.emplace_back([] { t_ends_process.made = true; });
            threads.clear();
            std::exit(kept_threads_parked() >= 4 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
