#include "platform/large_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

namespace {

// The size of the large pages of x86-64 and of 64-bit ARM with 4 KiB pages; on a system whose
// large pages differ the advice covers fewer of them, never storage outside the buffer.
constexpr std::uintptr_t large_page = std::uintptr_t(2) << 20;

} // namespace

void advise_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(large_page - 1);
    if (last > first)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)start;
    (void)bytes;
#endif
}

} // namespace platform
