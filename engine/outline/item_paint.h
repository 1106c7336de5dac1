#pragma once

// One item of a layer (the arrays of one form) painted into a raster grid: one plane per array,
// dark or clear as the array; regions filled, items drawn or flashed with apertures painted as
// the exact outlines those apertures cover, custom apertures through the merged contour of
// their shape. Every edge carries the tag of the element that made it through the painting and
// the merge of the planes (or, asked, a second pass tags the edges of the merged plane). With a
// grow distance every aperture is grown by it, regions are painted as their outline's cycles
// moved out by it (region_grow.h) and custom contours as their offset: the outward offset
// folded into the trace.

#include "engine/layers/array_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/raster/paint_context.h"

#include <cstdint>

struct otr_params_t {
    layer_t* layer;
    double cell;
    int32_t no_grow; // 1: apertures as they are
    double grow;     // distance added when no_grow is 0
    const arr_form_t* item;
    int32_t progress_share;
    // 1: a grown region or custom aperture is its outline stroked element by element with the
    // round pen (the slower way, kept to measure and check the grown outlines against)
    int32_t stroke_grown;
    // 1: the edges are tagged by a second pass over the finished plane instead of carrying their
    // tags through the fill (the slower way, kept to check the carried tags against)
    int32_t tag_after;
};

void otr_params_init(otr_params_t* params);

// Item marks: painted by the current trace.
constexpr uint32_t LITEM_PAINTED = 0x20;

// Sizes the grid over the layer's extent and paints both passes. Returns 0, -3 after a cancel.
[[nodiscard]] int32_t rpaint_item(const otr_params_t* params, rpaint_t* ctx, rast_t* grid);
