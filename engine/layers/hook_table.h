#pragma once
// The engine's hook table: 19 slots through which a producer of drawing data could build layers.
// Set-up zeroes it and installs the layer lookup by number (slot 2), the drill-list attachment
// (slot 12) and the flash adder (slot 17) of layer_building.h; nothing in the engine calls
// through it.
#include "engine/layers/layer_building.h"

#include <cstdint>

constexpr int32_t HOOK_SLOTS = 19;
enum : int32_t { HOOK_LAYER_REF = 2, HOOK_ATTACH_DRILL_LIST = 12, HOOK_ADD_FLASH = 17 };

using hook_fn_t = void (*)();
using hook_layer_ref_fn = int32_t (*)(int32_t, layer_ref_t**);
using hook_attach_drill_list_fn = int32_t (*)(const layer_ref_t*, idr_t*, const char**);
using hook_add_flash_fn = int32_t (*)(const layer_ref_t*, int32_t, const pt_t*, litem_one_t***);

struct hook_table_t {
    hook_fn_t slots[HOOK_SLOTS];
};

// Zeroes every slot and installs the three hooks (null: nothing).
void hook_table_init(hook_table_t* table);
// Nothing to release.
void hook_table_release(hook_table_t* table);

// The installed hooks, typed (null when the slot is empty).
hook_layer_ref_fn hook_table_layer_ref(const hook_table_t* table);
hook_attach_drill_list_fn hook_table_attach_drill_list(const hook_table_t* table);
hook_add_flash_fn hook_table_add_flash(const hook_table_t* table);
