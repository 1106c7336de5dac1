#include "engine/outline/band_worker.h"

#include "engine/base/arena.h"
#include "engine/base/status.h"

#include <system_error>
#include <utility>

otr_worker_t::~otr_worker_t() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool otr_worker_t::start() {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void otr_worker_t::submit(std::function<int32_t()> job) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return jobs_.size() < max_waiting; });
    jobs_.push_back(std::move(job));
    guard.unlock();
    changed_.notify_all();
}

int32_t otr_worker_t::wait() {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [this] { return jobs_.empty() && !busy_; });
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
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty())
            return;
        std::function<int32_t()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        guard.unlock();
        changed_.notify_all();
        err_hold_begin();
        const int32_t status = job();
        const int32_t held = err_hold_end();
        guard.lock();
        busy_ = false;
        if (status_ == 0)
            status_ = status;
        if (held_ == 0)
            held_ = held;
        changed_.notify_all();
    }
}
