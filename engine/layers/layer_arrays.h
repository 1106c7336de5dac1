#pragma once

// A layer's image as arrays: its root group, hanging from the layer's image array and made on
// first use, and new arrays with a sub-group.

#include "engine/layers/layer_table.h"

#include <cstdint>

// The root group, or null when the layer has none yet.
arr_group_t* layer_root_group(const layer_t* layer);
// The root group, made on first use with a copy of the image array's name. Null for a null layer
// or when out of memory.
arr_group_t* layer_root_group_get(layer_t* layer);
// The first visible array of the root group.
arr_t* layer_first_array(const layer_t* layer);
// The visible arrays below the layer's root group, nested ones included (0 without a root group).
int32_t layer_count_arrays(const layer_t* layer);
// Over the live layers of the current project that have a root group: each one's arrays plus one.
int32_t layer_count_all_arrays();
// A new unlinked array named "array-<n>" for the group, or for the layer's root group when the
// group is null (a layer without one: 0xF001); n is that group's count, and *target the group.
// The caller links it there with arr_link once it is complete, or frees it.
[[nodiscard]] int32_t arr_new_numbered(layer_t* layer, arr_group_t* group, arr_group_t** target,
                                       arr_t** out);
// Appends an unlinked array to the group, which becomes its owner.
[[nodiscard]] int32_t arr_link(arr_group_t* group, arr_t* array);
// A new array "array-<n>" (n the group's count before it) without a shape and with an empty
// sub-group, appended to the group, or to the layer's root group when the group is null; a
// layer without a root group then gives 0xF001.
[[nodiscard]] int32_t arr_new_with_sub(layer_t* layer, arr_group_t* group, arr_t** out);
