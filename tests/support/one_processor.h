#pragma once

// Runs work on a new thread bound to one of the processors the calling thread may use, so that
// whatever sizes its helpers by the processors (platform::cpu_usable_count) starts none: the
// one-thread result to hold a shared one against. False when the thread could not be bound
// (work has not run then).

#include <sched.h>

#include <functional>
#include <thread>

namespace testing_support {

inline bool run_on_one_processor(const std::function<void()>& work) {
    bool bound = false;
    std::thread alone([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        if (sched_getaffinity(0, sizeof one, &one) != 0)
            return;
        int first = 0;
        while (first < CPU_SETSIZE && !CPU_ISSET(first, &one))
            ++first;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        bound = sched_setaffinity(0, sizeof one, &one) == 0;
        if (bound)
            work();
    });
    alone.join();
    return bound;
}

} // namespace testing_support
