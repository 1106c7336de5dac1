#include "platform/resident_memory.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

std::size_t resident_bytes_from_statm(const std::string& text, std::size_t page_bytes) {
    // "size resident shared text lib data dt", all in pages.
    const char* at = text.c_str();
    char* end = nullptr;
    (void)std::strtoull(at, &end, 10);
    if (end == at)
        return 0;
    at = end;
    const unsigned long long pages = std::strtoull(at, &end, 10);
    if (end == at)
        return 0;
    return static_cast<std::size_t>(pages) * page_bytes;
}

std::size_t resident_bytes() {
    // Read with the system calls alone: no stream buffer taken from the heap whose use this
    // measures.
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char buffer[128];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0)
        return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident_bytes_from_statm(std::string(buffer, static_cast<std::size_t>(got)),
                                     page > 0 ? static_cast<std::size_t>(page) : 0);
}

} // namespace platform
