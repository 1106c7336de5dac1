#pragma once

// The pairs of boxes, one from each of two lists, that overlap or touch, found by one sweep
// across x instead of testing every box of one list against every box of the other.

#include "usrcl/geometric2/rect2.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace mware {

using box_pair = std::pair<std::size_t, std::size_t>;

// (index in first, index in second) of every pair whose boxes meet as rects_meet has it
// (touching counts), ordered by the first index and then the second. Boxes whose corners do
// not come in order (or hold NaN) meet nothing.
std::vector<box_pair> meeting_box_pairs(const std::vector<usrcl::geometric::rect2<double>>& first,
                                        const std::vector<usrcl::geometric::rect2<double>>& second);

} // namespace mware
