#include "engine/gerber/rs_region.h"

#include "engine/element/elem_ends.h"
#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_plot.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_loops.h"

#include <cmath>

namespace {

bool same_point(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// Hands the element on as the region's content: through the path builder, or straight to the
// sink in the direct element mode. Only the path builder can fail (no memory).
int32_t pass_on(rs_ctx_t* ctx, int32_t aperture, const elem_t* e) {
    if (!ctx->direct_elements)
        return rs_draw_add(ctx, aperture, e);
    rs_sink_element(ctx, aperture, e);
    return 0;
}

} // namespace

void rs_region_track(rs_ctx_t* ctx, pt_t start, pt_t end) {
    rs_region_state_t& r = ctx->region;
    if (ctx->region_flag != 0)
        return;
    // A draw that starts where the last ended (nearly every one) is no gap: no root is taken.
    const bool joined = start.x == r.last.x && start.y == r.last.y;
    const double gap = joined ? 0.0 : std::hypot(start.x - r.last.x, start.y - r.last.y);
    if (r.count > 0 && gap >= ctx->tolerance + 1e-6)
        (void)rs_region_close_contour(ctx); // only no memory, which the command reports
    if (r.count == 0)
        r.first = start;
    r.last = end;
    ++r.count;
}

int32_t rs_region_close_contour(rs_ctx_t* ctx) {
    rs_region_state_t& r = ctx->region;
    int32_t status = 0;
    if (r.count > 0 && !r.no_auto_close &&
        (std::fabs(r.last.x - r.first.x) > ctx->tolerance ||
         std::fabs(r.last.y - r.first.y) > ctx->tolerance)) {
        line_t line{r.last, r.first};
        const elem_t e{ELEM_LINE, &line};
        // Straight into the collector: the region may already be closed in the reader's state.
        status = rs_region_add(ctx, ctx->cur_aperture, &e);
    }
    r.count = 0;
    r.first = r.last = pt_t{0, 0};
    return status;
}

int32_t rs_region_add(rs_ctx_t* ctx, int32_t aperture, const elem_t* element) {
    rs_region_state_t& r = ctx->region;
    pt_t start{};
    pt_t end{};
    elem_ends_walk(element->flags, element->data, &start, &end);
    if (elem_kind(element->flags) == ELEM_LINE && same_point(start, end, 1e-10))
        return 0;
    if (elem_kind(element->flags) == ELEM_POINT)
        return 0;
    if (r.collected.count > 0 && !same_point(start, r.collected_end, 1e-6)) {
        if (const int32_t status = rs_region_flush(ctx))
            return status;
    }
    if (r.collected.count == 0)
        r.collected_start = start;
    r.aperture = aperture;
    r.collected_end = end;
    return seg_pool_add(r.pool, &r.collected, element, nullptr);
}

int32_t rs_region_flush(rs_ctx_t* ctx) {
    rs_region_state_t& r = ctx->region;
    if (r.collected.count == 0)
        return 0;
    int32_t status = 0;
    // Elements are collected only while each starts where the last one ended (a gap flushes
    // first), so the chain goes on as one run: to a plot callback it goes as one path object
    // at once, as the path builder would make it.
    if (ctx->plot_callback && !ctx->direct_elements && r.collected.count > 1) {
        rs_draw_flush(ctx);
        if (ctx->region_callback) {
            rs_sink_rec_t rec{ctx, r.aperture, nullptr, nullptr, ctx->user_data, &r.collected};
            ctx->region_callback(&rec);
            seg_pool_give_loop(r.pool, &r.collected);
            return 0;
        }
        gitem_t object;
        (void)gitem_from_loop(&object, &r.collected); // only no memory, which the command reports
        rs_sink_rec_t rec{ctx, r.aperture, nullptr, &object, ctx->user_data, nullptr};
        ctx->plot_callback(&rec);
        gitem_clear(&object);
    } else {
        // Every element goes on; the first failure is kept.
        for (seg_t* s = r.collected.head; s; s = s->next) {
            const int32_t passed = pass_on(ctx, r.aperture, s->elem);
            status = status ? status : passed;
        }
    }
    seg_pool_give_loop(r.pool, &r.collected);
    return status;
}

void rs_region_reset(rs_ctx_t* ctx) {
    seg_pool_give_loop(ctx->region.pool, &ctx->region.collected);
    ctx->region.count = 0;
}
