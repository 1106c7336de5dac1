#pragma once

// Small pages of the C library's heap put in place before a short command, in one request.
//
// A command on a small board takes a few hundred kilobytes of fresh storage. Filled page by page,
// each page costs a fault; the large page of a HeapRoom (heap_room.h) costs one clearing of
// 2 MiB, cheap while that memory is still in the processor's caches and some three times as
// dear after another program has filled them. Put in place by one request, a small page costs
// about half its fault and the same warm or cold.

#include <cstddef>
#include <cstdint>

namespace platform {

// The most bytes put in place this way: past it a HeapRoom's large page costs less.
constexpr std::size_t heap_pages_limit = std::size_t(1) << 20;

// Takes a block of `bytes` (at most heap_pages_limit) from the heap, asks the system to put its
// whole small pages in place now and gives the block back: the heap keeps the free room at its
// top (keep_large_blocks_in_heap, which this fixes first), so the next blocks are cut from pages
// already in place. Only advice: what any storage reads never changes, and where the system
// refuses the request (before Linux 5.14) the pages come by faults as before. Nothing is asked
// under an address sanitizer, whose allocator is not the C library's, nor for less than a page.
// Returns the address of the block it gave back (0 when none was taken): a block of that size
// asked next is cut there.
std::uintptr_t put_heap_pages_in_place(std::size_t bytes);

} // namespace platform
