/*
 * Runs queued jobs on lent threads around one mutex-guarded deque. The caller's submit() or
 * lend_idle() pushes a job, a thread in run() pops the oldest and executes it unlocked, and wait()
 * collects the first failure status once the queue is empty and no thread is busy. Counts and
 * flags change under the lock, with atomic mirrors for polling. Stopping lets queued jobs finish
 * before the threads are joined.
 */
#include "engine/outline/band_worker.h"

#include "engine/base/arena.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/outline/spin_poll.h"

#include <system_error>
#include <utility>

otr_worker_t::~otr_worker_t() {
    stop();
}

void otr_worker_t::stop_soon() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
        stopping_.store(true);
    }
    work_.notify_all();
}

void otr_worker_t::stop() {
    stop_soon();
    for (kept_thread_t& thread : threads_)
        thread.join();
    threads_.clear();
}

bool otr_worker_t::start(size_t threads, size_t waiting, bool poll_when_idle) {
    threads = threads > 0 ? threads : 1;
    poll_when_idle_ = poll_when_idle;
    poll_waits_ = poll_when_idle;
    // With 4 threads and `waiting` 0 the queue holds up to 12 jobs, besides those running.
    max_waiting_ = waiting > 0 ? waiting : WAITING_PER_THREAD * threads;
    try {
        for (size_t i = 0; i < threads; ++i)
            threads_.emplace_back([this] { run(); });
    } catch (const std::system_error&) {
        stop();
        return false;
    }
    return true;
}

void otr_worker_t::queue(std::function<int32_t()> job, std::unique_lock<std::mutex>& guard) {
    jobs_.push_back(std::move(job));
    queued_.store(jobs_.size());
    unfinished_.fetch_add(1);
    guard.unlock();
    work_.notify_one();
}

void otr_worker_t::submit(std::function<int32_t()> job) {
    std::unique_lock<std::mutex> guard(lock_);
    done_.wait(guard, [this] { return jobs_.size() < max_waiting_; });
    queue(std::move(job), guard);
}

bool otr_worker_t::lend_idle(std::function<int32_t()> job) {
    std::unique_lock<std::mutex> guard(lock_);
    // Queued jobs count as claims on free threads: with 4 threads, 2 busy and 1 queued, one more
    // job is taken, the next refused.
    if (stop_ || busy_ + jobs_.size() >= threads_.size())
        return false;
    queue(std::move(job), guard);
    return true;
}

int32_t otr_worker_t::wait() {
    if (poll_waits_) // the end polled for wakes no sleeper
        (void)otr_poll_for([this] { return unfinished_.load() == 0; });
    std::unique_lock<std::mutex> guard(lock_);
    // The poll above only shortens this wait; the condition is decided here, under the lock.
    done_.wait(guard, [this] { return jobs_.empty() && busy_ == 0; });
    const int32_t status = status_;
    const int32_t held = held_;
    status_ = 0;
    held_ = 0;
    guard.unlock();
    if (held != 0) {
        // As the failure would have been recorded on this thread.
        if (held == ST_NO_MEMORY)
            mem_ok_clear();
        (void)err_raise(held); // the status below is what the caller acts on
    }
    return status;
}

void otr_worker_t::run() {
    sig_quiet_thread(1); // a job's progress steps and cancel checks never reach the host
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        if (poll_when_idle_ && !stop_ && jobs_.empty()) {
            // The next job comes within microseconds as a rule: polled for, it wakes no sleeper.
            guard.unlock();
            (void)otr_poll_for([this] { return queued_.load() != 0 || stopping_.load(); });
            guard.lock();
        }
        work_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        // An empty queue here means the stop was told, so jobs still queued then are run first.
        if (jobs_.empty())
            return;
        std::function<int32_t()> job = std::move(jobs_.front());
        jobs_.pop_front();
        queued_.store(jobs_.size());
        // Raised under the same lock as the pop, so wait() never sees an empty queue and no busy
        // thread while a job is in hand.
        ++busy_;
        guard.unlock();
        done_.notify_all(); // room in the queue
        err_hold_begin();
        const int32_t status = job();
        const int32_t held = err_hold_end();
        guard.lock();
        --busy_;
        unfinished_.fetch_sub(1);
        // The first failure to finish is kept, which with several threads need not be the first
        // queued.
        if (status_ == 0)
            status_ = status;
        if (held_ == 0)
            held_ = held;
        // `job` is destroyed while the lock is still held, so its captures are gone before wait()
        // returns.
        done_.notify_all();
    }
}
