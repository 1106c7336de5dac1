#pragma once

// What the bench programs that print their own tables measure: wall time and resident memory.

#include <chrono>
#include <fstream>
#include <string>

namespace bench_support {

using Clock = std::chrono::steady_clock;

inline double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident set size of this process in kilobytes, read from /proc (0 where there is none).
inline long resident_kb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

} // namespace bench_support
