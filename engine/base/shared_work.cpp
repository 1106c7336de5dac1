/*
 * Runs one body on the calling thread and on kept threads side by side, then joins the helpers and
 * returns one status code for each.
 */
#include "engine/base/shared_work.h"

#include "engine/base/arena.h"
#include "engine/base/kept_threads.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "platform/processor_count.h"

#include <algorithm>
#include <system_error>

size_t shared_work_helpers(int32_t most) {
    if (mem_faults_armed() || mem_current_arena())
        return 0;
    // With 8 usable processors and a `most` of 3, clamp(7, 0, 3) gives 3. A negative `most`
    // becomes 0, as std::clamp needs an upper bound not below the lower.
    return static_cast<size_t>(std::clamp(platform::cpu_usable_count() - 1, 0, std::max(most, 0)));
}

std::vector<int32_t> shared_work_run(size_t helpers, const std::function<int32_t()>& body) {
    std::vector<int32_t> failed(helpers, 0);
    std::vector<kept_thread_t> threads;
    try {
        // Each helper writes its own entry of `failed`, sized beforehand, so no lock is needed.
        for (size_t t = 0; t < helpers; ++t)
            threads.emplace_back([&body, &failed, t] {
                err_hold_begin();
                const int32_t status = body();
                const int32_t held = err_hold_end();
                failed[t] = status != 0 ? status : held;
            });
    } catch (const std::system_error&) {
        // the threads started and the calling thread do the work
    }
    (void)body(); // the calling thread's failures are raised by the work itself
    for (kept_thread_t& thread : threads)
        thread.join();
    return failed;
}
