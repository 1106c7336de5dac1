// The banded trace's helper threads (band_worker.h): one thread runs its jobs one after the
// other in the order given; several share one queue, so a slow job holds up no other job; a
// short queue makes the submitter wait without losing a job; a failure comes back from the wait,
// raised again on the waiting thread.
#include "engine/base/kept_threads.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/outline/band_worker.h"
#include "engine/outline/spin_poll.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(BandWorker, OneThreadRunsItsJobsInTheOrderGiven) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(1, 2)); // a queue shorter than the jobs: the submitter waits
    std::vector<int> order;
    for (int i = 0; i < 50; ++i)
        worker.submit([&order, i] {
            order.push_back(i); // only the one thread writes, one job after the other
            return 0;
        });
    EXPECT_EQ(0, worker.wait());
    ASSERT_EQ(50u, order.size());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(i, order[static_cast<size_t>(i)]);
}

// A job that waits for a later one only ends when another thread takes that one: with one
// queue for all threads, the later job does not wait behind the slow one.
TEST(BandWorker, SeveralThreadsTakeTheNextJobWhileOneIsSlow) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(3));
    std::atomic<bool> later_ran{false};
    std::atomic<int> ran{0};
    worker.submit([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!later_ran.load() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++ran;
        return later_ran.load() ? 0 : 1;
    });
    for (int i = 0; i < 4; ++i)
        worker.submit([&] {
            ++ran;
            later_ran.store(true);
            return 0;
        });
    EXPECT_EQ(0, worker.wait());
    EXPECT_EQ(5, ran.load());
}

// Statuses and failures held on the helpers come back from the wait: the first status other
// than 0, and the failure raised again as the waiting thread's last status; the next wait
// starts afresh.
TEST(BandWorker, TheFirstFailureComesBackFromTheWait) {
    for (size_t threads : {size_t{1}, size_t{4}}) {
        SCOPED_TRACE(threads);
        otr_worker_t worker;
        ASSERT_TRUE(worker.start(threads));
        err_clear();
        for (int i = 0; i < 8; ++i)
            worker.submit([i] {
                if (i == 5)
                    return err_raise(ST_RANGE); // held on the helper
                return 0;
            });
        EXPECT_EQ(ST_RANGE, worker.wait());
        EXPECT_EQ(ST_RANGE, err_last());
        err_clear();
        worker.submit([] { return 0; });
        EXPECT_EQ(0, worker.wait());
        EXPECT_EQ(0, err_last());
    }
}

// The threads are kept from one worker to the next: a worker after one whose jobs failed runs
// on the threads parked by it (none started), and its jobs find each thread as the worker sets
// it up (quiet, holding nothing yet) whatever the failed jobs left, its wait no failure.
TEST(BandWorker, AWorkerAfterAFailedOneRunsCleanOnItsThreads) {
    constexpr size_t THREADS = 4;
    constexpr int JOBS = 16;
    {
        otr_worker_t worker;
        ASSERT_TRUE(worker.start(THREADS));
        err_clear();
        for (int i = 0; i < JOBS; ++i)
            worker.submit([] {
                sig_quiet_thread(0); // not as the worker set it up
                return err_raise(ST_RANGE);
            });
        EXPECT_EQ(ST_RANGE, worker.wait());
        EXPECT_EQ(ST_RANGE, err_last());
    }
    err_clear();
    const size_t parked = kept_threads_parked();
    ASSERT_GE(parked, THREADS);
    std::atomic<int> clean{0};
    {
        otr_worker_t worker;
        ASSERT_TRUE(worker.start(THREADS));
        for (int i = 0; i < JOBS; ++i)
            worker.submit([&clean] {
                clean += sig_thread_quiet() == 1 && err_holding() == 1 ? 1 : 0;
                return 0;
            });
        EXPECT_EQ(0, worker.wait());
    }
    EXPECT_EQ(0, err_last());
    EXPECT_EQ(JOBS, clean.load());
    EXPECT_EQ(parked, kept_threads_parked()); // the same threads lent and parked again
}

TEST(BandWorker, EveryQueuedJobRunsBeforeTheThreadsEnd) {
    std::atomic<int> ran{0};
    {
        otr_worker_t worker;
        ASSERT_TRUE(worker.start(4, 3));
        for (int i = 0; i < 40; ++i)
            worker.submit([&ran] {
                ++ran;
                return 0;
            });
    } // no wait: the threads end with the worker, the queue drained
    EXPECT_EQ(40, ran.load());
}

// A job lent only to a thread free to take it at once: refused, and never run, while every
// thread has a job, taken once one is free, and refused again once the worker is told to end.
TEST(BandWorker, AJobIsLentOnlyToAThreadFreeForIt) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(2, 4));
    std::atomic<bool> release{false};
    std::atomic<int> holding{0};
    for (int i = 0; i < 2; ++i)
        worker.submit([&] {
            ++holding;
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            return 0;
        });
    while (holding.load() < 2)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    // A lent job holds its thread until let go, so that the threads stay taken while asked.
    std::atomic<bool> let_go{false};
    std::atomic<int> lent{0};
    const auto lend = [&] {
        ++lent;
        while (!let_go.load())
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        return 0;
    };
    EXPECT_FALSE(worker.lend_idle(lend)) << "both threads busy";
    release.store(true);
    EXPECT_EQ(0, worker.wait());
    EXPECT_EQ(0, lent.load());
    EXPECT_TRUE(worker.lend_idle(lend));
    EXPECT_TRUE(worker.lend_idle(lend));
    EXPECT_FALSE(worker.lend_idle(lend)) << "each free thread already has one";
    let_go.store(true);
    EXPECT_EQ(0, worker.wait());
    EXPECT_EQ(2, lent.load());
    worker.stop_soon();
    EXPECT_FALSE(worker.lend_idle(lend)) << "told to end";
    EXPECT_EQ(2, lent.load());
}

// Jobs given after the threads have been idle for longer than they poll, so that they sleep,
// and in bursts while they poll, with threads that poll when idle and threads that sleep at
// once: every job runs, each once.
class BandWorkerIdle : public ::testing::TestWithParam<bool> {};

TEST_P(BandWorkerIdle, JobsAfterIdleThreadsHaveSleptOrWhileTheyPollAllRun) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(3, 4, GetParam()));
    std::atomic<int> ran{0};
    for (int burst = 0; burst < 6; ++burst) {
        if (burst % 2 == 1)
            std::this_thread::sleep_for(4 * OTR_POLL_SPIN);
        for (int i = 0; i < 10; ++i)
            worker.submit([&ran] {
                ++ran;
                return 0;
            });
        EXPECT_EQ(0, worker.wait());
        EXPECT_EQ(10 * (burst + 1), ran.load());
    }
}

// Told to end once its queue is empty as soon as the last job is queued (the banded trace does
// when its last band is handed out), the worker still runs every job queued, slow or not, on
// threads that poll or sleep, and the wait still gives the first failing status.
TEST_P(BandWorkerIdle, ThreadsToldToEndSoonRunEveryQueuedJobFirst) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(3, 8, GetParam()));
    std::atomic<int> ran{0};
    for (int i = 0; i < 30; ++i)
        worker.submit([&ran, i] {
            if (i % 7 == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++ran;
            return i == 12 ? ST_RANGE : 0;
        });
    worker.stop_soon();
    EXPECT_EQ(ST_RANGE, worker.wait());
    EXPECT_EQ(30, ran.load());
}

// A wait polls for the jobs' end before it sleeps: jobs that end within the poll and jobs that
// outlast it both end the wait with their first failing status, once every job has run.
TEST_P(BandWorkerIdle, AWaitEndsAfterJobsShorterAndLongerThanItsPoll) {
    otr_worker_t worker;
    ASSERT_TRUE(worker.start(2, 4, GetParam()));
    for (const auto lasting : {std::chrono::microseconds(0), 4 * OTR_POLL_SPIN}) {
        std::atomic<int> ran{0};
        for (int i = 0; i < 4; ++i)
            worker.submit([&ran, i, lasting] {
                std::this_thread::sleep_for(lasting);
                ++ran;
                return i == 2 ? ST_RANGE : 0;
            });
        EXPECT_EQ(ST_RANGE, worker.wait());
        EXPECT_EQ(4, ran.load());
        EXPECT_EQ(0, worker.wait()); // nothing queued since
    }
}

INSTANTIATE_TEST_SUITE_P(PollingOrNot, BandWorkerIdle, ::testing::Bool());

} // namespace
