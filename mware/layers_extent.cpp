#include "mware/layers_extent.h"

#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

bool union_of_layer_extents(mware_basis& database, const std::vector<std::pair<int, int>>& layers,
                            layers_extent& out) {
    bool any = false;
    layers_extent all;
    for (const auto& [board, layer] : layers) {
        layers_extent one;
        if (!database.GetLayerExtents(one.x0, one.y0, one.x1, one.y1, board, layer, false))
            continue;
        all = any ? layers_extent{std::min(all.x0, one.x0), std::min(all.y0, one.y0),
                                  std::max(all.x1, one.x1), std::max(all.y1, one.y1)}
                  : one;
        any = true;
    }
    if (any)
        out = all;
    return any;
}

} // namespace mware
