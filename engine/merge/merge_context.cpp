// The merge context: its loops, how they are built, and the order of the passes.

#include "engine/merge/merge_context.h"

#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/arc_quadrant_parts.h"
#include "engine/kernel/loop_repairs.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The result pointer is nulled before the allocation, so a failed call leaves null behind and not
// a stale context.
int32_t mrg_ctx_new(mrg_ctx_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    // Zeroed memory supplies the empty list, the zero count and the null `sorted` and `out` that
    // the other functions test for; only the classes and the work list need an init call.
    auto* ctx = static_cast<mrg_ctx_t*>(std::calloc(1, sizeof(mrg_ctx_t)));
    if (!ctx) {
        err_set(ST_NO_MEMORY);
        return err_raise(ST_NO_MEMORY);
    }
    eqc_init(&ctx->classes);
    (void)loops_init(&ctx->work); // a member, never null
    *out = ctx;
    return ST_OK;
}

int32_t mrg_ctx_free(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    for (mrg_loop_t* l = ctx->first; l;) {
        // The link is read before the node is freed, since it lives inside that node.
        mrg_loop_t* next = l->next;
        (void)loop_clear(&l->loop); // a member, never null
        std::free(l);
        l = next;
    }
    // The array only borrows its loop pointers; the loops went with the list above. `out` belongs
    // to the caller and is left alone.
    std::free(ctx->sorted);
    eqc_clear(&ctx->classes);
    (void)loops_clear(&ctx->work); // a member, never null
    std::free(ctx);
    return ST_OK;
}

// A null list is ignored, so an output once set can be swapped for another but not taken away.
void mrg_set_output(mrg_ctx_t* ctx, loops_t* out) {
    if (ctx && out)
        ctx->out = out;
}

loops_t* mrg_out_target(mrg_ctx_t* ctx) {
    if (!ctx)
        return nullptr;
    return ctx->out ? ctx->out : &ctx->work;
}

// Appends a loop at the tail and makes it the current one, which the add functions and
// mrg_loop_end work on until the next begin.
int32_t mrg_loop_begin(mrg_ctx_t* ctx, int32_t polarity) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    auto* l = static_cast<mrg_loop_t*>(std::calloc(1, sizeof(mrg_loop_t)));
    if (!l) {
        err_set(ST_NO_MEMORY);
        return ST_NO_MEMORY;
    }
    l->polarity = polarity;
    // These must not stay at the zero from calloc. A group of 0 or more marks a loop as part of a
    // touching class, which the nesting and output passes skip. Loops made by mrg_merge_group keep
    // -1 and so go on to those passes.
    l->group = -1;
    l->depth = -1;
    l->group2 = -1;
    (void)loop_init(&l->loop); // a member, never null
    l->prev = ctx->last;
    if (ctx->last)
        ctx->last->next = l;
    else
        ctx->first = l;
    ctx->last = l;
    ++ctx->count;
    return ST_OK;
}

// The record is one per thread and is overwritten by the next call there, so use or copy the
// result first. A circle at (0, 0) with radius 2 gives start and end (2, 0) and mid (-2, 0). A
// direction code of 2 gives direction -1, any other code 1.
const arc_t* mrg_circle_as_arc(const circle_t* c) {
    thread_local arc_t arc;
    arc = arc_t{};
    arc.start = {c->centre.x + c->radius, c->centre.y};
    arc.mid = {c->centre.x - c->radius, c->centre.y};
    arc.end = arc.start;
    arc.centre = c->centre;
    arc.radius = c->radius;
    arc.dir = c->dir_code == 2 ? -1 : 1;
    return &arc;
}

void mrg_loop_add_elem(mrg_ctx_t* ctx, const elem_t* elem) {
    if (!ctx || !ctx->last || !elem || !elem->data)
        return;
    loop_t* loop = &ctx->last->loop;
    // A shallow copy, so that a circle can be swapped for its arc without changing the caller's
    // element.
    elem_t e = *elem;
    if (elem_kind(e.flags) == ELEM_CIRCLE)
        e = {ELEM_ARC, const_cast<arc_t*>(mrg_circle_as_arc(static_cast<const circle_t*>(e.data)))};
    if (elem_kind(e.flags) == ELEM_RECT || elem_kind(e.flags) == ELEM_RECT2) {
        // A centred rectangle (a rectangular flash's outline) as its four sides.
        const auto* r = static_cast<const rect_t*>(e.data);
        pt_t c[4];
        rect_corners(*r, c);
        // Both orders give a closed ring from corner 0. Code 2 walks the corners 0-3, 3-2, 2-1,
        // 1-0; any other code walks 0-1, 1-2, 2-3, 3-0.
        const bool cw = r->code == 2;
        for (int32_t i = 0; i < 4; ++i) {
            line_t side{c[cw ? (4 - i) % 4 : i], c[cw ? 3 - i : (i + 1) % 4]};
            elem_t le{ELEM_LINE, &side};
            (void)loop_add_seg(loop, &le, nullptr); // out of memory is recorded
        }
        return;
    }
    if (elem_kind(e.flags) != ELEM_ARC) {
        (void)loop_add_seg(loop, &e, nullptr); // out of memory is recorded
        return;
    }
    int32_t count = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(static_cast<const arc_t*>(e.data), &count, &parts);
    // The parts are static: each is copied before the next call.
    for (int32_t i = 0; i < count && parts; ++i)
        (void)loop_add_seg(loop, &parts[i], nullptr); // out of memory is recorded
}

// Appends to the current loop without closing or turning it; mrg_loop_end has to follow once all
// the elements are in.
void mrg_loop_add_loop(mrg_ctx_t* ctx, const loop_t* loop) {
    if (!ctx || !ctx->last || !loop)
        return;
    for (const seg_t* s = loop->head; s; s = s->next)
        mrg_add_elem_parts(ctx, s->elem);
}

void mrg_add_elem_parts(mrg_ctx_t* ctx, const elem_t* elem) {
    if (!elem)
        return;
    elem_t whole = *elem;
    for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
        mrg_loop_add_elem(ctx, part);
}

void mrg_loop_end(mrg_ctx_t* ctx) {
    if (!ctx || !ctx->last)
        return;
    // The gaps are closed first, so the orientation below is taken from the snapped outline.
    mrg_loop_t* l = ctx->last;
    (void)loop_snap_ends(&l->loop, 0, 1e-10); // a member, never null
    // A dark loop with orientation -1 or a clear one with 1 is reversed; with any other
    // orientation value the loop stays as it was fed.
    const int32_t o = loop_orient(&l->loop);
    if ((l->polarity == MRG_DARK && o == -1) || (l->polarity == MRG_CLEAR && o == 1))
        (void)loop_reverse(&l->loop); // a member, never null
}

void mrg_add_loop(mrg_ctx_t* ctx, const loop_t* loop) {
    if (!ctx || !loop)
        return;
    // The classification works on a scratch copy, which leaves the caller's loop untouched. The
    // segments fed to the context further down come from the original.
    loop_t copy{};
    (void)loop_init(&copy);       // a local loop is never null
    (void)loop_copy(loop, &copy); // out of memory is recorded
    // Any result other than 1 makes the loop clear, including one that settles no direction.
    const int32_t polarity = loop_classify(&copy) == 1 ? MRG_DARK : MRG_CLEAR;
    (void)loop_clear(&copy); // a local loop is never null
    if (mrg_loop_begin(ctx, polarity) != ST_OK)
        return;
    mrg_loop_add_loop(ctx, loop);
    mrg_loop_end(ctx);
}

int32_t mrg_unite(mrg_ctx_t* ctx, mrg_loop_t* a, mrg_loop_t* b) {
    if (!ctx || !a || !b)
        return err_raise(ST_BAD_ARG);
    // The addresses of the handles are passed, because a loop that has not been united yet still
    // has a null handle to be filled in.
    return eqc_unite(&ctx->classes, &a->cls, &b->cls);
}

namespace {

// `sorted` holding every loop in list order; false when it cannot be allocated.
bool rebuild_sorted(mrg_ctx_t* ctx) {
    // Dropping the old array first means that an empty context or a failed allocation leaves
    // `sorted` null, which the merge and output passes check before reading it.
    std::free(ctx->sorted);
    ctx->sorted = nullptr;
    if (ctx->count == 0)
        return true;
    ctx->sorted =
        static_cast<mrg_loop_t**>(std::malloc(sizeof(mrg_loop_t*) * static_cast<size_t>(ctx->count)));
    if (!ctx->sorted) {
        err_set(ST_NO_MEMORY);
        return false;
    }
    int32_t i = 0;
    for (mrg_loop_t* l = ctx->first; l && i < ctx->count; l = l->next)
        ctx->sorted[i++] = l;
    return true;
}

} // namespace

void mrg_sort_by_group(mrg_ctx_t* ctx) {
    if (!ctx || !rebuild_sorted(ctx) || ctx->count < 2)
        return;
    // Puts each class in one unbroken run, which mrg_merge_groups needs to find its end. Loops of
    // group -1 come first, and equal groups keep their list order.
    std::stable_sort(ctx->sorted, ctx->sorted + ctx->count,
                     [](const mrg_loop_t* a, const mrg_loop_t* b) { return a->group < b->group; });
}

void mrg_sort_by_nesting(mrg_ctx_t* ctx) {
    // The rebuild is essential here: the group merge has raised `count` by the loops it added, and
    // the output pass reads `sorted` up to `count`.
    if (!ctx || !rebuild_sorted(ctx) || ctx->count < 2)
        return;
    // The output pass needs each tree in one run with its depths ascending. Tree and depth pairs
    // (1,0), (0,1), (0,0) come out as (0,0), (0,1), (1,0).
    std::stable_sort(ctx->sorted, ctx->sorted + ctx->count,
                     [](const mrg_loop_t* a, const mrg_loop_t* b) {
                         if (a->group2 != b->group2)
                             return a->group2 < b->group2;
                         return a->depth < b->depth;
                     });
}

// The order is fixed by the data: grouping sets the `group` that the merge reads, the merge adds
// the loops to be nested, and nesting sets the depths, trees and order that the output reads.
int32_t mrg_run(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    (void)mrg_group_touching(ctx); // every pass returns 0
    (void)mrg_merge_groups(ctx);
    (void)mrg_nest_pass(ctx);
    (void)mrg_output_pass(ctx);
    return ST_OK;
}

int32_t mrg_merge_loops(mrg_ctx_t* ctx, const loops_t* loops) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    // A null list adds nothing, but the passes still run over the loops already in the context.
    for (const loop_t* l = loops ? loops->head : nullptr; l; l = l->next)
        mrg_add_loop(ctx, l);
    return mrg_run(ctx);
}
