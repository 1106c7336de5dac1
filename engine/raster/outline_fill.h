#pragma once

// The exact aperture outline of an element filled cell by cell: the pixel painters
// (aperture_paint.h) fill an element's outline with the polygon scan fill (poly_scan_fill.h)
// where no pen stroke paints it (an oblong drawn along a line, the outline loops of flashes),
// and keep every dark polygon in the polygon record of the corner repair (poly_record.h), off
// until switched on, for its trim replay.
//
// The outline command paints exact outlines through path_paint.h instead, and so do the fine
// companion and the work plane (paint_fills.h): the corpus comparison of the two fills
// (tests/engine/outline/scan_fill_corpus_test.cpp) finds them equal up to the cells along the
// outlines, the exact fill carries the source tags the trace needs, and a scan fill at the fine
// companion's 100 000 columns per millimetre would walk every column an edge passes.

#include "engine/element/apt_record.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/poly_record.h"

#include <cstdint>

struct rpoly_t {
    poly_fill_t fill{};
    poly_rec_t rec;
};

// The context's polygon fill and record, made when first asked for (null when they cannot be).
rpoly_t* rpaint_poly(rpaint_t* ctx);
void rpoly_free(rpoly_t* poly);

// The polygon record's switch and its trim replay over the context's grid.
void rpaint_poly_rec_on(rpaint_t* ctx);
void rpaint_poly_rec_off(rpaint_t* ctx);
[[nodiscard]] int32_t rpaint_poly_replay(rpaint_t* ctx);

// The parts of the element's aperture outline (geo_apt_outline) filled as one polygon with the
// paint value (1 adds, 0 clears); a path part by part; no parts, nothing.
[[nodiscard]] int32_t rpaint_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                     int32_t value);
// Paint value = not clear.
[[nodiscard]] int32_t rpaint_outline_pol(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                         int32_t clear);
[[nodiscard]] int32_t rpaint_outline_add(rpaint_t* ctx, const elem_t* elem, const apt_t* apt);
[[nodiscard]] int32_t rpaint_outline_clear(rpaint_t* ctx, const elem_t* elem, const apt_t* apt);
