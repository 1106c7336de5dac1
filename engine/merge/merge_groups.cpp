// The first two merge passes: loops whose elements come within 1e-6 of each other are put into
// one class, and every class is replaced by the loops of its exact union.

#include "engine/base/status.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/box_sweep.h"
#include "engine/merge/merge_context.h"
#include "engine/merge/mrg2.h"

#include <vector>

namespace {

// Two elements of different loops closer than 1e-6 unite their loops; no pair goes on.
int32_t unite_touching(void* user, sweep_item_t* item, sweep_item_t* other) {
    if (item->id == other->id)
        return 1;
    double d = 0;
    if (qvsct_distance(item->elem.flags, item->elem.data, other->elem.flags, other->elem.data,
                       &d) == 0 &&
        d < 1e-6)
        (void)mrg_unite(static_cast<mrg_ctx_t*>(user), static_cast<mrg_loop_t*>(item->user),
                        static_cast<mrg_loop_t*>(other->user)); // out of memory is recorded
    return 1;
}

double box_area(const loop_t* loop) {
    box_t b{};
    (void)loop_box(loop, &b); // a member, never null
    return (b.xmax - b.xmin) * (b.ymax - b.ymin);
}

} // namespace

int32_t mrg_group_touching(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    sweep_t finder{};
    (void)sweep_init(&finder);          // a local finder is never null
    (void)sweep_set_copy_mode(&finder); // a local finder is never null
    finder.tolerance = 0.001;
    finder.user = ctx;
    finder.filter = unite_touching;
    int32_t id = 0;
    for (mrg_loop_t* l = ctx->first; l; l = l->next, ++id)
        for (const seg_t* s = l->loop.head; s; s = s->next)
            if (s->elem)
                (void)sweep_add(&finder, id, s->elem, nullptr, l); // out of memory is recorded
    (void)sweep_run(&finder); // a cancel leaves the classes found so far
    (void)sweep_clear(&finder); // a local finder is never null
    for (mrg_loop_t* l = ctx->first; l; l = l->next)
        l->group = eqc_id(l->cls);
    mrg_sort_by_group(ctx);
    return ST_OK;
}

int32_t mrg_merge_groups(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    const int32_t n = ctx->count;
    if (n < 2 || !ctx->sorted)
        return ST_OK;
    // The loops the merges add go behind the list; the walk sees the first n only.
    std::vector<mrg_loop_t*> order(ctx->sorted, ctx->sorted + n);
    int32_t i = 0;
    while (i < n) {
        if (order[i]->group < 0) {
            ++i;
            continue;
        }
        int32_t k = i + 1;
        while (k < n && order[k]->group == order[i]->group)
            ++k;
        (void)mrg_merge_group(ctx, k - i, order.data() + i); // every merge returns 0
        i = k;
    }
    return ST_OK;
}

int32_t mrg_merge_group(mrg_ctx_t* ctx, int32_t count, mrg_loop_t** loops) {
    if (!ctx || count <= 0 || !loops)
        return ST_OK;
    mrg2_t g{};
    if (mrg2_init(&g) != ST_OK)
        return ST_OK; // out of memory is recorded
    mrg2_params(&g)->chord_tol = 1e-4;
    double dark = 0, clear = 0;
    for (int32_t i = 0; i < count; ++i)
        (loops[i]->polarity == MRG_DARK ? dark : clear) += box_area(&loops[i]->loop);
    const bool forward = dark > clear;
    int32_t st = ST_OK;
    for (int32_t i = 0; i < count && st == ST_OK; ++i)
        st = mrg2_add_loop(&g, &loops[i]->loop, forward ? 0 : 1);
    if (st == ST_OK)
        st = mrg2_run(&g); // a cancel leaves what the merge made
    for (const loop_t* r = g.results.head; r; r = r->next) {
        const bool outer = mrg2_loop_area(r) > 0; // outer loops run counter-clockwise
        const int32_t polarity = outer == forward ? MRG_DARK : MRG_CLEAR;
        if (mrg_loop_begin(ctx, polarity) != ST_OK)
            continue;
        mrg_loop_add_loop(ctx, r);
        mrg_loop_end(ctx);
    }
    mrg2_term(&g);
    return ST_OK;
}
