#pragma once

// Pen strokes as span lists: a segment between two grid points stroked by a round or a
// rectangular pen of a width in cells becomes one run of cells per grid row, from the lowest
// row upward, in the paint context's span list (valid until the next stroke, disc or box; the
// caller paints it with rast_paint_spans). Discs and boxes for flashes, the cached circle
// profiles of round pens, Bresenham point lists and the per-row extents of edge lines on which
// slanted strokes are built live here too. Everything works in integer grid coordinates.

#include "engine/element/ielem_records.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/pen_records.h"

#include <cstdint>

struct iseg_t {
    ipt_t p0;
    ipt_t p1;
};

// The context's pen records, made when first asked for (null when they cannot be made).
rstroke_t* rpaint_strokes(rpaint_t* ctx);
void rpaint_strokes_free(rpaint_t* ctx);
// The start of every stroke: the context's records with the span list cleared and the ends
// ordered so that *p0 has the smaller y (null when the records cannot be made).
rstroke_t* stroke_begin(rpaint_t* ctx, iseg_t seg, ipt_t* p0, ipt_t* p1);

// Grid point lists.
void ipts_add(ipts_t* list, int32_t x, int32_t y);
void ipts_clear(ipts_t* list);
int32_t ipts_count(const ipts_t* list);
// Bresenham points from (x0, y0) to (x1, y1), both ends included (appended).
void ipts_line(ipts_t* list, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void ipts_line2(ipts_t* list, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The points (x, y0) .. (x, y1) for y0 <= y1.
void ipts_vline(ipts_t* list, int32_t x, int32_t y0, int32_t y1);

// Circle profiles: the quarter circle of radius r and its half width per row.
void pen_circle_points(int32_t r, ipts_t* out);
void pen_half_widths(const ipts_t* points, std::vector<int32_t>* half);
void pen_profile_build(pen_profile_t* profile, int32_t diameter, int32_t r);
// The flash profile for radius r, the stroke profile for a pen of `width` and radius r.
const pen_profile_t* rpaint_disc_profile(rpaint_t* ctx, int32_t r);
const pen_profile_t* rpaint_pen_profile(rpaint_t* ctx, int32_t width, int32_t r);

// The extent per row of the line between two grid points: kind 1 fills `right` only, kind 2
// `left` only, any other kind both.
void edge_side_set(edge_side_t* side, int32_t kind, int32_t x0, int32_t y0, int32_t x1,
                   int32_t y1);

// Span lists in the context (null when its records cannot be made). r <= 0 is the single cell.
const spanlist_t* spans_disc(rpaint_t* ctx, ipt_t centre, int32_t r);
const spanlist_t* spans_box(rpaint_t* ctx, ipt_t p0, ipt_t p1);
// A round pen of a cells (radius a / 2).
const spanlist_t* stroke_round(rpaint_t* ctx, iseg_t seg, int32_t a);
// A rectangular pen of w by h cells.
const spanlist_t* stroke_rect(rpaint_t* ctx, iseg_t seg, int32_t w, int32_t h);
