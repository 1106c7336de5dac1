#include "engine/outline/status_latch.h"

void otr_status_latch_t::set(int32_t status) {
    status_ = status;
    set_.store(true, std::memory_order_seq_cst);
    // Both this thread and a waiter going to sleep store, then load the other's flag, in one
    // order over all threads: either the waiter sees the status set, or this thread sees it
    // sleeping. The lock then keeps the wake from passing between its last look and its sleep.
    if (sleeping_.load(std::memory_order_seq_cst)) {
        { std::lock_guard<std::mutex> hold(lock_); }
        woken_.notify_all();
    }
}

int32_t otr_status_latch_t::get(std::chrono::microseconds spin) {
    if (!otr_poll_for([this] { return ready(); }, spin)) {
        std::unique_lock<std::mutex> hold(lock_);
        sleeping_.store(true, std::memory_order_seq_cst);
        woken_.wait(hold, [this] { return set_.load(std::memory_order_seq_cst); });
    }
    return status_;
}
