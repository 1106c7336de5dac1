/*
 * Connects a paint context to the clean-up fills that work on its grid, checking the context first
 * and leaving the painting to the raster and plane functions. A fine companion hangs on ctx->fine
 * from rctx_second_new until it is freed or forgotten; outlines have to be painted into it before
 * the gap fill compares the two grids. Work-plane painting instead shares the context's own grid
 * and switches its current plane.
 */
#include "engine/raster/paint_fills.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/gap_fill.h"

#include <new>

namespace {

// Columns per millimetre of the fine companion: just below 100 000.
constexpr double kFineScale = 99999.99999999999;

} // namespace

void rpaint_set_pinhole(rpaint_t* ctx, int32_t value) {
    if (ctx)
        ctx->pinhole = value;
}

void rpaint_pinhole_clear(rpaint_t* ctx) {
    rpaint_set_pinhole(ctx, 0);
}

int32_t rpaint_pinhole_fill(rpaint_t* ctx, rast_t* grid) {
    // Only the sign of the switch counts: its value is not passed on to the fill.
    if (!ctx || !grid || ctx->pinhole <= 0 || !grid->current || grid->current->rows <= 2)
        return 0;
    return span_plane_pinhole_fill(grid->current);
}

int32_t rctx_second_new(rpaint_t* ctx) {
    // An existing companion is refused because overwriting ctx->fine would lose the pointer that
    // rpaint_fine_free releases it through.
    if (!ctx || !ctx->grid || ctx->fine)
        return err_raise(ST_RANGE);
    auto* fine = new (std::nothrow) rpaint_t{};
    if (!fine)
        return err_raise(ST_NO_MEMORY);
    rast_t* grid = nullptr;
    int32_t st = rpaint_init(fine);
    if (!st)
        st = rast_new(&grid);
    if (!st) {
        rast_clear_rule_off(grid);
        // Taking sy and the world box from the context's grid lets the gap fill pair rows by
        // index.
        st = rast_setup(grid, kFineScale, ctx->grid->sy, 1, &ctx->grid->world);
    }
    if (st) {
        rast_free(grid);
        (void)rpaint_term(fine);
        delete fine;
        return st;
    }
    rctx_attach(fine, grid);
    // Set last, so a failure above leaves the context as it was.
    ctx->fine = fine;
    return 0;
}

void rctx_second_clear(rpaint_t* ctx) {
    if (ctx && ctx->fine && ctx->fine->grid && ctx->fine->grid->current)
        (void)span_plane_resize(ctx->fine->grid->current, ctx->fine->grid->current->rows);
}

void rpaint_fine_clear(rpaint_t* ctx) {
    // The companion stays allocated, so the caller needs another pointer to it to release it
    // later.
    if (ctx)
        ctx->fine = nullptr;
}

void rpaint_fine_free(rpaint_t* ctx) {
    if (!ctx || !ctx->fine)
        return;
    // Read out first, since the companion holding this pointer is deleted before the grid is
    // freed.
    rast_t* grid = ctx->fine->grid;
    (void)rpaint_term(ctx->fine);
    delete ctx->fine;
    rast_free(grid);
    ctx->fine = nullptr;
}

int32_t rpaint_fine_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, int32_t clear) {
    if (!ctx || !ctx->fine)
        return 0;
    return rpaint_elem_apt(ctx->fine, elem, apt, clear ? 1 : 0);
}

int32_t rpaint_fine_gap_fill(rpaint_t* ctx) {
    if (!ctx || !ctx->fine || !ctx->grid)
        return 0;
    rast_t* grid = ctx->grid;
    rast_t* fine = ctx->fine->grid;
    if (!fine || grid->plane_count != fine->plane_count || !grid->current || !fine->current)
        return 0;
    // Bounds the index for both planes: with 500 and 498 rows, rows 0 to 497 are filled.
    int32_t rows = grid->current->rows < fine->current->rows ? grid->current->rows
                                                             : fine->current->rows;
    for (int32_t i = 0; i < rows; ++i) {
        int32_t st = rast_fine_gap_fill_row(grid, &grid->current->row[i], fine,
                                            &fine->current->row[i]);
        // Rows already filled stay filled when a later one fails.
        if (st)
            return st;
    }
    return 0;
}

void rpaint_use_work_plane(rpaint_t* ctx) {
    if (ctx && ctx->grid)
        rast_use_work_plane(ctx->grid);
}

void rpaint_use_main_plane(rpaint_t* ctx) {
    if (ctx && ctx->grid)
        rast_use_main_plane(ctx->grid);
}

int32_t rpaint_work_outline_pol(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                int32_t clear) {
    if (!ctx || !ctx->grid || ctx->grid->work_off)
        return 0;
    rast_use_work_plane(ctx->grid);
    int32_t st = rpaint_elem_apt(ctx, elem, apt, clear ? 1 : 0);
    // Switched back before the status is returned, so a failed outline does not leave later
    // painting on the work plane.
    rast_use_main_plane(ctx->grid);
    return st;
}

int32_t rpaint_work_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt) {
    return rpaint_work_outline_pol(ctx, elem, apt, 0);
}

int32_t rpaint_finish_work(rpaint_t* ctx) {
    return ctx && ctx->grid ? rast_apply_work(ctx->grid) : 0;
}
