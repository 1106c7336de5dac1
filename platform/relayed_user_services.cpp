#include "platform/relayed_user_services.h"

#include <algorithm>
#include <utility>

namespace platform {

int RelayedUserServices::message_box(const std::string& text, const std::string& caption,
                                     unsigned flags) {
    std::unique_lock<std::mutex> lock(mutex_);
    calls_.push_back(call{call::box, 0, text, caption, flags});
    changed_.notify_all();
    changed_.wait(lock, [this] { return answer_.has_value(); });
    const int answer = *answer_;
    answer_.reset();
    return answer;
}

void RelayedUserServices::progress_begin(const std::string& caption, int maximum) {
    push(call{call::begin, maximum, caption, {}, 0});
}

void RelayedUserServices::progress_step(int position, const std::string& text) {
    push(call{call::step, position, text, {}, 0});
}

bool RelayedUserServices::progress_cancelled() {
    return cancelled_;
}

void RelayedUserServices::progress_end() {
    push(call{call::end, 0, {}, {}, 0});
}

void RelayedUserServices::worker_done() {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
    changed_.notify_all();
}

void RelayedUserServices::push(call c) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool plain_step = c.kind == call::step && c.text.empty();
    if (plain_step && !calls_.empty() && calls_.back().kind == call::step &&
        calls_.back().text.empty())
        calls_.back().value = c.value;
    else
        calls_.push_back(std::move(c));
    changed_.notify_all();
}

int RelayedUserServices::show(const call& c) {
    UserServices& services = user_services();
    switch (c.kind) {
    case call::begin:
        services.progress_begin(c.text, c.value);
        break;
    case call::step:
        services.progress_step(c.value, c.text);
        break;
    case call::end:
        services.progress_end();
        break;
    case call::box:
        return services.message_box(c.text, c.caption, c.flags);
    }
    return 0;
}

void RelayedUserServices::replay() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!calls_.empty()) {
        const call c = std::move(calls_.front());
        calls_.pop_front();
        // The owner's services may pump the window's events and take their time: the worker
        // goes on queueing meanwhile.
        lock.unlock();
        const int answer = show(c);
        if (user_services().progress_cancelled())
            cancelled_ = true;
        lock.lock();
        if (c.kind == call::box) {
            answer_ = answer;
            changed_.notify_all();
        }
    }
    lock.unlock();
    if (user_services().progress_cancelled())
        cancelled_ = true;
}

void RelayedUserServices::discard() {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool box_waits = std::any_of(calls_.begin(), calls_.end(),
                                       [](const call& c) { return c.kind == call::box; });
    calls_.clear();
    if (box_waits) {
        answer_ = IDCANCEL;
        changed_.notify_all();
    }
}

bool RelayedUserServices::wait(std::chrono::milliseconds longest) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait_for(lock, longest, [this] { return done_ || !calls_.empty(); });
    return done_ && calls_.empty();
}

RelayedJob::RelayedJob(std::function<void(RelayedUserServices&)> job)
    : worker_([this, job = std::move(job)] {
          {
              const ScopedThreadUserServices seen(relay_);
              try {
                  job(relay_);
              } catch (...) {
                  error_ = std::current_exception();
              }
          }
          relay_.worker_done();
      }) {}

RelayedJob::~RelayedJob() {
    if (!worker_.joinable())
        return;
    relay_.cancel();
    while (!relay_.wait(kRelayReplayPace))
        relay_.discard();
    worker_.join();
}

void RelayedJob::Finish() {
    if (!worker_.joinable())
        return;
    while (!relay_.wait(kRelayReplayPace))
        relay_.replay();
    relay_.replay();
    worker_.join();
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

} // namespace platform
