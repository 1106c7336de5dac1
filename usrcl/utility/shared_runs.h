#pragma once

// Independent work over the numbers [0, n) cut into runs of consecutive numbers, which the
// calling thread and some helper threads take one by one (helper_queue): a run is done by
// exactly one thread, all are done when the call returns, and a run's exception is thrown again
// on the calling thread then (the first of them in run order).

#include "platform/processor_count.h"
#include "usrcl/utility/helper_queue.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <utility>
#include <vector>

namespace usrcl::utility {

struct index_run {
    std::size_t first = 0, end = 0;
};

// The helpers beside the calling thread for `work` (items, vertices: what the caller counts):
// none for less than `shared_from`, else as many as the processors the process may use allow,
// `most_threads` threads in all at most.
inline int helpers_for(std::size_t work, std::size_t shared_from, int most_threads) {
    if (work < shared_from)
        return 0;
    return std::max(0, std::min(platform::cpu_usable_count(), most_threads) - 1);
}

// [0, n) in `runs` runs of equal length (give or take one); none for n = 0.
inline std::vector<index_run> even_runs(std::size_t n, std::size_t runs) {
    std::vector<index_run> out;
    if (n == 0 || runs == 0)
        return out;
    for (std::size_t r = 0; r < runs; ++r) {
        const index_run run{n * r / runs, n * (r + 1) / runs};
        if (run.end > run.first)
            out.push_back(run);
    }
    return out;
}

// Calls work(first, end) for every run, on the calling thread and `helpers` more.
template <class Work>
void work_runs_shared(const std::vector<index_run>& runs, int helpers, Work work) {
    struct job {
        index_run run;
        std::exception_ptr error;
    };
    helper_queue<job> queue(helpers, [&work](job& j) {
        try {
            work(j.run.first, j.run.end);
        } catch (...) {
            j.error = std::current_exception();
        }
    });
    for (const index_run& run : runs)
        queue.push(job{run, nullptr});
    for (const job& j : queue.finish())
        if (j.error)
            std::rethrow_exception(j.error);
}

} // namespace usrcl::utility
