#pragma once

// Duplicate loops of the loop builder: the same closed outline built twice, from two sets of
// items lying on top of each other (a region and its outline drawn as strokes, a pad drawn
// twice). Two loops are duplicates when they touch and the segments of one occur in the other
// exactly once, unturned and unshifted; then the first loop of the pair is removed.

#include "engine/element/loop.h"
#include "engine/loops/loop_builder.h"

#include <cstdint>

// Removes the duplicates among the builder's loops; each pair of loops is tested at most once,
// in the direction of the first touching segment pair found. Result 0 (0x1001 out of memory).
[[nodiscard]] int32_t lbld_drop_duplicates(lbld_t* b);
// 1 when the segments of `second` lie on those of `first` at the identity placement.
[[nodiscard]] int32_t lbld_loops_coincide(const loop_t* first, const loop_t* second);
