#include "engine/base/shared_work.h"

#include "engine/base/kept_threads.h"
#include "engine/base/status.h"

#include <system_error>

std::vector<int32_t> shared_work_run(size_t helpers, const std::function<int32_t()>& body) {
    std::vector<int32_t> failed(helpers, 0);
    std::vector<kept_thread_t> threads;
    try {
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
