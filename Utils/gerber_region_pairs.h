// Pairs the clear regions of a Gerber file with the dark regions that hold them, so that a clear
// region cut out of a copper pour becomes a hole of that pour.

#pragma once

#include "usrcl/geometric2/point2.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace cutils {

// One region's outline in file units with its bounding box.
struct TRegionOutline {
    std::vector<usrcl::geometric::dpoint2> points;
    double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
};

// The pairing of one file may cost at most this much work (a candidate looked at is one unit, a
// vertex tested against an outline a few units per edge it meets): a real board needs a few units
// per clear region, while thousands of regions stacked on one spot by a damaged file would
// otherwise ask for every clear region against every dark one. What is left unpaired past it
// stays a clear region of its own.
constexpr std::size_t kMaxPairWork = 50000000;

// Each clear region lying wholly inside a dark region is paired with the first such dark region
// (in file order), as (clear index + 1, dark index + 1). Pairs come per dark region in file order,
// and for one dark region by the left edge of the clear ones.
void PairClearRegions(const std::vector<TRegionOutline>& dark,
                      const std::vector<TRegionOutline>& clear,
                      std::vector<std::pair<int, int>>& pairs,
                      std::size_t max_work = kMaxPairWork);

} // namespace cutils
