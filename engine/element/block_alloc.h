#pragma once

// Arrays through the engine's allocator, whose sizes are 32-bit: the byte count is formed in 64
// bits, and an array that would not fit is an allocation failure (0x1001 recorded), never a
// wrapped size.

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <cstdint>
#include <limits>

template <typename T> T* block_realloc(T* block, int64_t count) {
    const int64_t bytes = count * static_cast<int64_t>(sizeof(T));
    if (count < 0 || bytes > std::numeric_limits<int32_t>::max()) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    return static_cast<T*>(mem_realloc(block, static_cast<int32_t>(bytes)));
}
