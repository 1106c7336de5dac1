#pragma once

// Open chains that only retrace a loop already found: every element's start, middle and end
// lies within the tolerance of one and the same loop. They add nothing to the outline and are
// dropped before the open chains are reported; a chain that leaves the loop, or touches two
// different loops, is kept whole.

#include "engine/element/loop.h"

#include <cstdint>
#include <vector>

// Removes (and frees) the redundant chains from `open`; `loops` are the loops found so far.
// 0, or the box sweep's status (nothing removed then).
[[nodiscard]] int32_t lbld_drop_redundant_open(const std::vector<const loop_t*>& loops,
                                               std::vector<loop_t*>& open, double tol);
