#pragma once

// Helper threads the process keeps from one use to the next. A kept_thread_t runs its body on a
// thread parked by an earlier user (a new thread when none is parked) and, once joined, parks
// that thread again for the next one, so that a program outlining layer after layer starts its
// helpers once: a thread start cost the calling thread some 45 us, and the starts of one process
// wait on each other in the kernel. Several users at once are served alike (a user finding no
// parked thread starts one), so one user takes exactly as many threads as it asks for. The
// lends made while some thread is lent form a round, and each lend takes the thread that had its
// place in the round before where it is parked: a user lending its helpers in the same order
// each time gives each task the thread whose heap kept that task's pages and blocks.
//
// Each body finds the state a fresh thread gives it: the thread's progress calls count
// (sig_quiet_thread 0), no failure is held (err_hold_begin), the record pool is shut; after the
// body the thread's heap sum joins the total (mem_total) as a thread's end adds it. What the
// lower floors keep per thread beyond that (scratch rings, tables, spare blocks) is kept the same
// way on the calling thread from one command to the next and gives the same results either way.
//
// The process's exit leaves the parked threads parked: its end takes them at once, neither told
// to end nor joined one after another (their thread-local objects are not destroyed); a thread
// still lent then is left to its user. Since the parked threads wait in the engine's code until
// then, the shared engine is linked to stay loaded once opened (a host's dlclose unmaps nothing).

#include <cstddef>
#include <functional>

struct kept_worker_t;

class kept_thread_t {
public:
    kept_thread_t() noexcept = default;
    // `body` run on a kept thread; std::system_error when no thread can be had, as
    // std::thread's start throws it.
    explicit kept_thread_t(std::function<void()> body);
    kept_thread_t(kept_thread_t&& other) noexcept;
    kept_thread_t& operator=(kept_thread_t&& other) noexcept;
    kept_thread_t(const kept_thread_t&) = delete;
    kept_thread_t& operator=(const kept_thread_t&) = delete;
    ~kept_thread_t(); // joins a thread still lent

    bool joinable() const noexcept { return worker_ != nullptr; }
    // Waits for the body's end; the thread is parked for the next user.
    void join();

private:
    kept_worker_t* worker_ = nullptr;
};

// How many kept threads are parked now, waiting for a body.
size_t kept_threads_parked();
