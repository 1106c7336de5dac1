#pragma once

// Rebuilding a contour into a fresh loop in which every chain of lines along one straight line,
// and every chain of arcs on one circle in one direction, is a single element. The source loop
// is only read; the target receives copies with null user tags.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

// At most this many elements merge into one; the next one starts a new element.
constexpr int32_t RUN_CAPACITY = 64;

[[nodiscard]] int32_t loop_merge_runs(const loop_t* source, loop_t* target);
// The same, skipping source segments without a user tag.
[[nodiscard]] int32_t loop_merge_runs_tagged(loop_t source, loop_t* target);
[[nodiscard]] int32_t seg_merge_runs(int32_t tagged_only, const seg_t* first, loop_t* target);
