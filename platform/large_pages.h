#pragma once

// Large pages for large buffers that are about to be filled. A buffer of many megabytes filled
// page by page costs one page fault per 4 KiB, and at the size of a large document the faults
// take as long as the filling itself; backed by large pages, it takes one per 2 MiB.

#include <cstddef>

namespace platform {

// Asks the system to back the whole large pages inside the storage at `start` with large
// pages when they are first touched. Only advice: nothing changes where the system has no
// large pages or declines, and storage smaller than a large page is left alone.
void advise_large_pages(void* start, std::size_t bytes);

} // namespace platform
