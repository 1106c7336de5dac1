#pragma once
// Moving an array, with the shapes it draws, from one layer's image into another's.
#include "engine/layers/layer_table.h"

#include <cstdint>

// Unlinks the array from its group and appends it to the target group (nothing when that group
// already owns it). A source layer with a name renames the array "<layer name>_<old name>". When
// the target layer has another number, the shape the array draws (for an array without shape:
// the shapes of its visible sub-arrays, by the same rule) goes to the target layer's shape list,
// renamed "<layer name>_<shape name>" with "___" appended while the name is taken there; a shape
// that another array of the source layer still draws is copied (items with their heads) instead
// of moved. A source layer left empty is marked deleted. Null arguments: 0xF001; an array of no
// group: 0xF002.
[[nodiscard]] int32_t arr_move(layer_t* layer, arr_t* array, layer_t* target_layer,
                               arr_group_t* target_group);
