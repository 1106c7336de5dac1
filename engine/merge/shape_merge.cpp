// Shape merge: runs of dark and clear items applied in order through the graph merge.

#include "engine/merge/shape_merge.h"

#include "engine/base/arena.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/custom_contour.h"
#include "engine/kernel/loop_outline.h"
#include "engine/kernel/shape.h"
#include "engine/merge/hole_slits.h"
#include "engine/merge/merge_context.h"
#include "engine/merge/mrg2.h"
#include "engine/merge/rounded_polygon.h"

namespace {

bool is_clear(const shape_item_t* item) {
    return item->polarity == SHAPE_CLEAR;
}

// One item as one loop: a flash's outline, or a copy of a path.
int32_t item_loop(const shape_item_t* item, loop_t* out) {
    if (!item->data)
        return ST_OK;
    if (item->type == SITEM_FLASH) {
        auto* f = static_cast<const sflash_t*>(item->data);
        if (!f->elem.data)
            return ST_OK;
        return loop_add_outline(out, &f->elem, &f->apt, nullptr);
    }
    if (item->type == SITEM_PATH)
        return loop_append_copy(static_cast<const loop_t*>(item->data), out);
    return ST_OK;
}

// Feeds a loop so that its area counts +1 (dark) or -1 (clear), whichever way it was drawn.
int32_t feed(mrg2_t* g, const loop_t* loop, bool clear) {
    double area = mrg2_loop_area(loop);
    if (area == 0.0)
        return ST_OK;
    return mrg2_add_loop(g, loop, (area < 0) != clear);
}

// The current loops with one run of items applied. A first run that rounds a polygon by its
// parts is united at once (rounded_polygon.h).
int32_t apply_run(loops_t* current, const shape_item_t* first, const shape_item_t* end) {
    if (current->count == 0) {
        bool built = false;
        const int32_t st = mrg_rounded_polygon(first, end, current, &built);
        if (built || st != ST_OK)
            return st;
    }
    mrg2_t g{};
    int32_t st = mrg2_init(&g);
    for (const loop_t* l = current->head; l && st == ST_OK; l = l->next)
        st = mrg2_add_loop(&g, l, 0);
    for (const shape_item_t* it = first; it != end && st == ST_OK; it = it->next) {
        loop_t item;
        (void)loop_init(&item); // a local loop is never null
        st = item_loop(it, &item);
        if (st == ST_OK)
            st = feed(&g, &item, is_clear(it));
        (void)loop_clear(&item); // a local loop is never null
    }
    if (st == ST_OK) {
        (void)loops_clear(current); // current is never null here
        st = mrg2_run_into(&g, current);
    }
    mrg2_term(&g);
    return st;
}

} // namespace

int32_t mrg_has_clear_after_dark(const shape_t* shape) {
    if (!shape)
        return 0;
    bool dark = false;
    for (const shape_item_t* it = shape->head; it; it = it->next) {
        if (is_clear(it) && dark)
            return 1;
        if (!is_clear(it))
            dark = true;
    }
    return 0;
}

namespace {

// The applied items' loops `in` (outer loops counter-clockwise, holes clockwise) through the
// four merge passes into `out`: loops that touch within 1e-6 merged, holes joined to their outer
// loops. `out` may be `in`: the passes have read it before it is emptied.
int32_t merge_passes(const loops_t* in, loops_t* out) {
    loops_t passes{};
    (void)loops_init(&passes); // a local list is never null
    int32_t st = mrg_merge_loop_list(in, &passes);
    (void)loops_clear(out); // the caller's list, never null
    if (st == ST_OK)
        st = loops_append_copy(&passes, out);
    (void)loops_clear(&passes); // a local list is never null
    return st;
}

// The merged loops of the shape's items; holes joined by slits when `join`.
int32_t shape_loops(shape_t* shape, int32_t always, bool join, loops_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!shape || (!always && !mrg_has_clear_after_dark(shape)))
        return ST_OK;
    loops_t* result = loops_new();
    if (!result)
        return err_raise(ST_NO_MEMORY);
    int32_t st = ST_OK;
    const shape_item_t* run = shape->head;
    while (run && st == ST_OK) {
        const shape_item_t* end = run->next;
        while (end && is_clear(end) == is_clear(run))
            end = end->next;
        // Clear items before anything dark remove nothing.
        if (!(is_clear(run) && result->count == 0))
            st = apply_run(result, run, end);
        run = end;
    }
    if (st == ST_OK && join)
        st = merge_passes(result, result);
    if (st != ST_OK) {
        loops_free(result);
        return st;
    }
    *out = result;
    return ST_OK;
}

} // namespace

int32_t mrg_shape_loops(shape_t* shape, int32_t always, loops_t** out) {
    return shape_loops(shape, always, true, out);
}

int32_t mrg_shape_loops_with_holes(shape_t* shape, loops_t** out) {
    return shape_loops(shape, 1, false, out);
}

int32_t merge_shape_loops(shape_t* shape, loops_t** out) {
    return mrg_shape_loops(shape, 0, out);
}

int32_t merge_shape_loops_always(shape_t* shape, loops_t** out) {
    return mrg_shape_loops(shape, 1, out);
}

int32_t mrg_keep_shape_contour(shape_t* shape) {
    if (!shape)
        return ST_BAD_ARG;
    if (shape->loops)
        return ST_OK;
    loops_t* merged = nullptr;
    if (const int32_t status = merge_shape_loops_always(shape, &merged))
        return status;
    shape->loops = merged;
    return merged ? ST_OK : ST_NO_RESULT;
}

int32_t mrg_keep_shape_contour_from(shape_t* shape, const loops_t* with_holes) {
    if (!shape || !with_holes)
        return ST_BAD_ARG;
    if (shape->loops)
        return ST_OK;
    loops_t* merged = loops_new();
    if (!merged)
        return err_raise(ST_NO_MEMORY);
    if (const int32_t status = merge_passes(with_holes, merged)) {
        loops_free(merged);
        return status;
    }
    shape->loops = merged;
    return ST_OK;
}

namespace {

// The kernel outlines custom flashes by the contour this merge keeps with their shapes.
const bool g_contour_maker_installed = (apt_set_contour_maker(mrg_keep_shape_contour), true);

} // namespace

void merge_shape_loops_free(loops_t* list) {
    if (list)
        loops_free(list);
}

int32_t mrg_shape_raw_loops(const shape_t* shape, loops_t* out) {
    if (!shape || !out)
        return ST_OK;
    (void)loops_clear(out); // out is checked above
    for (const shape_item_t* it = shape->head; it; it = it->next) {
        loop_t* l = nullptr;
        int32_t st = loops_add(out, &l);
        if (st == ST_OK)
            st = item_loop(it, l);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t mrg_merge_loop_list(const loops_t* in, loops_t* out) {
    if (!out)
        return ST_OK;
    (void)loops_clear(out); // out is checked above
    mrg_ctx_t* ctx = nullptr;
    if (const int32_t st = mrg_ctx_new(&ctx))
        return st;
    mrg_set_output(ctx, out);
    for (const loop_t* l = in ? in->head : nullptr; l; l = l->next)
        mrg_add_loop(ctx, l);
    const bool had_memory = mem_ok() != 0;
    (void)mrg_run(ctx);      // the passes always finish
    (void)mrg_ctx_free(ctx); // made above
    // A cancelled merge, or one that ran out of memory on the way, hands back no partial loops.
    const int32_t st = sig_is_cancel() ? -3 : had_memory && !mem_ok() ? ST_NO_MEMORY : ST_OK;
    if (st != ST_OK)
        (void)loops_clear(out); // out is checked above
    return st;
}
