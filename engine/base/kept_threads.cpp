#include "engine/base/kept_threads.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/record_pool.h"
#include "engine/base/status.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The most threads kept parked: past it a joined thread ends instead, so that many users at once
// (hosts outlining on several threads) do not leave the process holding their threads for good.
// An eight-processor command lends ten to fourteen.
constexpr size_t KEPT_THREADS_MOST = 64;

enum class duty_t : uint8_t { PARKED, GIVEN, DONE, END };

} // namespace

// One kept thread and its hand-over with the user it is lent to.
struct kept_worker_t {
    std::mutex lock;
    std::condition_variable given; // the thread's: a body given, or its end
    std::condition_variable done;  // the user's: the body has ended
    std::function<void()> body;    // under lock while GIVEN
    duty_t duty = duty_t::PARKED;  // under lock
    size_t place = 0;              // under the keeper's lock: its place in its last round
    std::thread thread;
};

namespace {

// What a fresh thread starts with, for the state a body may set on its thread and the engine
// reads: progress calls that count, no failure held, the record pool shut.
void thread_state_fresh() {
    sig_quiet_thread(0);
    (void)err_hold_end(); // a body holds its own failures and hands them on itself
    while (record_pool_open())
        record_pool_end();
}

// A body run as on a thread of its own: its captures let go, and its heap sum handed over,
// before its user learns of its end.
void run_as_fresh(std::function<void()> body) {
    thread_state_fresh();
    body();
    body = nullptr;
    thread_state_fresh();
    mem_total_hand_over();
}

// A kept thread: runs each body given to it until it is told to end.
void serve(kept_worker_t* worker) {
    std::unique_lock<std::mutex> hold(worker->lock);
    for (;;) {
        worker->given.wait(hold, [worker] {
            return worker->duty == duty_t::GIVEN || worker->duty == duty_t::END;
        });
        if (worker->duty == duty_t::END)
            return;
        std::function<void()> body = std::move(worker->body);
        worker->body = nullptr;
        hold.unlock();
        run_as_fresh(std::move(body));
        hold.lock();
        worker->duty = duty_t::DONE;
        worker->done.notify_one(); // only its user waits
    }
}

// The worker's thread ended and joined, the worker freed.
void end_worker(kept_worker_t* worker) {
    {
        std::lock_guard<std::mutex> hold(worker->lock);
        worker->duty = duty_t::END;
    }
    worker->given.notify_one();
    worker->thread.join();
    delete worker;
}

// The parked threads of the process.
class keeper_t {
public:
    // A parked worker given the body, or a new one started with it; std::system_error when no
    // thread can be started.
    kept_worker_t* lend(std::function<void()> body) {
        size_t place = 0;
        kept_worker_t* worker = take_parked(&place);
        if (worker == nullptr) {
            auto fresh = std::make_unique<kept_worker_t>();
            fresh->place = place; // not yet seen by any other thread
            fresh->body = std::move(body);
            fresh->duty = duty_t::GIVEN; // before its thread reads it: no wake needed
            fresh->thread = std::thread(serve, fresh.get());
            return fresh.release();
        }
        {
            std::lock_guard<std::mutex> hold(worker->lock);
            worker->body = std::move(body);
            worker->duty = duty_t::GIVEN;
        }
        worker->given.notify_one();
        return worker;
    }

    // Waits for the worker's body to end, then parks it (or ends it past the parked bound).
    void take_back(kept_worker_t* worker) {
        {
            std::unique_lock<std::mutex> hold(worker->lock);
            worker->done.wait(hold, [worker] { return worker->duty == duty_t::DONE; });
            worker->duty = duty_t::PARKED;
        }
        {
            std::lock_guard<std::mutex> hold(lock_);
            --lent_;
            if (parked_.size() < KEPT_THREADS_MOST) {
                parked_.push_back(worker);
                return;
            }
        }
        end_worker(worker);
    }

    size_t parked() {
        std::lock_guard<std::mutex> hold(lock_);
        return parked_.size();
    }

private:
    // The lend's place in its round (a round begins when no thread is lent) in `*place`, and
    // the parked worker that had that place in its last round, else the one parked last, else
    // null. A command lends its helpers in the same order every time (fillers, tracer,
    // rebuilders, walkers), so each task finds the thread whose heap kept the pages and blocks
    // its own work took the command before: SE_SG_IF_V2.GTL's later commands took 1 400-1 500
    // page faults each, against 5 800 with the thread parked last lent first and 2 800 with the
    // one parked first (the groups are joined in another order than they start), and 3 900 on
    // threads that end after each command (bench/engine/outline/README.md).
    kept_worker_t* take_parked(size_t* place) {
        std::lock_guard<std::mutex> hold(lock_);
        if (lent_ == 0)
            next_place_ = 0;
        ++lent_;
        *place = next_place_++;
        if (parked_.empty())
            return nullptr;
        auto found = std::find_if(parked_.begin(), parked_.end(),
                                  [place](const kept_worker_t* w) { return w->place == *place; });
        if (found == parked_.end())
            found = parked_.end() - 1;
        kept_worker_t* worker = *found;
        parked_.erase(found); // at most KEPT_THREADS_MOST
        worker->place = *place;
        return worker;
    }

    std::mutex lock_;
    std::vector<kept_worker_t*> parked_;
    size_t lent_ = 0;       // threads lent now
    size_t next_place_ = 0; // the next lend's place in the round
};

// The keeper and its workers are never freed, and the parked threads are never told to end:
// the process's end takes them all at once, where ending and joining them one after another
// held a one-command process's exit by some 2.5 ms. A parked thread only waits on its worker,
// which outlives the statics the exit destroys, so it never wakes on freed memory; the keeper
// stays reachable, so the leak checker counts nothing, and its thread-local objects are left
// to the process's end like those of any thread still running then. A user joining a thread
// during the exit's clean-up still finds the keeper.
keeper_t& keeper() {
    static keeper_t* const kept = new keeper_t();
    return *kept;
}

} // namespace

kept_thread_t::kept_thread_t(std::function<void()> body)
    : worker_(keeper().lend(std::move(body))) {}

kept_thread_t::kept_thread_t(kept_thread_t&& other) noexcept
    : worker_(std::exchange(other.worker_, nullptr)) {}

kept_thread_t& kept_thread_t::operator=(kept_thread_t&& other) noexcept {
    if (this != &other) {
        if (joinable())
            join();
        worker_ = std::exchange(other.worker_, nullptr);
    }
    return *this;
}

kept_thread_t::~kept_thread_t() {
    if (joinable())
        join();
}

void kept_thread_t::join() {
    if (worker_ == nullptr)
        return;
    keeper().take_back(worker_);
    worker_ = nullptr;
}

size_t kept_threads_parked() {
    return keeper().parked();
}
