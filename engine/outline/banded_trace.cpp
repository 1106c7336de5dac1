#include "engine/outline/banded_trace.h"

#include "engine/base/status.h"

#include <algorithm>

namespace {

// Traces the rows of the band just painted, then frees them in every plane.
int32_t trace_band(rtov_ctx_t* tracer, rast_t* grid, int32_t from, int32_t to) {
    const int32_t status = rtov_rows(tracer, grid, from, to);
    rast_release_rows(grid, from, to);
    return status;
}

// The whole grid painted, then traced, on records made afresh.
int32_t paint_trace_whole(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                          rtov_ctx_t* tracer, int32_t share, loops_t* out) {
    const int32_t clear_rule = grid->clear_rule;
    const int32_t mode = tracer->mode;
    rast_term(grid);
    (void)rast_init(grid);       // the caller's grid is never null
    (void)rpaint_term(ctx);      // the caller's context is never null
    (void)rpaint_init(ctx);      // nor is it here
    (void)rtov_ctx_term(tracer); // the caller's tracer is never null
    (void)rtov_ctx_init(tracer); // nor is it here
    grid->clear_rule = clear_rule;
    tracer->mode = mode;
    (void)loops_clear(out); // the caller's list is never null
    int32_t result = rpaint_item(params, ctx, grid);
    if (result == 0)
        result = rtov_trace(tracer, grid, out, share);
    return result;
}

int32_t paint_trace_bands(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                          rtov_ctx_t* tracer, int32_t band_rows, int32_t share, loops_t* out,
                          int32_t* missed) {
    otr_bands_t* bands = nullptr;
    if (const int32_t status = otr_bands_begin(params, ctx, grid, &bands))
        return status;
    // The sources of items the trace has passed are freed unless its points carry them.
    otr_bands_keep(
        bands,
        [](const void* reader, int32_t tag) {
            return rtov_tag_used(static_cast<const rtov_ctx_t*>(reader), tag);
        },
        tracer);
    const int32_t rows = rast_rows(grid);
    const int32_t band = band_rows > 0 ? band_rows : std::max(rows, 1);
    // The first band walks every item and takes the painting's progress steps; the trace's
    // range begins after it, as it does after a whole painting.
    int32_t to = std::min(band, rows);
    int32_t result = otr_bands_paint(bands, 0, to);
    if (result == 0)
        result = rtov_begin(tracer, grid, out, share);
    if (result == 0) {
        int32_t status = trace_band(tracer, grid, 0, to);
        for (int32_t from = to; status == 0 && from < rows; from = to) {
            to = std::min(from + band, rows);
            status = otr_bands_paint(bands, from, to);
            if (status == 0)
                status = trace_band(tracer, grid, from, to);
        }
        // Loops are not assembled from bands that lack rows (nor from sources released early).
        if (status == 0 && otr_bands_missed(bands))
            status = ST_RANGE;
        result = rtov_end(tracer, grid, out, status);
    }
    *missed = otr_bands_missed(bands);
    otr_bands_end(bands);
    return result;
}

} // namespace

int32_t otr_paint_trace(const otr_params_t* params, rpaint_t* ctx, rast_t* grid, rtov_ctx_t* tracer,
                        int32_t band_rows, int32_t share, loops_t* out) {
    int32_t missed = 0;
    const int32_t result =
        paint_trace_bands(params, ctx, grid, tracer, band_rows, share, out, &missed);
    // Rows an item reached outside its box were left out of the bands before: the item is
    // painted and traced whole instead (its progress counted once more).
    if (missed && result != -3)
        return paint_trace_whole(params, ctx, grid, tracer, share, out);
    return result;
}
