#pragma once

// Work shared between the calling thread and some of the process's kept threads
// (kept_threads.h): the same body runs on each, taking the next piece of the work until none is
// left, and the calling thread returns once every helper has ended.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Helper threads a shared work may take beside the calling thread: up to `most`, as many as the
// processors the process may use allow; none while allocation faults are set (their count would
// depend on the threads' timing) or while an arena is current (its blocks are the calling
// thread's).
size_t shared_work_helpers(int32_t most);

// `body` run on `helpers` kept threads and on the calling thread. Each helper holds its failures
// (err_hold_begin): its entry of the answer is the status its body returned, or else the first
// code it held, 0 for none; the calling thread's failures are raised as they come, its body's
// status dropped. A helper that cannot be had (no thread could start) leaves the work to the
// others, whose bodies take it on; its entry is 0.
std::vector<int32_t> shared_work_run(size_t helpers, const std::function<int32_t()>& body);
