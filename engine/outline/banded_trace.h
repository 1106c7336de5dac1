#pragma once

// An item painted and traced a band of grid rows at a time: each band's rows are painted
// (item_paint.h), traced on from the rows before them (run_tracer.h) and freed, so the raster's
// runs held at any time are those of one band, not of the board. The loops, statuses, progress
// steps and cancel checks are those of painting the whole grid and tracing it after.

#include "engine/outline/item_paint.h"
#include "engine/raster/run_tracer.h"

#include <cstdint>

// Rows of a band: 1 mm of board at the outline's default grid of 1 um, whose runs take a few
// megabytes on dense copper; measured on dense layers, bands of 256 to 4096 rows take about the
// same time (the paths of items that reach over a band's edge are kept, not built again).
constexpr int32_t OTR_BAND_ROWS = 1024;

// Paints the item of `params` (tag_after 0) into `grid` through `ctx` band by band, `band_rows`
// rows each (0 or less: the whole grid as one band), and traces it with `tracer` into `out`
// under a progress share of `share` percent (rtov_trace). 0, -3 after a cancel, or the status of
// the painting or the loop assembly that failed (then `out` holds the loops made before it, as
// rtov_trace leaves them).
[[nodiscard]] int32_t otr_paint_trace(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                                      rtov_ctx_t* tracer, int32_t band_rows, int32_t share,
                                      loops_t* out);
