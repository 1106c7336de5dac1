#pragma once

// Questions asked of layers by number, and the layers that refer to an aperture set or a drill
// list (which a registry asks before it lets a set or list go). All work on the current
// project's layer table.

#include "engine/layers/layer_table.h"

#include <cstdint>
#include <string>

// By number: a missing layer gives 0 (1 for the switches).
int32_t layer_colour_of(int32_t number, int32_t which);
int32_t layer_switch_a_of(int32_t number);
int32_t layer_switch_b_of(int32_t number);
aptfile_t* layer_aptset_of(int32_t number);
drlfile_t* layer_drills_of(int32_t number);

// The numbers of the live layers that refer to the set or the list, as runs ("1-3,7"); empty
// when no layer does. Null out: 0xF001.
[[nodiscard]] int32_t layer_numbers_using_aptfile(const aptfile_t* set, std::string* out);
[[nodiscard]] int32_t layer_numbers_using_drill_list(const drlfile_t* list, std::string* out);
