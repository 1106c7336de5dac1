/*
 * Puts the calling thread, which pid 0 stands for, under SCHED_IDLE and checks for it.
 */
#include "platform/thread_priority.h"

#include <sched.h>

namespace platform {

bool run_in_background() {
    const sched_param none{};
    return ::sched_setscheduler(0, SCHED_IDLE, &none) == 0;
}

bool runs_in_background() {
    return ::sched_getscheduler(0) == SCHED_IDLE;
}

} // namespace platform
