#pragma once

// Turning a dimension's data into its drawable form: the geometry of its type, then the value
// text, the tolerance text(s) and the unit text, as plain elements (lines, arcs, filled
// arrowheads as point arrays, text elements). Stored dimension items cache the result as their
// primitives; box and drawing code generate afresh.

#include "engine/dimension/dim_records.h"

#include <cstdint>

// Generates the dimension into `out` (made empty first; nodes it held are not freed) using the
// caller's working record, whose final state it leaves there for the caller to release
// (dim_work_free): its value text element carries the placed text's position and angle. The
// styles are taken by value, so the caller's records never change. A null list or working
// record gives 0xF001 and nothing is produced.
[[nodiscard]] int32_t dim_generate(int32_t type, pt_t p0, pt_t p1, pt_t p2, dim_style_t style,
                                   dim_tol_style_t tol, elist_t* out, dim_work_t* work);

// The steps of dim_generate.
// Initialises the working record with the type, deep copies of the styles and the points; a
// leader whose first segment is oblique gets its landing snapped to the nearer axis.
[[nodiscard]] int32_t dim_work_fill(dim_work_t* work, int32_t type, pt_t p0, pt_t p1, pt_t p2,
                                    const dim_style_t& style, const dim_tol_style_t& tol);
// Orders the measured points (left to right, bottom to top) and fills an automatic value text.
[[nodiscard]] int32_t dim_order_points(dim_work_t* work);
// The geometry generator of the work's type; other types draw nothing.
void dim_draw(elist_t* list, const dim_work_t& work);
// Appends a copy of the text element; with `release` its text is released afterwards.
[[nodiscard]] int32_t dim_emit_text(elist_t* list, etext_t* elem, int32_t release);
