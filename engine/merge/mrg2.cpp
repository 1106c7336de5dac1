// The graph merge context: parameters, sources and the run of the stages.

#include "engine/merge/mrg2.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2_impl.h"
#include "engine/merge/mrg2_strokes.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using usrcl::math::kTwoPi;

double angle_of(pt_t c, pt_t p) {
    return std::atan2(p.y - c.y, p.x - c.x);
}

// The signed sweep of an arc from its points; a closed arc sweeps the whole circle.
double arc_sweep(const arc_t& a) {
    // Both angles come from atan2, so the plain difference can have the wrong sign or miss a turn.
    // Counter-clockwise from 170 to -170 degrees it is -340, and one added turn gives the sweep of
    // 20.
    double s = angle_of(a.centre, a.end) - angle_of(a.centre, a.start);
    if (a.dir > 0) {
        while (s <= 1e-12)
            s += kTwoPi;
    } else {
        while (s >= -1e-12)
            s -= kTwoPi;
    }
    // Overrides the loops above for ends that agree: rounding noise of 1e-11 in the angles would
    // pass their 1e-12 test and leave a closed arc with almost no sweep.
    if (std::fabs(a.start.x - a.end.x) < 1e-10 && std::fabs(a.start.y - a.end.y) < 1e-10)
        s = a.dir > 0 ? kTwoPi : -kTwoPi;
    return s;
}

void add_line(mrg2_impl_t* m, pt_t a, pt_t b, int32_t tag) {
    if (std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10)
        return;
    // Value-initialised, so is_arc stays 0, which mrg2_flatten reads as a straight source.
    mrg2_src_t s{};
    s.a = a;
    s.b = b;
    s.tag = tag;
    m->srcs.push_back(s);
}

// Angles are in radians and the sweep is signed, positive counter-clockwise. The ends are passed
// beside the angles because mrg2_flatten starts and finishes on these exact points and computes
// only the ones between from the centre.
void add_arc(mrg2_impl_t* m, pt_t c, double r, double a0, double sweep, pt_t a, pt_t b,
             int32_t tag) {
    mrg2_src_t s{};
    s.is_arc = 1;
    s.a = a;
    s.b = b;
    s.centre = c;
    s.radius = r;
    s.a0 = a0;
    s.sweep = sweep;
    s.tag = tag;
    m->srcs.push_back(s);
}

// A rectangle as its four sides, counter-clockwise unless its code says clockwise (2).
void add_rect(mrg2_impl_t* m, const rect_t& r, int32_t tag) {
    pt_t p[4];
    rect_corners(r, p);
    for (int i = 0; i < 4; ++i) {
        // Clockwise walks the corners backwards from the same first one: 0-3, 3-2, 2-1, 1-0. Each
        // side starts where the last ended, so the four stay one chain.
        if (r.code == 2)
            add_line(m, p[(4 - i) % 4], p[(7 - i) % 4], tag);
        else
            add_line(m, p[i], p[(i + 1) % 4], tag);
    }
}

void add_one(mrg2_impl_t* m, const elem_t* e, int32_t tag) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        auto* l = static_cast<const line_t*>(e->data);
        add_line(m, l->start, l->end, tag);
        break;
    }
    case ELEM_ARC: {
        auto* a = static_cast<const arc_t*>(e->data);
        // Written as a negated comparison so that a not-a-number radius also takes this branch.
        if (!(a->radius >= 1e-6)) {
            add_line(m, a->start, a->end, tag);
            break;
        }
        add_arc(m, a->centre, a->radius, angle_of(a->centre, a->start), arc_sweep(*a), a->start,
                a->end, tag);
        break;
    }
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        if (!(c->radius >= 1e-6))
            break;
        // A circle has no ends of its own, so it is opened at angle 0 and both ends are that one
        // point.
        pt_t p{c->centre.x + c->radius, c->centre.y};
        add_arc(m, c->centre, c->radius, 0.0, c->dir_code == 2 ? -kTwoPi : kTwoPi, p, p, tag);
        break;
    }
    case ELEM_RECT:
    case ELEM_RECT2:
        add_rect(m, *static_cast<const rect_t*>(e->data), tag);
        break;
    // Other kinds add no source, and mrg2_add_elem still reports success for them.
    default:
        break;
    }
}

} // namespace

void mrg2_param_init(mrg2_param_t* params) {
    if (!params)
        return;
    params->mode = MRG2_UNION;
    params->min_wind = 1;
    // For a radius of 1 this tolerance gives a step of about 0.0283 radians, so 223 chords round
    // the circle. The angle cap below takes over only for radii under about 0.0052, where it holds
    // a circle to 16 chords.
    params->chord_tol = 1e-4;
    params->max_step = 0.39269908169872414;
    params->snap = 1e-6;
    params->results = MRG2_RESULTS_ALL;
}

// Overwrites impl and turn_points without releasing them, so a context already in use must go
// through mrg2_term first.
int32_t mrg2_init(mrg2_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    mrg2_param_init(&ctx->params);
    (void)loops_init(&ctx->results); // a member, never null
    ctx->cross_nodes = 0;
    ctx->open_rings = 0;
    ctx->turns = 0;
    ctx->turn_points = nullptr;
    ctx->impl = new (std::nothrow) mrg2_impl_t();
    return ctx->impl ? ST_OK : err_raise(ST_NO_MEMORY);
}

void mrg2_term(mrg2_t* ctx) {
    if (!ctx)
        return;
    // With impl null afterwards, mrg2_add_elem and mrg2_run answer ST_BAD_ARG until the context is
    // initialised again.
    delete ctx->impl;
    ctx->impl = nullptr;
    (void)loops_clear(&ctx->results); // a member, never null
    ctx->turn_points = static_cast<pt_t*>(mem_realloc(ctx->turn_points, 0));
    ctx->turns = 0;
}

int32_t mrg2_new(mrg2_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<mrg2_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    int32_t st = mrg2_init(*out);
    if (st != ST_OK) {
        // Releasing the block is enough here: mrg2_init fails only when impl could not be
        // allocated, so the context owns nothing yet.
        mem_release(*out);
        *out = nullptr;
    }
    return st;
}

// Releases the context itself too, so it is for those made by mrg2_new; one set up in place with
// mrg2_init ends with mrg2_term.
int32_t mrg2_free(mrg2_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    mrg2_term(ctx);
    mem_release(ctx);
    return ST_OK;
}

// Points into the context. Adding sources does not read the parameters, so they may be changed at
// any time before mrg2_run.
mrg2_param_t* mrg2_params(mrg2_t* ctx) {
    return ctx ? &ctx->params : nullptr;
}

int32_t mrg2_add_elem(mrg2_t* ctx, const elem_t* e, int32_t tag) {
    if (!ctx || !ctx->impl || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    try {
        if (elem_kind(e->flags) == ELEM_PATH) {
            elem_t* path = const_cast<elem_t*>(e);
            for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path))
                add_one(ctx->impl, part, tag);
        } else {
            add_one(ctx->impl, e, tag);
        }
    } catch (const std::bad_alloc&) {
        // Parts of a path appended before the failure stay in the sources; nothing is rolled back.
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

namespace {

// Room for `more` sources at once (a path's parts may add some beyond): the sources of a loop
// are moved to a larger block once, not again and again as they are added; growth stays
// geometric for a context fed many small loops.
int32_t reserve_sources(mrg2_impl_t* m, size_t more) {
    try {
        // With 90 sources in a capacity of 100, 20 more reserve 200, while 300 more reserve
        // exactly 390.
        const size_t need = m->srcs.size() + more;
        if (need > m->srcs.capacity())
            m->srcs.reserve(std::max(need, 2 * m->srcs.capacity()));
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

} // namespace

int32_t mrg2_add_loop(mrg2_t* ctx, const loop_t* loop, int32_t reversed) {
    if (!ctx || !loop)
        return err_raise(ST_BAD_ARG);
    if (ctx->impl && loop->count > 0)
        if (const int32_t st = reserve_sources(ctx->impl, static_cast<size_t>(loop->count)))
            return st;
    if (!reversed) {
        // Elements without data are passed over here because mrg2_add_elem would refuse them and
        // end the whole loop with an error.
        for (seg_t* s = loop->head; s; s = s->next)
            if (s->elem && s->elem->data) {
                int32_t st = mrg2_add_elem(ctx, s->elem, 0);
                if (st != ST_OK)
                    return st;
            }
        return ST_OK;
    }
    // Reversed: every element reversed, last first, on the source records directly.
    mrg2_impl_t* m = ctx->impl;
    for (seg_t* s = loop->tail; s; s = s->prev) {
        if (!s->elem || !s->elem->data)
            continue;
        // One element can append several sources, such as the four sides of a rectangle. Whatever
        // lies from this index on is taken off and put back last first, so the chain stays
        // connected within the element too.
        size_t before = m->srcs.size();
        int32_t st = mrg2_add_elem(ctx, s->elem, 0);
        if (st != ST_OK)
            return st;
        std::vector<mrg2_src_t> added(m->srcs.begin() + before, m->srcs.end());
        m->srcs.resize(before);
        for (auto it = added.rbegin(); it != added.rend(); ++it) {
            mrg2_src_t r = *it;
            std::swap(r.a, r.b);
            if (r.is_arc) {
                // The arc now starts at its old end angle: start 0 with sweep pi/2 becomes start
                // pi/2 with sweep -pi/2. The start angle must move before the sweep changes sign.
                r.a0 += r.sweep;
                r.sweep = -r.sweep;
            }
            m->srcs.push_back(r);
        }
    }
    return ST_OK;
}

int32_t mrg2_run(mrg2_t* ctx) {
    if (!ctx || !ctx->impl)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(&ctx->results); // a member, never null
    ctx->cross_nodes = 0;
    ctx->open_rings = 0;
    ctx->turns = 0;
    ctx->turn_points = static_cast<pt_t*>(mem_realloc(ctx->turn_points, 0));
    int32_t st = ST_OK;
    // When the scan accepts the strokes, its result is final and none of the graph stages below
    // run.
    if (!ctx->impl->strokes.items.empty() && mrg2_try_scan(ctx) == 1)
        return mrg2_wscan_strokes(ctx, &ctx->results);
    try {
        using stage_t = int32_t (*)(mrg2_t*);
        // The order is fixed, as each stage works on what earlier ones left: segments, then the
        // cuts offered on them, then more cuts at nearby nodes using the same sweep, then pieces
        // and edges. mrg2_build_edges empties the offers, so no cut can be added after it.
        const stage_t stages[] = {mrg2_flatten,     mrg2_cut_segments, mrg2_snap_to_nodes,
                                  mrg2_build_edges, mrg2_label_edges,  mrg2_trace};
        for (stage_t stage : stages) {
            st = stage(ctx);
            if (st != ST_OK)
                break;
        }
    } catch (const std::bad_alloc&) {
        st = err_raise(ST_NO_MEMORY);
    }
    if (st != ST_OK) {
        (void)loops_clear(&ctx->results); // a member, never null
        ctx->turns = 0;
    }
    // The graph is not needed any more; the sources stay for another run.
    mrg2_impl_t* m = ctx->impl;
    m->segs = {};
    m->offers = {};
    (void)sweep_clear(&m->seg_sweep); // a member, never null
    // Emptied after the sweep, whose items were added with elements that point into these lines.
    m->seg_lines = {};
    m->nodes = {};
    m->node_index = {};
    m->pieces = {};
    m->edges = {};
    return st;
}

int32_t mrg2_run_into(mrg2_t* ctx, loops_t* out) {
    if (!ctx || !out)
        return err_raise(ST_BAD_ARG);
    // If the run fails, `out` is left as it was.
    int32_t st = mrg2_run(ctx);
    if (st != ST_OK)
        return st;
    return mrg2_take_results(ctx, out);
}

int32_t mrg2_take_results(mrg2_t* ctx, loops_t* out) {
    if (!ctx || !out)
        return err_raise(ST_BAD_ARG);
    // Relinks the loops one by one without copying them, so ownership passes to `out` and their
    // order is kept. The next loop is read before the links are overwritten.
    while (loop_t* l = ctx->results.head) {
        ctx->results.head = l->next;
        l->next = l->prev = nullptr;
        l->prev = out->tail;
        if (out->tail)
            out->tail->next = l;
        else
            out->head = l;
        out->tail = l;
        ++out->count;
    }
    // The head is already null when the walk ends; tail and count must follow so that the emptied
    // list is consistent.
    ctx->results.tail = nullptr;
    ctx->results.count = 0;
    return ST_OK;
}

// Shoelace over the ends plus the circular segment of every arc.
double mrg2_loop_area(const loop_t* loop) {
    if (!loop)
        return 0.0;
    // Sums twice the signed area and halves it once at the end. The end terms give an area only
    // when the elements close into a loop.
    double area2 = 0.0;
    for (const seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem || !s->elem->data)
            continue;
        uint32_t kind = elem_kind(s->elem->flags);
        // A full circle has no chord to add, so it contributes twice its area directly, negative
        // when clockwise.
        if (kind == ELEM_CIRCLE) {
            auto* c = static_cast<const circle_t*>(s->elem->data);
            area2 += (c->dir_code == 2 ? -2.0 : 2.0) * usrcl::math::kPi * c->radius * c->radius;
            continue;
        }
        pt_t a, b;
        if (elem_ends(s->elem->flags, s->elem->data, &a, &b) != ST_OK)
            continue;
        area2 += a.x * b.y - b.x * a.y;
        if (kind == ELEM_ARC) {
            auto* arc = static_cast<const arc_t*>(s->elem->data);
            if (arc->radius > 0) {
                double sw = arc_sweep(*arc);
                // Adds twice the area between chord and arc, with the sign of the sweep. A
                // counter-clockwise half circle of radius 1 about the origin, closed by its
                // diameter, gets 0 from the ends and pi from here, so its area is pi/2.
                area2 += arc->radius * arc->radius * (sw - std::sin(sw));
            }
        }
    }
    return area2 / 2.0;
}

double mrg2_loops_area(const loops_t* loops) {
    double sum = 0.0;
    // Clockwise holes count negative, so a 10 by 10 outer loop with a 2 by 2 hole sums to 96. A
    // null list gives 0.
    if (loops)
        for (const loop_t* l = loops->head; l; l = l->next)
            sum += mrg2_loop_area(l);
    return sum;
}
