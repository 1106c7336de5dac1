#pragma once

// Clean-up passes over a painted raster: narrow gaps and holes between painted runs filled
// where other evidence says the artwork has no gap there.
//
// - The fine-grid fill: a gap of at most four cells that a finer companion grid (same rows,
//   about 100 000 columns per millimetre) shows fully set.
// - The pinhole fill: a gap of any width whose rows below and above are set across it.
// - The work-plane fills: the work plane holds the same figures painted exactly; a gap of the
//   painted plane that the work plane covers on its own row and both neighbours (narrow gaps),
//   or a gap inside a work-plane run that both neighbouring rows of the plane cover (enclosed
//   gaps), is filled.
//
// Every fill decides a whole row first and changes it afterwards. A pair list that cannot grow
// records ST_NO_MEMORY; the fill then goes on with what it collected.

#include "engine/raster/raster_grid.h"

#include <cstdint>

// The set run around column c with the runs it touches or overlaps joined (rows are not
// canonical): its first and last column; false when c is not set.
bool span_row_run_around(const span_row_t* row, int32_t c, int32_t* from, int32_t* to);
// An end at c followed directly by a start at c removed (the two runs joined), tags kept.
void span_join_shared(span_row_t* row);

// Fills every gap [a, b] of at most four cells of `row` (of grid `grid`) that `fine_row` (of
// the fine grid) covers between the fine columns of the world x of a and of b.
[[nodiscard]] int32_t rast_fine_gap_fill_row(const rast_t* grid, span_row_t* row,
                                             const rast_t* fine, const span_row_t* fine_row);
// Fills every gap of `row` that `below` and `above` both cover completely.
[[nodiscard]] int32_t span_pinhole_fill_row(const span_row_t* below, span_row_t* row,
                                            const span_row_t* above);
// The pinhole fill of every row but the first and the last, upward.
[[nodiscard]] int32_t span_plane_pinhole_fill(span_plane_t* plane);

// The narrow-gap fill of plane p from the work plane w; nothing when their row counts differ.
[[nodiscard]] int32_t rast_fill_narrow_gaps(span_plane_t* p, span_plane_t* w);
// The enclosed-gap fill of plane p from the runs of the work plane w.
[[nodiscard]] int32_t rast_fill_enclosed(span_plane_t* p, const span_plane_t* w);
// With the work plane on: the narrow-gap fill, then the enclosed-gap fill, of the current
// plane. rast_finish_work is its other name.
[[nodiscard]] int32_t rast_apply_work(rast_t* grid);
[[nodiscard]] int32_t rast_finish_work(rast_t* grid);
