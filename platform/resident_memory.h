#pragma once

// The process's resident memory now (not its peak): what a command's storage has put in place
// and not given back, for deciding whether giving free pages back to the system is worth its
// cost.

#include <cstddef>
#include <string_view>

namespace platform {

// The bytes of the process's pages that are resident now, from /proc/self/statm; 0 where that
// cannot be read. Some microseconds: one small file read.
std::size_t resident_bytes();

// The resident bytes a "/proc/self/statm" text gives (its second field, in pages of
// `page_bytes`); 0 for a text that does not read as one.
std::size_t resident_bytes_from_statm(std::string_view text, std::size_t page_bytes);

} // namespace platform
