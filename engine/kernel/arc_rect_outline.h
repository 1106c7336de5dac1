#pragma once

// The outline of an arc drawn with an axis-parallel rectangular (or square) aperture: the area
// swept by a rectangle of half sizes (hx, hy) whose centre travels along the arc.
//
// Within one quadrant the rectangle's outermost corner stays the same, so the outline of such a
// piece is exact: the arc moved to that corner, the arc moved to the opposite corner, and short
// lines along the rectangle's edges at both ends. An arc that spans several quadrants is cut at
// the axis angles and gets one such closed loop per piece; together they cover the swept area.
//
// The result is a static array of this file (overwritten by the next call) whose elements are
// temporaries of the element model's rings.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Room of the result array: at most five quadrant pieces of at most six elements each.
constexpr int32_t ARC_RECT_OUTLINE_MAX = 30;

// 0xF001 for a null count, or (count set to 0 first) a null arc, half sizes or array.
[[nodiscard]] int32_t arc_rect_outline(const arc_t* arc, const pt_t* half, int32_t* count,
                                       elem_t** out);
// The counter-clockwise case, appending to `out` at *count.
[[nodiscard]] int32_t arc_rect_outline_ccw(const arc_t* arc, const pt_t* half, int32_t* count,
                                           elem_t* out);
// The clockwise case: the outline of the arc turned around.
[[nodiscard]] int32_t arc_rect_outline_cw(const arc_t* arc, const pt_t* half, int32_t* count,
                                          elem_t* out);
// The quadrant (1 to 4) of the arc's middle angle.
[[nodiscard]] int32_t arc_mid_quadrant(const arc_t* arc, int32_t* quadrant);
