#pragma once

// Runs painted into span rows in batches rather than one by one.
//
// Painting one run into a row of n edges moves the row's tail: a row that every item of a board
// crosses costs items x edges. A batch gives the same row for far less: the runs are sorted by
// column and gathered into clusters whose columns (with two columns of margin) do not meet; runs
// of different clusters read and change disjoint edges, so they commute, and each cluster is
// painted in the order its runs came on a short row of only the edges under it (and the edge on
// either side, whose sign says whether the cluster starts inside a run). The row is then
// rebuilt in one pass. The edges and tags are those the runs painted one by one give: the rows
// are not canonical (touching runs stay apart or join by order), so the order inside a cluster
// is kept.
//
// A plane can defer its painting: a run for a long row (or for a row with runs already waiting)
// is then kept in the plane's log, and the log, sorted by row, is painted a batch per row when
// it is full and at the latest when the plane settles; short rows take their runs at once.
// Nothing may read the rows of a deferring plane before it settles.

#include "engine/raster/span_row.h"

#include <cstdint>

// One run to paint: mode 1 adds a..b, 0 clears between a and b (span_row_paint_tagged), with
// the tags of its two edges.
struct span_op_t {
    int32_t mode;
    int32_t a, b;
    int32_t ta, tb;
};

// Paints the runs into the row in their order; 0 or ST_NO_MEMORY (the row then as it was).
[[nodiscard]] int32_t span_row_paint_batch(span_row_t* row, const span_op_t* ops, int32_t n);

// The plane's painting through span_plane_paint is deferred until span_plane_settle.
[[nodiscard]] int32_t span_plane_defer(span_plane_t* plane);
// The same for the rows from .. to-1 only (a band of a plane painted band by band): runs for
// other rows are painted at once.
[[nodiscard]] int32_t span_plane_defer_rows(span_plane_t* plane, int32_t from, int32_t to);
// Paints a run into row r of the plane, now or, when the plane defers, later.
[[nodiscard]] int32_t span_plane_paint(span_plane_t* plane, int32_t r, const span_op_t& op);
// Paints every deferred run and ends the deferral; 0 or ST_NO_MEMORY.
[[nodiscard]] int32_t span_plane_settle(span_plane_t* plane);
// Ends the deferral dropping what is pending (the plane is being freed or resized).
void span_plane_defer_drop(span_plane_t* plane);
