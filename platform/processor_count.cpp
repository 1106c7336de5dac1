#include "platform/processor_count.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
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

// The files read here are a few lines of the kernel's, read with the system's calls: with
// streams (and the quota's text parsed by one) the count took 38-66 us of a small board's
// outline command, 20-34 us without.
constexpr size_t FILE_TEXT_MOST = 64 * 1024;

std::string file_text(const std::string& path) {
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char chunk[4096];
    while (text.size() < FILE_TEXT_MOST) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return text;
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
    // "<quota|max> <period>", parsed in place rather than by a string stream (file_text).
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    size_t at = 0;
    const auto next_word = [&] {
        while (at < text.size() && blank(text[at]))
            ++at;
        const size_t from = at;
        while (at < text.size() && !blank(text[at]))
            ++at;
        return text.substr(from, at - from);
    };
    const std::string quota = next_word();
    const std::string period_text = next_word();
    char* end = nullptr;
    const long long period = std::strtoll(period_text.c_str(), &end, 10);
    if (quota.empty() || period_text.empty() || period <= 0)
        return 0;
    if (quota == "max")
        return 0;
    const long long q = std::strtoll(quota.c_str(), &end, 10);
    if (end == quota.c_str() || *end != '\0' || q <= 0)
        return 0;
    const long long cpus = (q + period - 1) / period;
    return static_cast<int32_t>(std::clamp<long long>(cpus, 1, INT32_MAX));
}

std::string cpu_cgroup_path(const std::string& proc_cgroup) {
    for (size_t line = 0; line < proc_cgroup.size();) {
        const size_t end = std::min(proc_cgroup.find('\n', line), proc_cgroup.size());
        if (proc_cgroup.compare(line, 3, "0::") == 0)
            return proc_cgroup.substr(line + 3, end - line - 3);
        line = end + 1;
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
