#pragma once

// How a CAD model is read on several threads (cad2_io.h): on how many at most, the calling
// thread included, and the least patterns a layer holds to be decoded on a helper thread (a
// smaller layer costs less to decode where it lies than to hand over).

#include <cstdint>

namespace usrcl::geometric {

struct cad2_reading {
    int threads = 1;
    std::int32_t least_helper_patterns = 4096;
};

} // namespace usrcl::geometric
