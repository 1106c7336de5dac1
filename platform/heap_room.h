#pragma once

// Room in the C library's heap, in large pages, for the working storage of a long command.
//
// A command that outlines a copper pour takes 10-25 MB of working storage in thousands of
// blocks: the growing pieces of the pour, the edges of the kept paths, their lists as they
// double. Filled page by page, fresh storage costs one page fault per 4 KiB, and on a pour
// layer the faults took a sixth of the command. Each block is too small to be given large pages
// of its own (large_pages.h), so the room is made once, before the command, in the heap the
// blocks are then cut from.

#include <cstddef>
#include <cstdint>

namespace platform {

// The room, held while the command runs. Made, it asks the allocator for `bytes` (at most
// heap_room_limit; below a large page nothing is made, and the system's setting is not read),
// shrinks that block in place to a placeholder that ends where the block's first whole large
// page begins, so that the rest is free room in the calling thread's heap from that large page
// on and the command's first blocks are cut from it, and asks the system to back the room's
// whole large pages with large pages when they are first touched. The first of them is put in
// place now and timed: when it comes slowly (the system has no large pages ready), or while the
// process's LargePageSupply is paused, the rest is left to small pages. A small board's command
// fills most of that first large page, whose clearing costs less than the faults of its small
// pages. Ended, the room gives the placeholder back; the heap's pages stay advised.
//
// Only advice: what any storage reads never changes, and where the allocator places blocks
// otherwise than assumed, the room is merely smaller. Making it fixes the allocator's thresholds
// first (keep_large_blocks_in_heap), without which the room's request would be served by a
// mapping of its own and leave no room. No room is made under an address sanitizer, whose
// allocator is not the C library's, or where the system gives no large pages on advice.
class HeapRoom {
public:
    explicit HeapRoom(std::size_t bytes);
    ~HeapRoom();
    HeapRoom(const HeapRoom&) = delete;
    HeapRoom& operator=(const HeapRoom&) = delete;

    // The address of the room's first large page, which the command's first blocks are cut
    // from (0 when no room was made).
    std::uintptr_t first_large_page() const { return first_; }

private:
    void* placeholder_ = nullptr;
    std::uintptr_t first_ = 0;
};

// The largest room made: just below the threshold above which the allocator maps a block of its
// own. A room costs addresses only until its pages are touched.
constexpr std::size_t heap_room_limit = std::size_t(30) << 20;

// Fixes the C library allocator's thresholds at the values its sliding thresholds reach after
// the first large block is freed: blocks below 32 MiB are cut from the heap, not mapped one by
// one, and up to 64 MiB of free room stays at its top. A command's first lists of a few hundred
// kilobytes were otherwise each mapped, filled by one fault per page and unmapped again as they
// grew. Once a process; later calls do nothing.
void keep_large_blocks_in_heap();

} // namespace platform
