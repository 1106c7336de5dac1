#include "platform/processor_count.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <thread>

namespace platform {

namespace {

// Where the kernel mounts the unified (v2) cgroup hierarchy.
constexpr const char* CGROUP_ROOT = "/sys/fs/cgroup";
// Processor sets up to this size are asked for; a machine with more answers EINVAL to smaller.
constexpr int MAX_CPUS_ASKED = 1 << 16;

// The processors in the calling thread's affinity mask; 0 when the kernel does not say.
int32_t affinity_count() {
    for (int cpus = CPU_SETSIZE; cpus <= MAX_CPUS_ASKED; cpus *= 2) {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (!set)
            return 0;
        const size_t bytes = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(bytes, set);
        const int got = sched_getaffinity(0, bytes, set);
        const int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
        const bool too_small = got != 0 && errno == EINVAL;
        CPU_FREE(set);
        if (!too_small)
            return count;
    }
    return 0;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

int32_t cpu_cgroup_quota(const std::string& root, std::string path) {
    int32_t tightest = 0;
    for (;;) {
        const int32_t quota = cpu_quota_from_text(file_text(root + path + "/cpu.max"));
        if (quota > 0)
            tightest = tightest > 0 ? std::min(tightest, quota) : quota;
        if (path.empty() || path == "/")
            return tightest;
        const size_t slash = path.find_last_of('/');
        path = slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
    }
}

int32_t cpu_quota_from_text(const std::string& text) {
    std::istringstream in(text);
    std::string quota;
    long long period = 0;
    if (!(in >> quota >> period) || period <= 0)
        return 0;
    if (quota == "max")
        return 0;
    char* end = nullptr;
    const long long q = std::strtoll(quota.c_str(), &end, 10);
    if (end == quota.c_str() || *end != '\0' || q <= 0)
        return 0;
    const long long cpus = (q + period - 1) / period;
    return static_cast<int32_t>(std::clamp<long long>(cpus, 1, INT32_MAX));
}

std::string cpu_cgroup_path(const std::string& proc_cgroup) {
    std::istringstream in(proc_cgroup);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("0::", 0) == 0)
            return line.substr(3);
    }
    return std::string();
}

int32_t cpu_usable_of(int32_t count, const std::function<int32_t()>& quota) {
    if (count == 1) // no quota lowers it
        return 1;
    const int32_t allowed = quota();
    if (allowed <= 0)
        return std::max(count, 1);
    return count > 0 ? std::min(count, allowed) : allowed;
}

int32_t cpu_usable_count() {
    int32_t count = affinity_count();
    if (count <= 0)
        count = static_cast<int32_t>(std::thread::hardware_concurrency());
    return cpu_usable_of(count, [] {
        const std::string path = cpu_cgroup_path(file_text("/proc/self/cgroup"));
        return path.empty() ? 0 : cpu_cgroup_quota(CGROUP_ROOT, path);
    });
}

} // namespace platform
