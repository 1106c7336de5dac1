// Contour repair by passes of the graph merge in contour mode.

#include "engine/merge/contour_repair.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2.h"
#include "engine/text/loop_spikes.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kPasses = 20;
constexpr double kJointStep = 1e-6;
constexpr double kArcBulge = 4.9999999999999996e-6;

// Arcs too small or too flat to matter are taken as their chords.
int32_t add_part(crep_t* ctx, const elem_t* e, void* tag) {
    uint32_t kind = elem_kind(e->flags);
    if (kind == ELEM_LINE) {
        auto* l = static_cast<const line_t*>(e->data);
        if (std::fabs(l->start.x - l->end.x) < 1e-10 && std::fabs(l->start.y - l->end.y) < 1e-10)
            return ST_OK;
    } else if (kind == ELEM_ARC) {
        auto* a = static_cast<const arc_t*>(e->data);
        double chord = std::hypot(a->end.x - a->start.x, a->end.y - a->start.y);
        bool closed = chord < 1e-10;
        double bulge =
            closed
                ? a->radius
                : a->radius - std::sqrt(std::fmax(0.0, a->radius * a->radius - chord * chord / 4));
        double mid_off = std::hypot(a->mid.x - (a->start.x + a->end.x) / 2,
                                    a->mid.y - (a->start.y + a->end.y) / 2);
        if (!(a->radius >= 1e-6) || (std::fmax(bulge, mid_off) < kArcBulge && !closed)) {
            if (closed)
                return ST_OK;
            line_t l{a->start, a->end};
            elem_t le{ELEM_LINE, &l};
            return seg_pool_add(ctx->pool, &ctx->contour, &le, tag);
        }
    }
    return seg_pool_add(ctx->pool, &ctx->contour, e, tag);
}

// The turn points of a pass; 0x1001 when one cannot be held, since a report short of its turns
// could take a crossing contour for a clean one.
int32_t add_points(ptlist_t* list, const pt_t* pts, int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (const int32_t st = ptlist_add(list, pts[i].x, pts[i].y))
            return st;
    return ST_OK;
}

// The contour as the one loop of the result: its segments move over (the pass that takes it is
// the last, so the context needs it no more), which spares a copy of every element.
int32_t take_whole(loop_t* contour, loops_t* out) {
    loop_t* l = nullptr;
    if (const int32_t st = loops_add(out, &l))
        return st;
    l->flags = contour->flags;
    l->count = contour->count;
    l->head = contour->head;
    l->tail = contour->tail;
    (void)loop_init(contour); // a member, never null
    loop_orient(l);
    return ST_OK;
}

// Takes the contour whole as the result of the pass (see take_whole).
int32_t take_contour(crep_t* ctx, loops_t* out) {
    const int32_t st = take_whole(&ctx->contour, out);
    ctx->whole = st == ST_OK;
    return st;
}

// Whether this pass's fold-back cuts (the spikes past `cut_before`) left a contour that the
// caller's test calls clean, in a resolving run; a report still runs the merge for its turns.
bool cut_leaves_clean(const crep_param_t& p, int32_t cut_before, const loop_t* contour) {
    return p.clean && p.mode == CREP_RESOLVE && p.spikes.count > cut_before && p.clean(contour);
}

// The graph merge of one pass at joint tolerance t: the loops into `out`, the contour itself
// when it crosses nowhere; *failed when a loop did not close.
int32_t merge_pass(crep_t* ctx, double t, loops_t* out, int32_t* failed) {
    crep_param_t& p = ctx->params;
    mrg2_t g{};
    int32_t st = mrg2_init(&g);
    if (st == ST_OK) {
        g.params.mode = MRG2_CONTOUR;
        g.params.snap = t;
        // The run's loops serve only a resolving run that finds crossings; else the contour
        // itself is the result.
        g.params.results = p.mode == CREP_REPORT ? MRG2_RESULTS_NONE : MRG2_RESULTS_CROSSED;
        st = mrg2_add_loop(&g, &ctx->contour, 0);
    }
    if (st == ST_OK)
        st = mrg2_run(&g);
    if (st == ST_OK)
        st = add_points(&p.turns, g.turn_points, g.turns);
    if (st == ST_OK) {
        if (g.open_rings > 0) {
            *failed = 1;
        } else if (p.mode == CREP_REPORT || g.cross_nodes == 0) {
            st = take_contour(ctx, out);
        } else {
            // The run's own loops: running the merge again would give the same ones.
            st = mrg2_take_results(&g, out);
        }
    }
    mrg2_term(&g);
    return st;
}

// One pass at joint tolerance t: the loops into `out`; *failed when a loop did not close.
int32_t crep_pass(crep_t* ctx, double t, loops_t* out, int32_t* failed) {
    *failed = 0;
    crep_param_t& p = ctx->params;
    const int32_t cut_before = p.spikes.count;
    if (!p.keep_spikes)
        loop_drop_spikes_pool(&ctx->contour, p.spike_tol, &p.spikes, ctx->pool);
    int32_t m = p.mode == CREP_REPORT ? CREP_RESOLVE : p.mode;
    if (m != CREP_RESOLVE)
        return take_contour(ctx, out);
    const int32_t st = cut_leaves_clean(p, cut_before, &ctx->contour)
                           ? take_contour(ctx, out)
                           : merge_pass(ctx, t, out, failed);
    if (st == ST_OK && !*failed && !p.keep_spikes) {
        // The contour taken whole holds the pool's segments, the run's loops the heap's.
        seg_pool_t* owner = ctx->whole ? ctx->pool : nullptr;
        for (loop_t* l = out->head; l;) {
            loop_t* next = l->next;
            loop_drop_spikes_pool(l, p.spike_tol, &p.spikes, owner);
            if (l->count == 0) {
                dlist_unlink(out, l);
                loop_free(l);
            }
            l = next;
        }
    }
    return st;
}

} // namespace

int32_t crep_param_init(crep_param_t* params) {
    if (!params)
        return err_raise(ST_BAD_ARG);
    params->mode = CREP_RESOLVE;
    params->keep_spikes = 0;
    params->spike_tol = 1e-10;
    params->quiet = 1;
    params->clean = nullptr;
    ptlist_init(&params->turns);
    ptlist_init(&params->spikes);
    return ST_OK;
}

int32_t crep_param_term(crep_param_t* params) {
    if (!params)
        return err_raise(ST_BAD_ARG);
    ptlist_free(&params->turns);
    ptlist_free(&params->spikes);
    return ST_OK;
}

int32_t crep_param_clear(crep_param_t* params) {
    if (!params)
        return err_raise(ST_BAD_ARG);
    (void)crep_param_term(params); // not null: checked above
    ptlist_init(&params->turns);
    ptlist_init(&params->spikes);
    return ST_OK;
}

int32_t crep_new(crep_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<crep_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    (void)loop_init(&(*out)->contour);      // a member, never null
    (void)crep_param_init(&(*out)->params); // the new context's own record is never null
    return ST_OK;
}

int32_t crep_free(crep_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    seg_pool_give_loop(ctx->pool, &ctx->contour);
    (void)crep_param_term(&ctx->params); // the context's own record is never null
    mem_release(ctx);
    return ST_OK;
}

crep_param_t* crep_params(crep_t* ctx) {
    return ctx ? &ctx->params : nullptr;
}

int32_t crep_add_elem(crep_t* ctx, const elem_t* e, void* tag) {
    if (!ctx || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) != ELEM_PATH)
        return add_part(ctx, e, tag);
    elem_t* path = const_cast<elem_t*>(e);
    for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
        int32_t st = add_part(ctx, part, tag);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t crep_add_loop(crep_t* ctx, const loop_t* loop) {
    if (!ctx || !loop)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem && s->elem->data) {
            int32_t st = crep_add_elem(ctx, s->elem, nullptr);
            if (st != ST_OK)
                return st;
        }
    return ST_OK;
}

int32_t crep_run(crep_t* ctx, loops_t** out) {
    if (out)
        *out = nullptr;
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    loop_classify(&ctx->contour);
    if (loop_is_open(&ctx->contour))
        return ST_MERGE_REFUSED;
    ctx->whole = 0;
    loops_t* result = loops_new();
    if (!result)
        return err_raise(ST_NO_MEMORY);
    int32_t st = ST_OK, failed = 1;
    for (int32_t pass = 1; pass <= kPasses && failed; ++pass) {
        (void)loops_clear(result); // result is checked above
        ptlist_free(&ctx->params.turns);
        ptlist_init(&ctx->params.turns);
        st = crep_pass(ctx, pass * kJointStep, result, &failed);
        if (st != ST_OK)
            break;
    }
    if (!ctx->params.quiet)
        std::printf(failed ? "status check is NG!\n" : "status check is OK!\n");
    if (st != ST_OK || failed || !out) {
        crep_loops_give(result, ctx->whole ? ctx->pool : nullptr);
        ctx->whole = 0;
        return st;
    }
    *out = result;
    return ST_OK;
}

int32_t crep_loop(crep_param_t* settings, const loop_t* loop, loops_t** out) {
    if (!settings || !loop || !out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    crep_t* ctx = nullptr;
    int32_t st = crep_new(&ctx);
    if (st != ST_OK)
        return st;
    ctx->params.mode = settings->mode;
    ctx->params.keep_spikes = settings->keep_spikes;
    ctx->params.quiet = settings->quiet;
    st = crep_add_loop(ctx, loop);
    if (st == ST_OK)
        st = crep_run(ctx, out);
    (void)crep_param_clear(settings); // not null: checked on entry
    settings->mode = ctx->params.mode;
    settings->keep_spikes = ctx->params.keep_spikes;
    settings->spike_tol = ctx->params.spike_tol;
    settings->quiet = ctx->params.quiet;
    ptlist_copy(ctx->params.turns, &settings->turns);
    ptlist_copy(ctx->params.spikes, &settings->spikes);
    (void)crep_free(ctx); // the context made above is never null
    return st;
}

void crep_loops_free(loops_t* list) {
    if (list)
        loops_free(list);
}

void crep_loops_give(loops_t* list, seg_pool_t* pool) {
    if (list && pool)
        for (loop_t* l = list->head; l; l = l->next)
            seg_pool_give_loop(pool, l);
    crep_loops_free(list);
}
