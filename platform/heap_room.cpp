#include "platform/heap_room.h"

#include "platform/address_sanitizer.h"
#include "platform/large_page_advice.h"
#include "platform/large_page_supply.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

// The thresholds that the C library's allocator slides up to on a 64-bit system (its largest
// mapping threshold, and twice that for the free room kept at the heap's top).
constexpr int mapping_threshold = 32 << 20;
constexpr int kept_top = 64 << 20;
static_assert(heap_room_limit < std::size_t(mapping_threshold),
              "the room must be cut from the heap, not mapped");

using page_advice::large_page;

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
constexpr bool room_can_be_made = !kAddressSanitized;

// The C library's blocks: a size word before each block's bytes, and blocks of whole multiples
// of 16 bytes with that word; the smallest block it makes.
constexpr std::uintptr_t size_word = sizeof(std::size_t);
constexpr std::uintptr_t smallest_block = 32;

// The request whose block, at `begin`, ends where the next block's bytes begin at `first`: that
// block's size word lies just before `first`.
std::size_t placeholder_request(std::uintptr_t begin, std::uintptr_t first) {
    return static_cast<std::size_t>(first - begin - size_word);
}

void advise(std::uintptr_t first, std::uintptr_t last) {
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Puts the large page at `first` in place now and tells the supply how long it took: whether
// the system has large pages ready. A system that refuses to put pages in place on request is
// not timed: the faults bring its large pages, as the advice asks.
bool first_came_ready(LargePageSupply& supply, std::uintptr_t first) {
    if (!supply.populates())
        return true;
    const LargePageSupply::Clock::time_point start = LargePageSupply::Clock::now();
    const int status = ::madvise(reinterpret_cast<void*>(first), large_page, page_advice::populate);
    const LargePageSupply::Clock::time_point end = LargePageSupply::Clock::now();
    if (status != 0) {
        supply.note_populate_refused();
        return true;
    }
    supply.note(start, end);
    return supply.ready(end);
}
#endif

} // namespace

void keep_large_blocks_in_heap() {
#ifdef __GLIBC__
    static const bool kept = [] {
        // A system whose allocator refuses a threshold keeps its own; the room then falls short.
        (void)::mallopt(M_MMAP_THRESHOLD, mapping_threshold);
        (void)::mallopt(M_TRIM_THRESHOLD, kept_top);
        return true;
    }();
    (void)kept;
#endif
}

HeapRoom::HeapRoom(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    keep_large_blocks_in_heap();
    if (bytes < large_page) // holds no whole large page (the system's setting is not asked)
        return;
    if (!room_can_be_made || !page_advice::system_allows_large_pages())
        return;
    LargePageSupply& supply = process_large_page_supply();
    if (!supply.ready())
        return;
    bytes = bytes < heap_room_limit ? bytes : heap_room_limit;
    void* const block = std::malloc(bytes);
    if (!block)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(block);
    // Only the whole large pages inside the block: the heap's own size word for the free room
    // past it lies just after its end, in a small page already in place.
    const std::uintptr_t first = page_advice::large_page_above(begin);
    const std::uintptr_t last = page_advice::large_page_below(begin + bytes);
    if (last <= first || first - begin < smallest_block) {
        std::free(block);
        if (last <= first)
            return;
    } else {
        // Shrunk in place, the block stays where it is as the placeholder, and the rest of it
        // is free room again, from the first large page on.
        // (A shrinking never fails in the C library; were it to, the whole block would stand.)
        void* const shrunk = std::realloc(block, placeholder_request(begin, first));
        placeholder_ = shrunk ? shrunk : block;
    }
    first_ = first;
    advise(first, first + large_page);
    if (first_came_ready(supply, first))
        advise(first + large_page, last);
#else
    (void)bytes;
#endif
}

HeapRoom::~HeapRoom() {
    std::free(placeholder_);
}

} // namespace platform
