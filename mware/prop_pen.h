#pragma once

// The properties of a pen: two integers that the program copies and stores but never reads.

#include <cstdint>

namespace mware {

struct Prop_Pen {
    // Zero rather than unset, so that a saved document never depends on stale memory.
    std::int32_t reserved_a = 0;
    std::int32_t reserved_b = 0;
};

} // namespace mware
