#pragma once

// Group numbers of filled regions: each dark closed filled chain of a layer gets a number of
// its own and each clear one inside it the number of the dark chain around it, so that a
// region and its holes are drawn, filled and exported together.

#include "mware/db_cad2.h"

#include <utility>
#include <vector>

namespace mware {

using region_chain = usrcl::geometric::polyarc2<double>;

// For each chain: (how many of the other chains enclose it, index of the innermost one); (0, -1)
// for a chain nothing encloses. Found through a box tree, so large layers stay fast.
void enclosing_chains(const std::vector<const region_chain*>& chains,
                      std::vector<std::pair<int, int>>& out);

// Numbers the live closed filled chains of the container: dark ones get first, first + 1 ...
// in container order, clear ones the number of the innermost chain around them (0 when that
// one got none); a clear chain that nothing encloses keeps its number. Returns the count of
// numbers handed out.
int number_filled_regions(patterns_type& patterns, int first);

} // namespace mware
