#include "engine/outline/offset_step.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/loops/loop_nesting.h"
#include "engine/outline/vector_offset.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/run_tracer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct rofs_item_t {
    const loop_t* loop;
    int32_t depth;
};

// Tolerance of the chords that stand for arcs in the areas compared below.
constexpr double AREA_TOL = 1e-4;

double area_of(const loop_t* loop) {
    double area = 0;
    (void)loop_area(loop, AREA_TOL, &area); // a loop of no known kind measures 0
    return area;
}

// Whether the loops `grown` are the whole outward offset of the loop. An outer loop
// (counter-clockwise, or of no area, at an even depth) grows into one larger loop that turns its
// way: a grown loop with holes (a bay whose mouth closes) is left to the strokes. A hole
// (clockwise, odd depth) shrinks into loops that turn its way, together no larger than it; it
// vanishes only where it is narrower than twice the distance across its box, since an offset that
// lost its loops would vanish too.
bool offset_sound(const loop_t* loop, int32_t depth, double distance, loops_t* grown) {
    int32_t orientation = 0;
    (void)loop_orient_by_area(loop, AREA_TOL, &orientation); // a loop is never null here
    const bool hole = depth % 2 != 0;
    // A loop of no area (a trace's step there and back) grows like an outer loop.
    const bool turns_right = orientation == (hole ? -1 : 1) || (orientation == 0 && !hole);
    if (depth < 0 || !turns_right)
        return false;
    const double area = area_of(loop);
    if (!hole) {
        return grown->count == 1 && loop_classify(grown->head) == 1 && area_of(grown->head) >= area;
    }
    if (grown->count == 0) {
        box_t box{};
        (void)loop_box(loop, &box); // a loop is never null here
        return 2 * distance >= std::min(box.xmax - box.xmin, box.ymax - box.ymin);
    }
    double sum = 0;
    for (loop_t* shrunk = grown->head; shrunk; shrunk = shrunk->next) {
        if (loop_classify(shrunk) != -1)
            return false;
        sum += area_of(shrunk);
    }
    return sum <= area;
}

bool loop_closed(const loop_t* loop) {
    if (!loop->head || !loop->head->elem)
        return false;
    elem_t first = *loop->head->elem;
    elem_t last = *loop->tail->elem;
    pt_t s{}, e{}, s2{}, e2{};
    if (elem_kind(first.flags) == ELEM_PATH) {
        // One path element: its own ends.
        if (elem_ends(first.flags, first.data, &s, &e) != 0)
            return false;
        return std::fabs(s.x - e.x) < 1e-6 && std::fabs(s.y - e.y) < 1e-6;
    }
    if (elem_ends(first.flags, first.data, &s, &e) != 0 ||
        elem_ends(last.flags, last.data, &s2, &e2) != 0)
        return true; // circles and other closed kinds
    return std::fabs(s.x - e2.x) < 1e-6 && std::fabs(s.y - e2.y) < 1e-6;
}

// The closed loops with their nesting depth, outermost first.
std::vector<rofs_item_t> collect(const loops_t* in) {
    std::vector<rofs_item_t> items;
    lnest_t* nest = nullptr;
    if (lnest_create(&nest) != 0 || !nest)
        return items;
    lnest_cfg(nest)->tol = 1e-6;
    lnest_cfg(nest)->progress_share = 0;
    for (const loop_t* loop = in->head; loop; loop = loop->next) {
        if (loop_closed(loop))
            // A loop that cannot be added stays out of the nesting and is offset at depth 0.
            (void)lnest_add_loop_tag(nest, loop, const_cast<loop_t*>(loop));
    }
    if (lnest_run(nest) == 0) {
        for (int32_t i = 0; i < lnest_count(nest); ++i) {
            lnest_loop_t* l = lnest_at(nest, i);
            if (l && l->tag)
                items.push_back({static_cast<const loop_t*>(l->tag), l->depth});
        }
    }
    (void)lnest_destroy(nest); // releasing cannot fail for a context made above
    std::stable_sort(items.begin(), items.end(),
                     [](const rofs_item_t& a, const rofs_item_t& b) { return a.depth < b.depth; });
    return items;
}

// The elements of the marked items' loops stroked with a round pen of the distance: set for an
// outward offset, cleared for an inward one.
int32_t stroke_pass(const rofs_t* r, rpaint_t* ctx, const std::vector<rofs_item_t>& items,
                    const std::vector<char>& stroked) {
    apt_t pen{};
    apt_grow(nullptr, r->distance, &pen);
    int32_t flag = r->side == -1 ? 0 : 1;
    for (size_t i = 0; i < items.size(); ++i) {
        if (sig_step() && sig_is_cancel())
            return -3;
        if (!stroked[i])
            continue;
        for (const seg_t* s = items[i].loop->head; s; s = s->next)
            if (s->elem)
                if (const int32_t status = rpaint_elem_apt(ctx, s->elem, &pen, flag))
                    return status;
    }
    return 0;
}

// The loops filled by nesting depth (outer loops set, holes cleared), then every element stroked.
int32_t paint_pass(const rofs_t* r, rpaint_t* ctx, const std::vector<rofs_item_t>& items) {
    for (const rofs_item_t& item : items) {
        if (sig_step() && sig_is_cancel())
            return -3;
        int32_t even = item.depth >= 0 && item.depth % 2 == 0;
        if (const int32_t status = rast_paint_loop(ctx, item.loop, even ? 0 : 1))
            return status;
    }
    return stroke_pass(r, ctx, items, std::vector<char>(items.size(), 1));
}

// One loop's exact outward offset filled by its depth; false (nothing painted) where the offset
// cannot be vouched for. The offset is dropped once painted: the grid keeps copies of the
// sources its fills carry.
bool paint_exact(const rofs_t* r, rpaint_t* ctx, const rofs_item_t& item, int32_t* status) {
    loops_t grown{};
    (void)loops_init(&grown); // a local list is never null
    int32_t exact = 0;
    // A loop that cannot be offset exactly is left to its fill and strokes.
    (void)voff_offset_all_loops(r->distance, -1, item.loop, &grown, &exact);
    const bool sound = exact && offset_sound(item.loop, item.depth, r->distance, &grown);
    const int32_t clear = item.depth % 2 != 0;
    for (const loop_t* l = sound ? grown.head : nullptr; l && *status == 0; l = l->next)
        *status = rast_paint_loop(ctx, l, clear);
    (void)loops_clear(&grown); // a local list is never null
    return sound;
}

// The outward offset in one pass whose fills carry their tags: the loops by nesting depth, each
// filled by its exact offset where that can be vouched for, else by the loop itself and then its
// elements stroked. A shrunk hole cleared cannot clear another loop's growth (a point farther
// than the distance inside a hole is that far from every loop outside it), and a hole cleared
// in full is given back by its strokes where it lies within the distance, so the two kinds of
// loop paint together.
int32_t paint_outward(const rofs_t* r, rpaint_t* ctx, const std::vector<rofs_item_t>& items) {
    std::vector<char> stroked(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const rofs_item_t& item = items[i];
        if (sig_step() && sig_is_cancel())
            return -3;
        int32_t status = 0;
        if (!paint_exact(r, ctx, item, &status) && status == 0) {
            stroked[i] = 1;
            int32_t even = item.depth >= 0 && item.depth % 2 == 0;
            status = rast_paint_loop(ctx, item.loop, even ? 0 : 1);
        }
        if (status != 0)
            return status;
    }
    return stroke_pass(r, ctx, items, stroked);
}

} // namespace

void rofs_defaults(rofs_t* params) {
    *params = rofs_t{0.001, -1, 0.1, 0};
}

int32_t rofs_run(const rofs_t* r, const loops_t* in, loops_t* out) {
    if (!r || !in || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out); // out is checked above
    std::vector<rofs_item_t> items = collect(in);
    if (items.empty())
        return sig_is_cancel() ? -3 : 0;
    box_t box{};
    (void)loops_box(in, &box); // in is checked above
    double m = r->cell + r->distance;
    box_t grown{box.xmin - m, box.ymin - m, box.xmax + m, box.ymax + m};
    rast_t grid{};
    rpaint_t ctx{};
    (void)rast_init(&grid); // a local grid is never null
    rast_clear_rule_off(&grid);
    (void)rpaint_init(&ctx); // a local context is never null
    int32_t result = rast_setup(&grid, 1 / r->cell, 1 / r->cell, 1, &grown);
    if (result == 0) {
        rctx_attach(&ctx, &grid);
        rast_select_polarity(&grid, 0, SPAN_DARK);
        if (r->side == -1) {
            // Progress only.
            if (r->progress_share > 0)
                (void)sig_begin_steps(static_cast<uint32_t>(r->progress_share),
                                      static_cast<uint32_t>(2 * items.size()));
            rctx_first_pass_on(&ctx);
            rctx_carry_tags(&ctx);
            result = paint_outward(r, &ctx, items);
        } else {
            // Progress only.
            if (r->progress_share > 0)
                (void)sig_begin_steps(static_cast<uint32_t>(r->progress_share),
                                      static_cast<uint32_t>(4 * items.size()));
            result = paint_pass(r, &ctx, items);
            if (result == 0) {
                result = rctx_begin_tagging(&ctx);
                if (result == 0)
                    result = paint_pass(r, &ctx, items);
            }
        }
    }
    if (result == 0) {
        rtov_ctx_t tracer;
        (void)rtov_ctx_init(&tracer); // a local tracer is never null
        result = rtov_trace(&tracer, &grid, out, r->progress_share);
        (void)rtov_ctx_term(&tracer); // a local tracer is never null
    }
    if (result != 0)
        (void)loops_clear(out); // out is checked above
    (void)rpaint_term(&ctx); // a local context is never null
    rast_term(&grid);
    return result;
}

int32_t ofs_loops(const offp_t* offset, const loops_t* in, loops_t* out) {
    if (!offset || !in || !out)
        return 0;
    if (offset->raster) {
        // The vector method, loop by loop; corner parameters only when the host gave them.
        (void)loops_clear(out); // out is checked above
        voff_param_t params{offset->side, 0, offset->distance, 0, 0.0};
        voff_extra_t extra{0, offset->no_line_line, offset->no_line_arc, offset->no_arc_arc,
                           offset->limit};
        for (const loop_t* loop = in->head; loop; loop = loop->next) {
            if (sig_is_cancel())
                return -3;
            loops_t one{};
            (void)loops_init(&one); // a local list is never null
            // A loop that cannot be offset adds nothing; the others are still offset.
            (void)voff_offset_loop(&params, offset->vec_plain ? nullptr : &extra, 0, loop, &one);
            (void)loops_append_copy(&one, out); // out of memory is recorded as the last status
            (void)loops_clear(&one);            // a local list is never null
        }
        return 0;
    }
    rofs_t r{};
    rofs_defaults(&r);
    r.cell = offset->cell;
    r.side = offset->side;
    r.distance = offset->distance;
    r.progress_share = offset->progress_share;
    return rofs_run(&r, in, out);
}
