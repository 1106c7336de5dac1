#pragma once

// Jobs handed out to helper threads as the calling thread finds them, for a walk that finds
// independent pieces of work long before it ends (the runs of patterns of a document body).
//
// Helpers are started one per job until `helpers` run, so a walk that finds a single job costs
// one thread and one that finds none costs none. A job is worked on by exactly one thread; the
// calling thread, once its walk is done, works off what no helper has taken yet (finish). A
// helper that cannot be started leaves its jobs to the others and to the calling thread, so
// jobs are always done, on one thread at the least.
//
// push() either queues the job or, when it cannot store it, throws and queues nothing.
//
// Helpers started by a thread that holds a background_helpers scope run in the background
// (platform::run_in_background), and so do the helpers they start in turn.
//
// A job stays where it was pushed (a deque), so the calling thread may keep a reference to it
// and fill in members that `work` never touches while a helper works on the job; it reads what
// `work` wrote only after finish().

#include "platform/thread_priority.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace usrcl::utility {

// While a thread holds one, the helpers its queues start run in the background: for work begun
// ahead of its need beside work a user waits for, whose threads then take only the processors
// that work leaves (on eight processors, the isolation contours' gap search beside the engine's
// passes). The thread itself runs as before, so its own part of a queue goes on even where other
// programs keep every processor busy.
class background_helpers {
public:
    background_helpers() : outer_(held_here()) { held_here() = true; }
    ~background_helpers() { held_here() = outer_; }
    background_helpers(const background_helpers&) = delete;
    background_helpers& operator=(const background_helpers&) = delete;

    static bool held() { return held_here(); }

private:
    static bool& held_here() {
        thread_local bool held = false;
        return held;
    }
    bool outer_;
};

template <class Job> class helper_queue {
public:
    helper_queue(int helpers, std::function<void(Job&)> work)
        : helpers_(helpers > 0 ? static_cast<std::size_t>(helpers) : 0), work_(std::move(work)) {}
    helper_queue(const helper_queue&) = delete;
    helper_queue& operator=(const helper_queue&) = delete;
    // A queue left without finish() (its walk failed) lets its helpers end their jobs at hand
    // and take no more.
    ~helper_queue() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            abandoned_ = true;
        }
        end_helpers();
    }

    Job& push(Job job) {
        Job* pushed = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
            pushed = &jobs_.back();
        }
        if (threads_.size() < helpers_)
            start_helper();
        else
            ready_.notify_one();
        return *pushed;
    }

    // Works off the jobs left on the calling thread, waits for the helpers and hands back every
    // job in the order pushed.
    std::deque<Job>& finish() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            walk_done_ = true;
        }
        work_off();
        end_helpers();
        return jobs_;
    }

private:
    void start_helper() {
        try {
            threads_.emplace_back([this, background = background_helpers::held()] {
                std::optional<background_helpers> passed_on;
                if (background) {
                    (void)platform::run_in_background(); // refused: it helps at the usual pace
                    passed_on.emplace();
                }
                work_off();
            });
        } catch (...) { // no thread, or no room to keep one: the job is queued all the same
            helpers_ = threads_.size(); // no more tries: the others and finish() take the jobs
            ready_.notify_one();
        }
    }

    // Takes jobs until none is left; a helper also waits for the walk to find more.
    void work_off() {
        for (;;) {
            Job* job = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] {
                    return abandoned_ || walk_done_ || next_ < jobs_.size();
                });
                if (abandoned_ || next_ == jobs_.size())
                    return;
                job = &jobs_[next_++];
            }
            work_(*job);
        }
    }

    void end_helpers() {
        ready_.notify_all();
        for (std::thread& t : threads_) {
            if (t.joinable())
                t.join();
        }
        threads_.clear();
    }

    std::size_t helpers_;
    std::function<void(Job&)> work_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Job> jobs_;
    std::size_t next_ = 0;
    bool walk_done_ = false;
    bool abandoned_ = false;
    std::vector<std::thread> threads_;
};

} // namespace usrcl::utility
