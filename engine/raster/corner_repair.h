#pragma once

// The repair of stroke corners: strokes painted cell by cell leave a one-cell notch between the
// end of a stroke row and the next set cell, a one-row notch above a stroke's last row, and an
// extra cell at the right end and at the top where edges are painted inclusively. The paint
// context records the strokes (pen and grid points) when asked, and replays them after the
// painting: the notch fill adds the notches, the trim marks the extra cells in a corner buffer
// and clears them. Recording and both replays are off until switched on.

#include "engine/raster/pen_stroke.h"

#include <cstdint>

// The switches (off at creation): recording and the notch fill, and the trim.
void rpaint_rec_on(rpaint_t* ctx);
void rpaint_rec_off(rpaint_t* ctx);
void rpaint_rec2_on(rpaint_t* ctx);
void rpaint_rec2_off(rpaint_t* ctx);
// Forgets every recorded stroke and the marked cells; the switches stay.
void rpaint_rec_reset(rpaint_t* ctx);

// Records one stroke with pen kind 1 (round, w cells), 2 (square, w by w) or 3 (rectangle, w
// by h): nothing while recording is off or for kind 0 or less. A stroke that starts where the
// last one ended with the same pen extends its run.
void stroke_rec_add(rpaint_t* ctx, int32_t kind, int32_t w, int32_t h, iseg_t seg);

// The notch fill of every recorded stroke into the grid's current plane.
[[nodiscard]] int32_t stroke_rec_fill_notches(rpaint_t* ctx, rast_t* grid);
// The trim: the extra cells of every recorded stroke marked, then cleared from the current plane.
[[nodiscard]] int32_t stroke_rec_trim(rpaint_t* ctx, rast_t* grid);

// The corner buffer: sized to the grid (emptied), cells marked by grid row and grid columns, and
// the marked cells cleared from the grid's current plane (rows without edges are left alone).
void corner_buf_size(rpaint_t* ctx, const rast_t* grid);
void corner_buf_mark(rpaint_t* ctx, int32_t y, int32_t a, int32_t b);
[[nodiscard]] int32_t corner_buf_apply(rpaint_t* ctx, rast_t* grid);

// The gaps of a row within columns l .. r, each clipped to l .. r: from column 1 or a run's end
// + 1 up to the next start - 1, and after the last run up to `width` when the row's edges
// balance; a gap that only reaches l, or only begins at r, does not count.
template <typename Visit>
void span_gaps_within(const span_row_t* row, int32_t width, int32_t l, int32_t r, Visit visit) {
    auto offer = [&](int32_t d, int32_t e) {
        if (e < d || e == l || d == r)
            return;
        const int32_t a = d > l ? d : l, b = e < r ? e : r;
        if (a <= b)
            visit(a, b);
    };
    int32_t from = 1;
    for (int32_t i = 0; i < row->count; ++i) {
        const int32_t v = row->edge[i];
        if (v > 0)
            offer(from, v - 1);
        else
            from = -v + 1;
    }
    if (row->count % 2 == 0)
        offer(from, width);
}
