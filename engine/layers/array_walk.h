#pragma once

// Walks over the arrays of a group. Forward walks see the visible arrays: not deleted and not
// hidden in the current display mode (ARR_HIDE_1 hides in mode 1, and in mode 0 together with
// ARR_HIDE_0; other modes hide nothing). Backward walks skip only deleted arrays.

#include "engine/layers/array_records.h"

#include <cstdint>

// 1 when the array is deleted or hidden in the current display mode.
int32_t arr_is_hidden(const arr_t* array);

arr_t* arr_group_first(const arr_group_t* group);
arr_t* arr_next(const arr_t* array);
arr_t* arr_group_last(const arr_group_t* group);
arr_t* arr_prev(const arr_t* array);

// Clears the bits on every visible array of the group and of their sub-groups.
[[nodiscard]] int32_t arr_clear_flag_deep(arr_group_t* group, uint32_t mask);
