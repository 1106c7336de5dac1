#pragma once

// Numbers for new layers: the smallest vacant user number, the next user number above the existing
// ones, the next internal work layer number, and the single source layer below the user range. Each
// on the current project's table and, with "_in", on a given one.

#include "engine/layers/layer_table.h"

#include <cstdint>

// The smallest number of 1 or more that no live user layer has (1 for an empty table).
[[nodiscard]] int32_t layer_vacant(int32_t* out);
[[nodiscard]] int32_t layer_vacant_in(const layer_table_t* table, int32_t* out);
// The first user layer number of the settings, or one more than the largest live user number at or
// above it when that is larger.
[[nodiscard]] int32_t layer_next_number(int32_t* out);
[[nodiscard]] int32_t layer_next_number_in(const layer_table_t* table, int32_t* out);
// LAYER_INTERNAL_FIRST, or one more than the largest live number when that is larger. When the
// largest number leaves no room above it: 0xF003 with *out unchanged.
[[nodiscard]] int32_t layer_next_internal(int32_t* out);
[[nodiscard]] int32_t layer_next_internal_in(const layer_table_t* table, int32_t* out);
// The number of the only live layer below the first user layer number; 0 when there is none or more
// than one.
int32_t layer_single_below_first();
int32_t layer_single_below_first_in(const layer_table_t* table);
