#pragma once

// Large pages for large buffers that are about to be filled. A buffer of many megabytes filled
// page by page costs one page fault per 4 KiB, and at the size of a large document the faults
// take as long as the filling itself; backed by large pages, it takes one per 2 MiB.

#include <cstddef>

namespace platform {

class LargePageSupply;

// Asks the system to back the whole large pages that the storage at `start` fills with large
// pages when they are first touched; a large page counts as filled when the storage starts in
// its first small page or ends in its last (the allocator's few bytes around a buffer of a
// mapping of its own lie there; that large page, whose first small page the allocator has
// touched already, is made a large page at once, and the process's LargePageSupply told how
// long it took). Only advice: nothing changes where the system has no large pages or declines,
// or while the supply is paused, and storage smaller than a large page is left alone.
void advise_large_pages(void* start, std::size_t bytes);

// Large pages for storage the allocator has just given, of `room` bytes of which the caller
// will fill the first `filled` and in which nothing lives yet (an empty vector's fresh
// reserve). The storage must come from the C library's allocator (malloc, or operator new and
// the standard allocator over it), whose usable size it asks. Only the large pages that the
// filling covers by large_page_room_floor or more are asked for: a large page costs its whole
// clearing however little of it is filled, small pages one fault each for what is filled, and
// the two meet near a sixth of a large page. The large pages are put in place now, one by one,
// and the process's LargePageSupply told how long each took: after one that came slowly (the
// system had none ready) and while the supply is paused, the rest of the storage is left to
// small pages, which cost less than large pages the system must first get. The first large page,
// which the allocator's header lies in, is made where the storage is a mapping of the
// allocator's own and the system frees the page table of an emptied range by emptying that
// large page and writing the header back, whose fault then brings the large page for less than
// advise_large_pages's collapse (the fallback elsewhere). Where the system does not put pages in
// place on request, the large pages are asked for and the filling's faults bring them, as
// before. Only advice, as above: what the storage reads never changes.
void prepare_large_pages(void* start, std::size_t room, std::size_t filled);
// The same, told to the given supply (a test's own).
void prepare_large_pages(void* start, std::size_t room, std::size_t filled,
                         LargePageSupply& supply);

// Storage below this size (a quarter of a large page) is not worth large pages: the clearing
// of a large page costs as much as the faults of a sixth of one filled in small pages, and a
// quarter leaves room for a large page's occasional dearer getting. large_page_capacity keeps
// the count of storage below it; a caller with many small arrays can skip the call below it.
constexpr std::size_t large_page_room_floor = std::size_t(1) << 19;

// A capacity of at least `count` elements of `element_size` bytes whose storage, when the C
// library's allocator gives it a mapping of its own, fills whole large pages: the system then
// places the mapping on a large-page boundary, and every page of it can be a large one (an
// array of 3.7 MB placed anywhere holds 1.7 MB of whole large pages at best, and none where it
// is placed badly). Storage below large_page_room_floor keeps `count`.
std::size_t large_page_capacity(std::size_t count, std::size_t element_size);

} // namespace platform
