#pragma once

// Jobs run ahead of the thread that needs their results, in its order. Helper threads take the
// jobs 0 .. count-1 in turn, at most `window` jobs past the last one the calling thread took,
// and the calling thread takes the jobs' results one by one (take): it waits for a job a helper
// has begun and runs itself a job no helper has begun, so it never waits for work that has not
// started, and with no helper free it works through the jobs alone. The caller may take the jobs
// in any order; the helpers only run ahead of the highest one taken.
//
// Each job runs once, on one thread: run(job, runner), where runner is the helper's index
// (0 .. threads-1) or `threads` for the calling thread, so that every runner may keep records of
// its own. A take that finds its job running on a helper polls for its end a little while
// (OTR_POLL_SPIN, spin_poll.h) before it sleeps. A job's result is the job's to keep where the
// caller reads it after take; take orders the job's writes before the caller's reads. Failures
// raised inside a job on a helper are held there (err_hold_begin); the job records and passes them
// on itself. The helpers are quiet (sig_quiet_thread): progress steps and cancel checks inside a
// job do nothing there. The helpers are the process's kept threads (kept_threads.h), lent until the
// stop.

#include "engine/base/kept_threads.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class otr_ahead_t {
public:
    using run_fn = std::function<void(int32_t job, size_t runner)>;

    otr_ahead_t() = default;
    ~otr_ahead_t();
    otr_ahead_t(const otr_ahead_t&) = delete;
    otr_ahead_t& operator=(const otr_ahead_t&) = delete;

    // Starts `threads` helpers for `count` jobs; false when not all could be started (then
    // none runs, and take runs every job on the calling thread). Each helper runs last(runner)
    // when it is stopped (null: nothing), on its own thread: what its jobs made there is freed
    // there, in its own heap arena, and the helpers free theirs at once.
    bool start(size_t threads, int32_t count, int32_t window, run_fn run,
               std::function<void(size_t runner)> last = nullptr);
    // Job `job` run, on a helper or here.
    void take(int32_t job);
    // The helpers stopped once their current jobs have run (the jobs not begun stay unrun):
    // then `between` runs here (null: nothing), then each helper's last function.
    void stop(const std::function<void()>& between = nullptr);
    // The same stop without waiting for the last functions: they run on the helpers while the
    // caller goes on, and stop() then only waits for them (its `between` is not run again). No
    // job may be taken after it.
    void let_go(const std::function<void()>& between = nullptr);

private:
    enum : uint8_t { WAITING = 0, RUNNING = 1, DONE = 2 };
    void helper(size_t runner);
    bool claim(int32_t job);
    void finish(int32_t job);
    bool done_within_spin(int32_t job) const;

    run_fn run_;
    std::function<void(size_t)> last_;
    int32_t count_ = 0;
    int32_t window_ = 0;
    std::unique_ptr<std::atomic<uint8_t>[]> state_;
    std::atomic<int32_t> next_{0};   // the next job a helper looks at
    std::atomic<int32_t> taken_{-1}; // the highest job the caller took
    // The job whose take lets a helper held back at the window's end go on: it waits until half
    // the window has been taken, so that the caller wakes the helpers once for many jobs, not at
    // every take.
    std::atomic<int32_t> resume_at_{INT32_MAX};
    std::mutex lock_;
    std::condition_variable room_;  // helpers: the window moved on, or the stop
    std::condition_variable done_;  // the caller: a job it waits for is done
    std::atomic<bool> stop_{false}; // set under lock_
    size_t parked_ = 0;             // helpers stopped, under lock_
    bool release_ = false;          // under lock_: the parked helpers run their last functions
    bool let_go_ = false;           // the caller's: let_go has run since the start
    std::vector<kept_thread_t> threads_; // the process's kept helpers, lent
};
