#include "engine/raster/pen_cells.h"

#include "engine/raster/pen_stroke.h"

#include <algorithm>

namespace {

pen_widths_t* widths_of(rpaint_t* ctx) {
    rstroke_t* rec = ctx ? rpaint_strokes(ctx) : nullptr;
    return rec ? &rec->widths : nullptr;
}

} // namespace

void rpaint_set_dark_adjust(rpaint_t* ctx, const pen_adjust_t* adjust) {
    if (pen_widths_t* w = adjust ? widths_of(ctx) : nullptr)
        w->dark = *adjust;
}

void rpaint_set_clear_adjust(rpaint_t* ctx, const pen_adjust_t* adjust) {
    if (pen_widths_t* w = adjust ? widths_of(ctx) : nullptr)
        w->clear = *adjust;
}

void rpaint_set_small_pen(rpaint_t* ctx, int32_t cells) {
    if (pen_widths_t* w = widths_of(ctx))
        w->small_pen = cells;
}

void rpaint_push_adjust(rpaint_t* ctx, const pen_adjust_t* dark, const pen_adjust_t* clear) {
    pen_widths_t* w = dark && clear ? widths_of(ctx) : nullptr;
    if (!w || w->saved)
        return;
    w->saved_dark = w->dark;
    w->saved_clear = w->clear;
    w->dark = *dark;
    w->clear = *clear;
    w->saved = 1;
}

void rpaint_push_adjust_zero(rpaint_t* ctx) {
    const pen_adjust_t zero{};
    rpaint_push_adjust(ctx, &zero, &zero);
}

void rpaint_pop_adjust(rpaint_t* ctx) {
    pen_widths_t* w = widths_of(ctx);
    if (!w || !w->saved)
        return;
    w->dark = w->saved_dark;
    w->clear = w->saved_clear;
    w->saved = 0;
}

pen_widths_t rpaint_pen_widths(rpaint_t* ctx) {
    const pen_widths_t* w = widths_of(ctx);
    return w ? *w : pen_widths_t{};
}

int32_t rast_pen_cells(const rast_t* grid, double size, rpaint_t* ctx, int32_t clear) {
    const bool clearing = (clear != 0) != (grid->current && grid->current->polarity == SPAN_CLEAR);
    const double scaled = size * grid->scale;
    int32_t n = rast_round_half(scaled);
    const pen_widths_t w = rpaint_pen_widths(ctx);
    if (n > w.small_pen)
        return n;
    const pen_adjust_t& adjust = clearing ? w.clear : w.dark;
    if (grid->scale <= 99.999999)
        n = static_cast<int32_t>(scaled + adjust.bias);
    n = clearing ? n + adjust.cells : n - adjust.cells;
    return std::max(n, 1);
}

int32_t rpaint_pen_cells(rpaint_t* ctx, double size, int32_t clear) {
    return ctx && ctx->grid ? rast_pen_cells(ctx->grid, size, ctx, clear) : 1;
}
