#pragma once

// Helper threads for the banded trace: jobs taken in the order they were given, by one thread
// (each job after the one before it: a band's trace after the bands before it) or by several
// (the bands' fills, each band on one thread, the next band to the first thread free, so that
// a slow band holds up no other thread's queue). Failures raised inside a job are held on the
// helper (err_hold_begin) and raised again on the calling thread when it waits; the helpers
// are quiet (sig_quiet_thread): progress steps and cancel checks inside a job do nothing there.
// The threads are the process's kept helpers (kept_threads.h), lent until the worker stops.

#include "engine/base/kept_threads.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

class otr_worker_t {
public:
    otr_worker_t() = default;
    ~otr_worker_t();
    otr_worker_t(const otr_worker_t&) = delete;
    otr_worker_t& operator=(const otr_worker_t&) = delete;

    // Starts `threads` threads (at least one) that hold at most `waiting` jobs queued (0:
    // WAITING_PER_THREAD a thread); false when not all can be started (then none runs, and the
    // caller works alone). With `poll_when_idle` a thread that finds the queue empty polls it a
    // little (spin_poll.h) before it sleeps, and so does the caller's wait for the jobs' end
    // (poll_waits): only for threads that each have a processor, where a poll takes none from a
    // thread at work.
    bool start(size_t threads = 1, size_t waiting = 0, bool poll_when_idle = false);
    // Whether wait() polls for the jobs' end a little before it sleeps (as start set it): for a
    // caller whose processor no thread at work needs meanwhile. The jobs end within
    // microseconds of the caller's own share as a rule, and a sleeping caller woke 20-90 us
    // after a rebuild's last ring on this host's idle processors.
    void poll_waits(bool on) { poll_waits_ = on; }
    // Queues a job (0 or a failure status); waits first while the queue is full, which bounds
    // the memory that queued work holds.
    void submit(std::function<int32_t()> job);
    // Queues a job only where a thread is free to take it at once (none busy with a job before
    // it), for work the caller would otherwise do itself or on threads of its own; false, with
    // the job not queued, where every thread has a job or the worker is stopping.
    bool lend_idle(std::function<int32_t()> job);
    // Waits until every queued job has run; the first failure since the last wait (0 for none),
    // raised again on the calling thread.
    int32_t wait();
    // Tells the threads to end once the queue is empty, without waiting for them: told as soon
    // as the last job is queued, they end while the caller goes on, and the stop only joins
    // them. No job may be queued after it.
    void stop_soon();
    // Waits for the threads to end once the queue is empty and gives them back to the
    // process's kept threads; no job may be queued after it (the worker's end stops it too).
    void stop();

private:
    void run();
    // The job queued under `guard`, which it unlocks, and a thread woken for it.
    void queue(std::function<int32_t()> job, std::unique_lock<std::mutex>& guard);

    static constexpr size_t WAITING_PER_THREAD = 3;
    std::mutex lock_;
    // Woken apart, so that a job queued wakes one thread, not every thread and the waiter: jobs
    // queued (or the stop) for the threads; room in the queue and jobs done for the caller.
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<std::function<int32_t()>> jobs_;
    size_t busy_ = 0;
    size_t max_waiting_ = WAITING_PER_THREAD;
    bool poll_when_idle_ = false;
    bool poll_waits_ = false;
    bool stop_ = false;
    // The queue's length and the stop as the idle threads poll them, without the lock (each set
    // under it).
    std::atomic<size_t> queued_{0};
    std::atomic<bool> stopping_{false};
    // Jobs queued or running, for a wait that polls before it sleeps.
    std::atomic<size_t> unfinished_{0};
    int32_t status_ = 0;
    int32_t held_ = 0;
    std::vector<kept_thread_t> threads_; // the process's kept helpers, lent
};
