#pragma once

// Stretching an element about a fixed point with separate factors along x and y.
//
// elem_scale_tmp keeps arcs and circles round (their radius takes the larger factor), which is
// exact only for equal factors. arc_flatten_scaled gives the curve an arc or circle really
// becomes under unequal factors: the arc is cut into chords finely enough and each chord is
// scaled.

#include "engine/element/elem_records.h"
#include "engine/text/tol_set.h"

#include <cstdint>

struct uelist_t;

// A point (x, y) maps to (origin_x + (x - origin_x) * factor_x, origin_y + (y - origin_y) *
// factor_y).
struct xscale_t {
    double origin_x;
    double origin_y;
    double factor_x;
    double factor_y;
};

// Origin (0, 0), both factors 1. A null record gives 0xF001.
[[nodiscard]] int32_t xscale_init(xscale_t* scale);

// *out: a temporary element (valid until 64 more have been taken) holding the scaled copy of
// the element. Points, lines, box corners and path vertices map point by point; an arc maps its
// start, middle, end and centre and multiplies its radius by the larger factor; a circle its
// centre and radius; a rectangle its centre, its width by factor_x and height by factor_y; a
// text its position and, by the larger factor, its sizes and gaps (its glyph outline is
// dropped). Other kinds give 0xF003 with *out null. A null scale, data or out gives 0xF001.
[[nodiscard]] int32_t elem_scale_tmp(uint32_t flags, const void* data, const xscale_t* scale,
                                     elem_t** out);

// Empties out, then appends (with null tags) the curve an arc or circle becomes: it is cut into
// chords with a largest angle step of step_deg degrees (1 when below 1e-6), the chords are
// scaled and a segment chain merges them back into lines and arcs within tol (schain_smooth). A
// circle runs from (centre x + radius, centre y) in its own direction. Any other element is
// appended unchanged. Null arguments give 0xF001; no memory gives 0x1001.
[[nodiscard]] int32_t arc_flatten_scaled(const elem_t* elem, const tol_t* tol,
                                         const xscale_t* scale, double step_deg, uelist_t* out);
