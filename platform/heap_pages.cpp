#include "platform/heap_pages.h"

#include "platform/address_sanitizer.h"
#include "platform/heap_room.h"
#include "platform/large_page_advice.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>

namespace platform {

std::uintptr_t put_heap_pages_in_place(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__)
    using page_advice::small_page;
    if (kAddressSanitized || bytes < small_page)
        return 0;
    // Else a block this large would be a mapping of its own, unmapped again when freed.
    keep_large_blocks_in_heap();
    bytes = bytes < heap_pages_limit ? bytes : heap_pages_limit;
    void* const block = std::malloc(bytes);
    if (!block)
        return 0;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    // Only the whole pages inside the block: the pages of its neighbours are the heap's.
    const std::uintptr_t first = (begin + small_page - 1) & ~(small_page - 1);
    const std::uintptr_t last = (begin + bytes) & ~(small_page - 1);
    if (first < last)
        (void)::madvise(reinterpret_cast<void*>(first), last - first, page_advice::populate);
    std::free(block);
    return begin;
#else
    (void)bytes;
    return 0;
#endif
}

} // namespace platform
