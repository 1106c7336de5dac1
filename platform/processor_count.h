#pragma once

// How many processors this process may run on at once, for sizing helper threads.
//
// std::thread::hardware_concurrency() counts the machine's processors, not the process's: a job
// started under `taskset -c 0` or in a container limited to two processors still sees every core
// and started a thread per core on the one it has. The count here is the smallest of the
// processors in the calling thread's affinity mask and the CPU quota of its cgroup (v2
// "cpu.max", rounded up, the tightest of the cgroup and its parents); at least 1.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// The processors available to the calling thread now; every helper-thread pool of the engine
// and of the programs is sized by it (read afresh at every call: with the cgroup's files some
// tens of microseconds, so callers take it once per command).
int32_t cpu_usable_count();

// The processors usable from `count`, those of the affinity mask (or the machine's where the mask
// gives none; 0 where neither is known), and the cgroup quota, which `quota` reads (0 for none):
// the smaller of the two, at least 1. The quota is read only where the count is not 1 already,
// since no quota lowers one: on one processor its files (/proc/self/cgroup and a cpu.max a
// level) took some 0.08 ms of a small pour board's 7 ms outline command.
int32_t cpu_usable_of(int32_t count, const std::function<int32_t()>& quota);

// The processors a "cpu.max" text allows: "max 100000" none (returned as 0), "150000 100000"
// two (a quota of 1.5 processors rounded up), at least 1 when a quota is set; 0 for a text that
// does not read as "<quota|max> <period>".
int32_t cpu_quota_from_text(const std::string& text);

// The tightest quota (cpu_quota_from_text) of the cgroup `path` ("/a/b") under the hierarchy
// mounted at `root` and of its parents up to the root; 0 when none sets one.
int32_t cpu_cgroup_quota(const std::string& root, std::string path);

// The cgroup v2 path of the process from the text of /proc/self/cgroup (the "0::" line), empty
// when it has none.
std::string cpu_cgroup_path(const std::string& proc_cgroup);

} // namespace platform
