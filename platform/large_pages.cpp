#include "platform/large_pages.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <sys/mman.h>

namespace platform {

namespace {

// The size of the large pages of x86-64 and of 64-bit ARM with 4 KiB pages; on a system whose
// large pages differ the advice covers fewer of them, never storage outside the buffer.
constexpr std::uintptr_t large_page = std::uintptr_t(2) << 20;
constexpr std::uintptr_t small_page = std::uintptr_t(4) << 10;
static_assert(large_page_room_floor == large_page / 2, "the floor is half a large page");

// What the C library's allocator adds to a request that it serves from a mapping of its own:
// a header of two words before the buffer, the size rounded to 16 bytes with one word more.
// A request this much below a multiple of the large page makes a mapping of exactly that size.
constexpr std::size_t allocator_overhead = 32;

#ifdef __linux__
// Linux's MADV_COLLAPSE (since 6.1; not every C library names it yet): make the range large
// pages now. An older system refuses it, and the advice above stands.
constexpr int collapse_advice = 25;

// Whether the system gives large pages on advice ("always" or "madvise" chosen in its setting).
// The collapse, unlike the advice, would make them where the administrator chose "never".
// Read once: the setting is asked of every large array.
bool system_allows_large_pages() {
    static const bool allowed = [] {
        std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (!f)
            return false;
        char text[128] = {};
        const std::size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        const std::string_view setting(text, n);
        return setting.find("[always]") != std::string_view::npos ||
               setting.find("[madvise]") != std::string_view::npos;
    }();
    return allowed;
}
#endif

} // namespace

void advise_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t end = begin + bytes;
    // The storage's first and last small pages are its own as far as the pages go: a large
    // page that starts in the first or ends in the last holds nothing else beside the storage
    // but the rest of that small page.
    const std::uintptr_t below = begin & ~(large_page - 1);
    const std::uintptr_t above = (end + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t first =
        begin - below < small_page ? below : (begin + large_page - 1) & ~(large_page - 1);
    const std::uintptr_t last = above - end < small_page ? above : end & ~(large_page - 1);
    if (last <= first)
        return;
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#ifdef __linux__
    // Storage that starts inside the first small page of a large page comes from a mapping of
    // its own, whose allocator wrote its header there before the advice: that small page is
    // already in place, and the system fills the rest of its large page with small pages, one
    // fault each (511 on the first 2 MiB of every large array). Made a large page at once, it
    // costs one step instead of those faults.
    if (first < begin && system_allows_large_pages())
        ::madvise(reinterpret_cast<void*>(first), large_page, collapse_advice);
#endif
#else
    (void)start;
    (void)bytes;
#endif
}

std::size_t large_page_capacity(std::size_t count, std::size_t element_size) {
    if (element_size == 0 || element_size >= small_page)
        return count;
    const std::size_t bytes = count * element_size;
    if (bytes < large_page_room_floor || count > (SIZE_MAX - large_page) / element_size)
        return count;
    const std::size_t pages = (bytes + allocator_overhead + large_page - 1) / large_page;
    const std::size_t rounded = (pages * large_page - allocator_overhead) / element_size;
    return rounded < count ? count : rounded;
}

} // namespace platform
