#pragma once

// A status set once by one thread and waited for by others: a band's fill for its trace, its
// trace for the walk that takes it back. A waiter polls a little (spin_poll.h) before it sleeps,
// and the setter wakes only a waiter that sleeps, so a wait that ends soon makes no system call
// on either side.

#include "engine/outline/spin_poll.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class otr_status_latch_t {
public:
    // The status (0 or a failure), once; every waiter then goes on.
    void set(int32_t status);
    // Whether the status has been set.
    bool ready() const { return set_.load(std::memory_order_acquire); }
    // The status, once set: polled for up to `spin`, then asleep until it is.
    int32_t get(std::chrono::microseconds spin = OTR_POLL_SPIN);

private:
    int32_t status_ = 0; // written before set_, read after it
    std::atomic<bool> set_{false};
    std::atomic<bool> sleeping_{false}; // a waiter may be asleep: the setter must wake it
    std::mutex lock_;
    std::condition_variable woken_;
};
