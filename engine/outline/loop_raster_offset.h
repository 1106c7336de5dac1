#pragma once

// The raster offset of one closed loop, the fallback where a geometric offset gives no result:
// the loop is painted with a pen of the offset size (a round pen of diameter 2 dx, or a pen of
// half widths dx and dy that fills the side away from the result), traced back, and the traced
// loops on the requested side of the source are kept. A loop that is one circle is offset
// exactly, without a raster. Columns are a hundred times finer than rows.

#include "engine/element/loop.h"

#include <cstdint>

enum : int32_t { ROFF_ROUND = 0, ROFF_RECT = 1 };

// side +1: the result left of the loop's direction (inside a counter-clockwise loop); other
// values: right of it. Returns 0, -3 after a cancel (out left empty), 0xF001 for null loop or
// out.
[[nodiscard]] int32_t roff_loop(const loop_t* loop, int32_t mode, double dx, double dy,
                                int32_t side, double cell, loops_t* out);
[[nodiscard]] int32_t roff_loop_rect(const loop_t* loop, double dx, double dy, int32_t side,
                                     double cell, loops_t* out);
