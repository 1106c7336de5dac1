#pragma once
// A layer's references to the layer settings list of its table: per distinct setting name one
// entry with the two values the envs section's layer-name table gives for the name, and per
// setting slot (0 to 99) the entry of the slot's name.
#include "engine/layers/layer_table.h"

#include <cstdint>

// The current project's layer settings list (null only when out of memory).
layer_setting_list_t* layer_setting_list();

// Rebuilds the layer's references from the table's list (the current project's for the plain
// form): names compared without letter case, a new entry taking (a, b) from envs_find_named, or
// (-1, 0) for a name the envs section lacks; a slot outside 0 to 99 points at nothing. Null layer:
// 0xF001; out of memory: 0x1001 with no references.
[[nodiscard]] int32_t layer_settings_bind(layer_t* layer);
[[nodiscard]] int32_t layer_settings_bind_in(layer_table_t* table, layer_t* layer);
// Frees the references; the layer has none afterwards. Null layer: 0xF001.
[[nodiscard]] int32_t layer_settings_unbind(layer_t* layer);
// Rebinds every live layer of the current project.
[[nodiscard]] int32_t layer_settings_bind_all();
// The references of an attribute record freed and cleared (null: nothing).
void layer_settings_release(layer_attr_t* attr);
// The entry a slot points at, or null (a slot outside 0 to 99, a null layer or an unbound slot).
const layer_setting_ref_t* layer_setting_of_slot(const layer_t* layer, int32_t slot);
