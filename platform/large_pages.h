#pragma once

// Large pages for large buffers that are about to be filled. A buffer of many megabytes filled
// page by page costs one page fault per 4 KiB, and at the size of a large document the faults
// take as long as the filling itself; backed by large pages, it takes one per 2 MiB.

#include <cstddef>

namespace platform {

// Asks the system to back the whole large pages that the storage at `start` fills with large
// pages when they are first touched; a large page counts as filled when the storage starts in
// its first small page or ends in its last (the allocator's few bytes around a buffer of a
// mapping of its own lie there; that large page, whose first small page the allocator has
// touched already, is made a large page at once). Only advice: nothing changes where the
// system has no large pages or declines, and storage smaller than a large page is left alone.
void advise_large_pages(void* start, std::size_t bytes);

// Storage below this size (half a large page) is not worth large pages: large_page_capacity
// keeps its count. A caller with many small arrays can skip the call below it.
constexpr std::size_t large_page_room_floor = std::size_t(1) << 20;

// A capacity of at least `count` elements of `element_size` bytes whose storage, when the C
// library's allocator gives it a mapping of its own, fills whole large pages: the system then
// places the mapping on a large-page boundary, and every page of it can be a large one (an
// array of 3.7 MB placed anywhere holds 1.7 MB of whole large pages at best, and none where it
// is placed badly). Storage below half a large page keeps `count`: its one large page, made at
// once (see advise_large_pages), would cost more than its small pages' faults.
std::size_t large_page_capacity(std::size_t count, std::size_t element_size);

} // namespace platform
