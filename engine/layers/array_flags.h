#pragma once

// Flags of an array and its two polarities: dark or clear (ARR_CLEAR), and the negative image
// bit (ARR_NEGATIVE) that the image polarity parameter sets on a layer's image array.

#include "engine/layers/array_records.h"

#include <cstdint>

// 1 when any of the bits is set (0 for a null array).
int32_t arr_has_flag(const arr_t* array, uint32_t mask);
[[nodiscard]] int32_t arr_set_flag(arr_t* array, uint32_t mask);
[[nodiscard]] int32_t arr_clear_flag(arr_t* array, uint32_t mask);

int32_t arr_is_clear(const arr_t* array);
[[nodiscard]] int32_t arr_set_dark(arr_t* array);
[[nodiscard]] int32_t arr_set_clear(arr_t* array);
// 1 dark, 2 clear; another value: 0xF003 with the array unchanged.
[[nodiscard]] int32_t arr_set_polarity(arr_t* array, int32_t polarity);
[[nodiscard]] int32_t arr_toggle_polarity(arr_t* array);

int32_t arr_is_negative(const arr_t* array);
[[nodiscard]] int32_t arr_set_positive(arr_t* array);
[[nodiscard]] int32_t arr_set_negative(arr_t* array);
[[nodiscard]] int32_t arr_toggle_negative(arr_t* array);
// 1 when negative, 0 when not, -1 for a null array.
int32_t arr_polarity_200(const arr_t* array);
