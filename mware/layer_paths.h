#pragma once

// The figures of a layer as the writers take them.

#include <vector>

#include "mware/mware_basis.h"
#include "usrcl/io/utils_geom.h"

namespace mware {

// The exchange paths of the layer's live patterns, one (pen index, closed flag, path) triple per
// path, in pattern order; figures without paths (auxiliary marks, empty polygons) give none.
std::vector<cutils::TGeomStructure1> LayerPathTriples(const mware_basis& database, int board_handle,
                                                      int layer_handle);

} // namespace mware
