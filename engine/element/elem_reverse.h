#pragma once

// Turning vectors, the corners of turned rectangles, and reversing elements in place so that
// they run from their end to their start (loops are oriented by reversing their segments).

#include "engine/element/ielem_records.h"

// out = (x cos a - y sin a, x sin a + y cos a); not snapped to exact values.
void vec_rotate(double x, double y, double angle, pt_t* out);
// Corners of a kind 6/7 rectangle, counter-clockwise from the lower left of the unturned
// rectangle; an angle below 1e-6 in magnitude is not applied.
void rect_corners(rect_t rect, pt_t out[4]);
// The sides corner 0 to 1, 1 to 2, 2 to 3 and 3 to 0 as line elements in static records that
// the next call (also of rect_sides and box_edges) overwrites.
void corner_sides(const pt_t corners[4], int32_t* count, elem_t** elems);
void rect_sides(rect_t rect, int32_t* count, elem_t** elems);

[[nodiscard]] int32_t elem_reverse(uint32_t flags, void* data);
[[nodiscard]] int32_t line_reverse(line_t* line);
// Ends and angles swap and the direction flips (anything but +1 becomes +1); the middle point,
// centre and radius stay.
[[nodiscard]] int32_t arc_reverse(arc_t* arc);
// Direction code 2 becomes 1, anything else 2.
[[nodiscard]] int32_t circle_reverse(circle_t* circle);
void parray_reverse(parray_t* array);
[[nodiscard]] int32_t ielem_reverse(uint32_t flags, void* data);

// The kinds' reversals, the reverse columns of the kinds' operation table (elem_kind_ops.h).
namespace kind_reverse {
int32_t line(void* data);
int32_t arc(void* data);
int32_t circle(void* data);
int32_t parray(void* data);
int32_t path(void* data);
} // namespace kind_reverse

namespace kind_ireverse {
int32_t line(void* data);
int32_t arc(void* data);
int32_t circle(void* data);
int32_t parray(void* data);
int32_t path(void* data);
} // namespace kind_ireverse
