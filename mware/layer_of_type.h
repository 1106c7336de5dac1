#pragma once

// The first layer of a layer type in the property snapshot, boards in document order and each
// board's layers in order. The snapshot holds live boards and layers only, so a deleted layer
// is never found again.

#include "mware/prop_cad.h"

namespace mware {

// False, with the handles untouched, when no layer has the type.
inline bool FindLayerOfType(const TProp_Cad& props, int layer_type, int& board_handle,
                            int& layer_handle) {
    for (const Prop_Board& board : props.boards)
        for (const Prop_Layer& layer : board.layer_props)
            if (static_cast<int>(layer.layer_type) == layer_type) {
                board_handle = board.handle;
                layer_handle = layer.handle;
                return true;
            }
    return false;
}

} // namespace mware
