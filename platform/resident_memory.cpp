#include "platform/resident_memory.h"

#include "platform/unique_fd.h"

#include <charconv>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The unsigned number that starts at `at` after any spaces; false where none does.
bool next_number(const char*& at, const char* end, unsigned long long* value) {
    while (at < end && *at == ' ')
        ++at;
    const std::from_chars_result read = std::from_chars(at, end, *value);
    if (read.ec != std::errc() || read.ptr == at)
        return false;
    at = read.ptr;
    return true;
}

} // namespace

std::size_t resident_bytes_from_statm(std::string_view text, std::size_t page_bytes) {
    // "size resident shared text lib data dt", all in pages.
    const char* at = text.data();
    const char* end = at + text.size();
    unsigned long long size = 0;
    unsigned long long resident = 0;
    if (!next_number(at, end, &size) || !next_number(at, end, &resident))
        return 0;
    return static_cast<std::size_t>(resident) * page_bytes;
}

std::size_t resident_bytes() {
    const UniqueFd file("/proc/self/statm", O_RDONLY);
    if (file.fd() < 0)
        return 0;
    char buffer[128];
    const ssize_t got = ::read(file.fd(), buffer, sizeof buffer);
    if (got <= 0)
        return 0;
    const long page = ::sysconf(_SC_PAGESIZE);
    return resident_bytes_from_statm(std::string_view(buffer, static_cast<std::size_t>(got)),
                                     page > 0 ? static_cast<std::size_t>(page) : 0);
}

} // namespace platform
