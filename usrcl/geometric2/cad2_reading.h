#pragma once

// How a CAD model is read on several threads (cad2_io.h): on how many at most, the calling
// thread included, and the least patterns a layer holds to be decoded on helper threads, which
// is also the least a run handed to one helper holds (fewer cost less to decode where they lie
// than to hand over).

#include <cstdint>

namespace usrcl::geometric {

struct cad2_reading {
    int threads = 1;
    std::int32_t least_helper_patterns = 4096;
};

} // namespace usrcl::geometric
