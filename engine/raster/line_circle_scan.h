#pragma once

// A circle source crossed with a grid row's scan line (the horizontal line from (x0, y) to
// (x1, y) across the grid) as the contour rebuild asks it at a corner: the kernel's answer
// (qvsct_points of the circle and the line) bit for bit, without its dispatch, its line
// equation made from two points, its boxes' records or its position codes. The crossings are
// the kernel's own expressions with the scan line's equation 0 x + 1 y - y = 0 put in, which
// the compiler folds only where IEEE arithmetic leaves every value as it was; a crossing is
// kept where it lies strictly between the scan line's ends in x or at one of them, as the
// kernel's position code on a flat segment tells. A scan line that is not horizontal, not
// finite or of no length, and a circle of no radius, are asked of the kernel.

#include "engine/element/elem_records.h"

#include <cstdint>

// qvsct_points(ELEM_CIRCLE, &c, ELEM_LINE, &scan, count, pts): 0 with 0 to 2 points.
[[nodiscard]] int32_t rscan_circle_meet(const circle_t& c, const line_t& scan, int32_t* count,
                                        pt_t pts[2]);
