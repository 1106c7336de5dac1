#pragma once
// The geometry of one step-and-repeat copy of an array: elements and rectangles carried into
// repeat (i, j) and back, the repeats of an array that meet a window, and whether a chain of
// repetition records (the arrays from a shape up to the layer) changes anything.
#include "engine/element/elem_records.h"

#include <cstdint>

struct arr_form_t;
struct arr_t;

// The array's transform, then the offset of repeat (i, j); and back: the offset taken off, then
// the inverse transform. Null array or element: 0xF001.
[[nodiscard]] int32_t arr_repeat_apply(const arr_t* array, int32_t i, int32_t j, elem_t* element);
[[nodiscard]] int32_t arr_repeat_unapply(const arr_t* array, int32_t i, int32_t j, elem_t* element);
// arr_repeat_apply on a centred rectangle (its values replaced).
[[nodiscard]] int32_t arr_rect_repeat(const arr_t* array, int32_t i, int32_t j, rect_t* rect);

// Which repeats of the array meet the window (tolerance 1e-6): 1 when the whole repeat box or one
// repeat lies inside or equals the window, 0 when the repeat box is apart; -100 when it overlaps
// and the array has more than 100 repeats; otherwise minus the number of repeats that meet the
// window, with the part of the window each covers carried back into the array's own coordinates
// and joined into out (unchanged when none meets it).
[[nodiscard]] int32_t arr_repeat_boxes_in_window(arr_t* array, box_t window, box_t* out);

// 0 when no record of the chain (linked by next) repeats, turns, mirrors, shifts or scales; else 1.
int32_t chain_changes(const arr_form_t* chain);
