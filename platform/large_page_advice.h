#pragma once

// The page sizes, the Linux advice numbers and the system's setting that the large-page helpers
// share (large_pages.cpp, heap_room.cpp).

#include <cstdint>

namespace platform::page_advice {

// The size of the large pages of x86-64 and of 64-bit ARM with 4 KiB pages; on a system whose
// large pages differ the advice covers fewer of them, never storage outside the buffer.
constexpr std::uintptr_t large_page = std::uintptr_t(2) << 20;
constexpr std::uintptr_t small_page = std::uintptr_t(4) << 10;

// Linux's MADV_POPULATE_WRITE (since 5.14): put the pages of a range in place now, as writing
// would, without writing. An older system refuses it as an unknown advice. Not every C library
// names it yet.
constexpr int populate = 23;
// Linux's MADV_COLLAPSE (since 6.1): make the range large pages now. An older system refuses
// it, and the advice for large pages stands.
constexpr int collapse = 25;

// Whether the system gives large pages on advice ("always" or "madvise" chosen in its setting;
// false where it has none). The collapse, unlike the advice, would make them where the
// administrator chose "never". Read once: the setting is asked of every large array.
bool system_allows_large_pages();

constexpr std::uintptr_t large_page_below(std::uintptr_t at) {
    return at & ~(large_page - 1);
}
constexpr std::uintptr_t large_page_above(std::uintptr_t at) {
    return large_page_below(at + large_page - 1);
}

} // namespace platform::page_advice
