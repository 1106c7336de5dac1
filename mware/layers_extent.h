#pragma once

// The rectangle that several layers' live patterns lie in together, as the commands that size
// something after the board's content (a drill file's format, a height map's grid) need it.

#include <utility>
#include <vector>

namespace mware {

class mware_basis;

struct layers_extent {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The union of the layers' extents (board and layer handles); false, with out unchanged, when
// none of them holds a pattern.
bool union_of_layer_extents(mware_basis& database, const std::vector<std::pair<int, int>>& layers,
                            layers_extent& out);

} // namespace mware
