#pragma once

// User services for a worker thread whose calls reach the user through the thread that owns the
// program's windows. The worker's progress begins, steps and ends and its message boxes are
// queued; the owner replays them on its own services, in their order, when it looks (`replay`).
// A message box waits until the owner has shown it and gives the owner's answer. The worker
// reads the cancel flag as the owner's services last reported it.
//
// RunBesideRelayed runs a job so: on a new thread that sees the relay as its services, while
// the calling thread does other work first and then replays the job's calls until it ends. The
// user sees the job's progress and messages after the other work's, as if both had run one
// after the other on the calling thread. RelayedJob begins such a job and leaves the calling
// thread free until it finishes the job.

#include "platform/user_services.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace platform {

class RelayedUserServices final : public UserServices {
public:
    // The worker's side. A step without text right after another one without text takes its
    // place in the queue: the engine ticks far faster than a window repaints.
    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override;
    void progress_end() override;
    // The worker's last call: wakes the owner.
    void worker_done();

    // The owner's side. Replays the calls queued so far on user_services() and keeps the cancel
    // flag those services then report; a queued message box is answered.
    void replay();
    // Waits until a call is queued or the worker is done, at most `longest`; true once the
    // worker is done.
    bool wait(std::chrono::milliseconds longest);
    // Makes the worker read cancelled from now on (the owner's own work failed).
    void cancel() { cancelled_ = true; }
    // Drops the calls queued so far unshown, for a worker whose work is no longer wanted; a
    // queued box is answered IDCANCEL.
    void discard();

private:
    struct call {
        enum kind_t { begin, step, end, box } kind = step;
        int value = 0; // the maximum of a begin, the position of a step
        std::string text;
        std::string caption;
        unsigned flags = 0;
    };

    void push(call c);
    int show(const call& c);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<call> calls_;
    std::optional<int> answer_; // the owner's answer to the box the worker waits on
    bool done_ = false;
    std::atomic<bool> cancelled_{false};
};

// How often the owner looks for the worker's calls while it waits for the worker's end, when
// none wakes it sooner.
inline constexpr std::chrono::milliseconds kRelayReplayPace{10};

// A job begun on a new thread that sees a relay as its services, and finished later by the
// thread that began it: Finish replays the job's calls on that thread's services until the job
// has ended. Destroyed unfinished, when its work is no longer wanted, the job reads cancelled
// from then on, its calls are dropped unshown (a box answered IDCANCEL) and it is waited for.
class RelayedJob {
public:
    explicit RelayedJob(std::function<void(RelayedUserServices&)> job);
    ~RelayedJob();
    RelayedJob(const RelayedJob&) = delete;
    RelayedJob& operator=(const RelayedJob&) = delete;

    // Makes the job read cancelled from now on.
    void cancel() { relay_.cancel(); }
    // Replays the job's calls until it has ended; its exception is thrown again here. Later
    // calls do nothing.
    void Finish();

private:
    RelayedUserServices relay_;
    std::exception_ptr error_;
    std::thread worker_;
};

// Runs job(relay) on a new thread that sees `relay` as its services, while the calling thread
// runs meanwhile() and then replays the job's calls until the job has ended; returns the job's
// result. An exception of either is thrown again here once both have ended (meanwhile's first);
// when meanwhile() throws, the job reads cancelled from then on.
template <class Job, class Meanwhile>
auto RunBesideRelayed(Job job, Meanwhile meanwhile)
    -> decltype(job(std::declval<RelayedUserServices&>())) {
    using result_type = decltype(job(std::declval<RelayedUserServices&>()));
    std::optional<result_type> result;
    RelayedJob worker([&](RelayedUserServices& relay) { result.emplace(job(relay)); });
    std::exception_ptr meanwhile_error;
    try {
        meanwhile();
    } catch (...) {
        meanwhile_error = std::current_exception();
        worker.cancel();
    }
    std::exception_ptr job_error;
    try {
        worker.Finish();
    } catch (...) {
        job_error = std::current_exception();
    }
    if (meanwhile_error)
        std::rethrow_exception(meanwhile_error);
    if (job_error)
        std::rethrow_exception(job_error);
    return std::move(*result);
}

} // namespace platform
