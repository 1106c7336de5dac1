#include "platform/large_pages.h"

#include "platform/address_sanitizer.h"
#include "platform/large_page_advice.h"
#include "platform/large_page_supply.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

using page_advice::large_page;
using page_advice::large_page_above;
using page_advice::large_page_below;
using page_advice::small_page;
static_assert(large_page_room_floor == large_page / 4, "the floor is a quarter of a large page");

// What the C library's allocator adds to a request that it serves from a mapping of its own:
// a header of two words before the buffer, the size rounded to 16 bytes with one word more.
// A request this much below a multiple of the large page makes a mapping of exactly that size.
constexpr std::size_t allocator_overhead = 32;

#ifdef MADV_HUGEPAGE
// The whole large pages that storage of `bytes` at `begin` may be given: those inside it, and
// one that starts in its first small page or ends in its last (those small pages are its own
// as far as the pages go: a large page that starts in the first or ends in the last holds
// nothing else beside the storage but the rest of that small page). Empty where none is.
struct LargePageSpan {
    std::uintptr_t first = 0, last = 0;
};

LargePageSpan large_page_span(std::uintptr_t begin, std::size_t bytes) {
    const std::uintptr_t end = begin + bytes;
    const std::uintptr_t below = large_page_below(begin);
    const std::uintptr_t above = large_page_above(end);
    LargePageSpan span;
    span.first = begin - below < small_page ? below : large_page_above(begin);
    span.last = above - end < small_page ? above : large_page_below(end);
    return span;
}

void advise_span(const LargePageSpan& span) {
    ::madvise(reinterpret_cast<void*>(span.first), span.last - span.first, MADV_HUGEPAGE);
}

#ifdef __linux__
// Storage that starts inside the first small page of a large page comes from a mapping of its
// own, whose allocator wrote its header there before the advice: that small page is already in
// place, and the system fills the rest of its large page with small pages, one fault each (511
// on the first 2 MiB of every large array). Made a large page at once, it costs one step
// instead of those faults.
void collapse_first(std::uintptr_t first) {
    if (page_advice::system_allows_large_pages())
        ::madvise(reinterpret_cast<void*>(first), large_page, page_advice::collapse);
}
#endif

#if defined(__linux__) && defined(__GLIBC__)
// Whether the C library's allocator serves the process: an address sanitizer puts its own in
// its place, with guard bytes where the C library's header would lie, which must not be read.
constexpr bool c_library_allocates = !platform::kAddressSanitized;

// The allocator's header before storage served from a mapping of its own: two words, with
// which the mapping starts.
constexpr std::size_t mapped_header = 2 * sizeof(std::size_t);

// Whether `start` is the storage of a mapping of the allocator's own that starts at `first` and
// holds the whole large page there. Such a mapping is a whole number of small pages of which
// the header takes two words, so the usable size the allocator reports ends a small page
// before that; storage cut from its heap ends one word past a multiple of sixteen bytes.
bool own_mapping_at(void* start, std::uintptr_t first) {
    if (!c_library_allocates || reinterpret_cast<std::uintptr_t>(start) - first != mapped_header)
        return false;
    const std::size_t mapping = ::malloc_usable_size(start) + mapped_header;
    return mapping % small_page == 0 && mapping >= large_page;
}

// Empties the large page at `first`, which holds nothing but the allocator's header before
// storage not yet written, and writes the header back: the system frees the emptied page
// table, and the write's fault brings the large page the advice asked for.
void refill_first(std::uintptr_t first) {
    void* const page = reinterpret_cast<void*>(first);
    unsigned char header[mapped_header];
    std::memcpy(header, page, mapped_header);
    if (::madvise(page, large_page, MADV_DONTNEED) == 0)
        std::memcpy(page, header, mapped_header);
}

// Whether the whole large page at `first` is in place: its last small page, which nothing has
// touched, is only as part of a large page.
bool whole_large_page_in_place(std::uintptr_t first) {
    unsigned char in_place[large_page / small_page] = {};
    return ::mincore(reinterpret_cast<void*>(first), large_page, in_place) == 0 &&
           (in_place[large_page / small_page - 1] & 1) != 0;
}

// Whether a refill brings a large page on this system: only where the system frees the page
// table of a range emptied whole (Linux from 6.14 on x86-64); where it keeps the table, the
// refill's fault brings a small page again, and the rest of the large page would follow one
// fault each. Learnt from the first refill (-1 before it), which falls back to the collapse
// when it brought none (a system that had no large page ready for that first refill is taken
// for one whose refills bring none, and the collapse serves it, as it did before refills).
std::atomic<int> refill_brings_large_pages{-1};

// Makes the large page at `first` a large page at once, by refilling it where that can be done
// and by the collapse elsewhere. The refill, unlike the collapse, asks for nothing the system's
// setting refuses (with large pages off, its fault brings a small page, and the collapse that
// follows is not made), so the setting is read only for the collapse.
void make_first(void* start, std::uintptr_t first) {
    if (refill_brings_large_pages.load(std::memory_order_relaxed) == 0 ||
        !own_mapping_at(start, first)) {
        collapse_first(first);
        return;
    }
    refill_first(first);
    if (refill_brings_large_pages.load(std::memory_order_relaxed) < 0) {
        const bool brought = whole_large_page_in_place(first);
        refill_brings_large_pages.store(brought ? 1 : 0, std::memory_order_relaxed);
        if (!brought)
            collapse_first(first);
    }
}
#elif defined(__linux__)
void make_first(void*, std::uintptr_t first) {
    collapse_first(first);
}
#endif
#endif // MADV_HUGEPAGE

// Makes the large page at `first` by `make`, and tells the supply how long it took: whether
// large pages are still worth asking for after it.
template <class Make>
bool timed(LargePageSupply& supply, Make make) {
    const LargePageSupply::Clock::time_point start = LargePageSupply::Clock::now();
    make();
    const LargePageSupply::Clock::time_point end = LargePageSupply::Clock::now();
    supply.note(start, end);
    return supply.ready(end);
}

#ifdef __linux__
// Puts the large page at `first` in place now, as the filling's first touch of it would, the
// filling ending at `filled_end` at the latest; false where that is not done, and the filling's
// fault brings it. A refusal of the advice itself is remembered by the supply. Where the system
// gives a small page instead, only the small pages the filling covers are put in place: each
// costs what its fault would.
bool populate(LargePageSupply& supply, std::uintptr_t first, std::uintptr_t filled_end) {
    if (!supply.populates())
        return false;
    const std::uintptr_t end = filled_end < first + large_page ? filled_end : first + large_page;
    if (::madvise(reinterpret_cast<void*>(first), end - first, page_advice::populate) == 0)
        return true;
    if (errno == EINVAL)
        supply.note_populate_refused();
    return false;
}
#endif

} // namespace

void advise_large_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const LargePageSpan span = large_page_span(begin, bytes);
    LargePageSupply& supply = process_large_page_supply();
    if (span.last <= span.first || !supply.ready())
        return;
    advise_span(span);
#ifdef __linux__
    if (span.first < begin)
        timed(supply, [&] { collapse_first(span.first); });
#endif
#else
    (void)start;
    (void)bytes;
#endif
}

void prepare_large_pages(void* start, std::size_t room, std::size_t filled) {
    prepare_large_pages(start, room, filled, process_large_page_supply());
}

void prepare_large_pages(void* start, std::size_t room, std::size_t filled,
                         LargePageSupply& supply) {
#ifdef MADV_HUGEPAGE
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    LargePageSpan span = large_page_span(begin, room);
    // The last large page worth asking for is the last that the filling covers by the floor.
    const std::uintptr_t filled_end = begin + (filled < room ? filled : room);
    if (span.last <= span.first || filled_end < span.first + large_page_room_floor)
        return;
    const std::uintptr_t worth = large_page_below(filled_end - large_page_room_floor) + large_page;
    if (worth < span.last)
        span.last = worth;
#ifdef __linux__
    // While the system has no large pages ready, the storage is left to small pages.
    if (!supply.ready())
        return;
    // The large pages are put in place one by one, the first (into whose first small page the
    // allocator wrote its header) made at once: when one comes slowly, the system has none
    // ready, and the rest of the storage is left to small pages.
    std::uintptr_t next = span.first;
    if (span.first < begin) {
        advise_span({span.first, span.first + large_page});
        if (!timed(supply, [&] { make_first(start, span.first); }))
            return;
        next += large_page;
    }
    for (; next < span.last; next += large_page) {
        advise_span({next, next + large_page});
        bool populated = false;
        if (!timed(supply, [&] { populated = populate(supply, next, filled_end); }))
            return;
        // Where the system refuses, the rest is asked for as a whole and faults as before.
        if (!populated) {
            advise_span({next + large_page, span.last});
            return;
        }
    }
#else
    (void)supply;
    advise_span(span);
#endif
#else
    (void)start;
    (void)room;
    (void)filled;
    (void)supply;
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
