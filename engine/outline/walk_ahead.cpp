#include "engine/outline/walk_ahead.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"

#include "engine/outline/spin_poll.h"

#include <algorithm>

otr_ahead_t::~otr_ahead_t() {
    stop();
}

bool otr_ahead_t::start(size_t threads, int32_t count, int32_t window, run_fn run,
                        std::function<void(size_t)> last) {
    stop();
    run_ = std::move(run);
    last_ = std::move(last);
    count_ = count;
    window_ = window > 0 ? window : 1;
    state_.reset(new std::atomic<uint8_t>[static_cast<size_t>(count > 0 ? count : 1)]);
    for (int32_t i = 0; i < count; ++i)
        state_[static_cast<size_t>(i)].store(WAITING, std::memory_order_relaxed);
    next_.store(0);
    taken_.store(-1);
    let_go_ = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        stop_ = false;
        parked_ = 0;
        release_ = false;
    }
    try {
        for (size_t t = 0; t < threads; ++t)
            threads_.emplace_back([this, t] { helper(t); });
    } catch (...) {
        stop();
        return false;
    }
    return true;
}

bool otr_ahead_t::claim(int32_t job) {
    uint8_t expected = WAITING;
    return state_[static_cast<size_t>(job)].compare_exchange_strong(expected, RUNNING);
}

void otr_ahead_t::finish(int32_t job) {
    state_[static_cast<size_t>(job)].store(DONE);
    std::lock_guard<std::mutex> hold(lock_);
    done_.notify_all();
}

void otr_ahead_t::helper(size_t runner) {
    err_hold_begin();    // a job passes its failures on itself; none is raised on this thread
    sig_quiet_thread(1); // nor does any progress or cancel check reach the host from here
    for (;;) {
        const int32_t job = next_.fetch_add(1);
        if (stop_.load())
            break;
        if (job >= count_) {
            // Every job is begun: wait for the stop, so that the last function runs here.
            std::unique_lock<std::mutex> hold(lock_);
            room_.wait(hold, [&] { return stop_.load(); });
            break;
        }
        if (job > taken_.load() + window_) {
            std::unique_lock<std::mutex> hold(lock_);
            room_.wait(hold, [&] {
                // Noted before the window is looked at again, so that a take in between
                // either sees the note or moves the window before this look.
                const int32_t resume = job - window_ / 2;
                if (resume < resume_at_.load())
                    resume_at_.store(resume);
                return stop_ || job <= taken_.load() + window_;
            });
            if (stop_)
                break;
        }
        if (!claim(job))
            continue; // the caller took it first
        run_(job, runner);
        finish(job);
    }
    {
        std::unique_lock<std::mutex> hold(lock_);
        ++parked_;
        done_.notify_all();
        room_.wait(hold, [&] { return release_; });
    }
    if (last_)
        last_(runner);
    (void)err_hold_end();
}

void otr_ahead_t::take(int32_t job) {
    if (job < 0 || job >= count_)
        return;
    // The window moves on before the wait, so that the helpers start the jobs after this one.
    int32_t taken = taken_.load();
    while (job > taken && !taken_.compare_exchange_weak(taken, job)) {
    }
    if (std::max(job, taken) >= resume_at_.load()) {
        std::lock_guard<std::mutex> hold(lock_);
        resume_at_.store(INT32_MAX); // a helper still held back sets it again
        room_.notify_all();
    }
    if (claim(job)) {
        run_(job, threads_.size());
        state_[static_cast<size_t>(job)].store(DONE);
        return;
    }
    if (done_within_spin(job))
        return;
    std::unique_lock<std::mutex> hold(lock_);
    done_.wait(hold, [&] { return state_[static_cast<size_t>(job)].load() == DONE; });
}

// Whether the job a helper is running ends within OTR_POLL_SPIN, polled: the items the walk
// waits for end a few microseconds later as a rule, sooner than a sleep and its wake.
bool otr_ahead_t::done_within_spin(int32_t job) const {
    const std::atomic<uint8_t>& state = state_[static_cast<size_t>(job)];
    return otr_poll_for([&state] { return state.load() == DONE; });
}

void otr_ahead_t::let_go(const std::function<void()>& between) {
    if (let_go_)
        return; // its `between` has run
    let_go_ = true;
    if (threads_.empty()) {
        if (between)
            between();
        return;
    }
    {
        std::unique_lock<std::mutex> hold(lock_);
        stop_ = true;
        room_.notify_all();
        done_.wait(hold, [&] { return parked_ == threads_.size(); });
    }
    if (between)
        between();
    {
        std::lock_guard<std::mutex> hold(lock_);
        release_ = true;
    }
    room_.notify_all();
}

void otr_ahead_t::stop(const std::function<void()>& between) {
    let_go(between);
    for (kept_thread_t& t : threads_)
        t.join();
    threads_.clear();
    let_go_ = false; // a stop without helpers runs `between` each time, as before
}
