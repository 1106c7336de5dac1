#pragma once

// In-place length edits of one line or arc: moving one end (or both) along the element so that
// it gets longer or shorter by an amount, or giving it an exact length from its start or from
// its end. The outline step shortens both ends of offset elements (geo_extend_both, mode 0);
// texts and annotations lengthen lines (line_extend_both, mode 1).
//
// end: 0 the start, any other value the end. mode: 0 shortens, 1 lengthens.
// Amounts not above 0 change nothing. Kinds other than line and arc are left alone.

#include "engine/element/kernel_base.h"

#include <cstdint>

[[nodiscard]] int32_t geo_extend(uint32_t flags, void* data, int32_t end, int32_t mode,
                                 double amount);
[[nodiscard]] int32_t geo_extend_both(uint32_t flags, void* data, int32_t mode, double amount);
// A line shortened by more than its length ends on its fixed end. Null record: 0xF001.
[[nodiscard]] int32_t line_extend(line_t* line, int32_t end, int32_t mode, double amount);
[[nodiscard]] int32_t line_extend_both(line_t* line, int32_t mode, double amount);
// The moved end steps along the circle by amount / radius and the arc is rebuilt about its
// centre; a shortening is not capped, so it may carry the end past the other one.
[[nodiscard]] int32_t arc_extend(arc_t* arc, int32_t end, int32_t mode, double amount);
[[nodiscard]] int32_t arc_extend_both(arc_t* arc, int32_t mode, double amount);

// Keeps the start and moves the end. A length of a whole turn or more closes an arc.
void geo_set_length(uint32_t flags, void* data, double length);
void line_set_length(line_t* line, double length);
void arc_set_length(arc_t* arc, double length);
// Keeps the end and moves the start.
void geo_set_length_from_end(uint32_t flags, void* data, double length);
void line_set_length_from_end(line_t* line, double length);
void arc_set_length_from_end(arc_t* arc, double length);
