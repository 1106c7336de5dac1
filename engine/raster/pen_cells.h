#pragma once

// Pen widths in cells for the pixel painters (aperture_paint.h). A pen wider than the paint
// context's small-pen limit (6 cells unless set) is its size times the grid's scale, rounded.
// A narrow pen is corrected, because a stroke of a few cells gains or loses a whole cell by
// rounding: on coarse grids (up to 99.999999 cells per millimetre) a bias is added before the
// scaled size is truncated, then a dark pen loses and a clear pen gains the adjustment's cells.
// A pen is never narrower than one cell. Painting into a clear plane counts as clearing.

#include "engine/raster/paint_context.h"
#include "engine/raster/pen_records.h"

#include <cstdint>

// The adjustments (null context or adjustment: nothing).
void rpaint_set_dark_adjust(rpaint_t* ctx, const pen_adjust_t* adjust);
void rpaint_set_clear_adjust(rpaint_t* ctx, const pen_adjust_t* adjust);
void rpaint_set_small_pen(rpaint_t* ctx, int32_t cells);
// Saves the current adjustments and sets these; nothing while a saved pair waits (a second push
// keeps the first saved values and the current ones).
void rpaint_push_adjust(rpaint_t* ctx, const pen_adjust_t* dark, const pen_adjust_t* clear);
void rpaint_push_adjust_zero(rpaint_t* ctx);
// Restores the saved pair, when there is one.
void rpaint_pop_adjust(rpaint_t* ctx);
// The context's widths (the defaults without a context or when its records cannot be made).
pen_widths_t rpaint_pen_widths(rpaint_t* ctx);

// The pen of `size` millimetres in cells for painting (clear 0) or clearing (clear 1).
int32_t rast_pen_cells(const rast_t* grid, double size, rpaint_t* ctx, int32_t clear);
int32_t rpaint_pen_cells(rpaint_t* ctx, double size, int32_t clear);
