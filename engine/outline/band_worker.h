#pragma once

// A helper thread for the banded trace: jobs run one after the other in the order they were
// given, so that a band's rows are painted, merged and traced while the calling thread paints
// the next band. Failures raised inside a job are held on the helper (err_hold_begin) and raised
// again on the calling thread when it waits; the helper never calls progress, cancel or hooks.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class otr_worker_t {
  public:
    otr_worker_t() = default;
    ~otr_worker_t();
    otr_worker_t(const otr_worker_t&) = delete;
    otr_worker_t& operator=(const otr_worker_t&) = delete;

    // Starts the thread; false when none can be started (the caller then works alone).
    bool start();
    // Queues a job (0 or a failure status); waits first while `max_waiting` jobs wait, which
    // bounds the memory that queued work holds.
    void submit(std::function<int32_t()> job);
    // Waits until every queued job has run; the first failure since the last wait (0 for none),
    // raised again on the calling thread.
    int32_t wait();

  private:
    void run();

    static constexpr size_t max_waiting = 3;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::function<int32_t()>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    int32_t status_ = 0;
    int32_t held_ = 0;
    std::thread thread_;
};
