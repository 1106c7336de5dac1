#include "engine/outline/shape_offset.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/element/point_curve.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/point_in_loop.h"
#include "engine/kernel/side_tests.h"
#include "engine/outline/loop_raster_offset.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using usrcl::math::kPi;
constexpr double kTwoPi = 2 * kPi;

double snap(double v) {
    return std::round(v * 100000.0) / 100000.0;
}

pt_t snap(pt_t p) {
    return {snap(p.x), snap(p.y)};
}

bool same(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

double norm_angle(double a) {
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a > kTwoPi - 1e-10 ? 0 : a;
}

pt_t at(pt_t p, double d, double angle) {
    return {p.x + d * std::cos(angle), p.y + d * std::sin(angle)};
}

elem_t view(soff_input_t& in) {
    return soff_input_elem(&in);
}

pt_t start_of(const soff_input_t& in) {
    return in.kind == ELEM_LINE ? in.line.start : in.arc.start;
}

pt_t end_of(const soff_input_t& in) {
    return in.kind == ELEM_LINE ? in.line.end : in.arc.end;
}

double start_dir(soff_input_t& in) {
    elem_t e = view(in);
    double d = 0;
    elem_start_dir(e.flags, e.data, &d);
    return d;
}

double end_back_dir(soff_input_t& in) {
    elem_t e = view(in);
    double d = 0;
    elem_end_dir(e.flags, e.data, &d);
    return d;
}

// An arc remade through its (moved) ends about its centre.
void remake_arc(arc_t* arc, pt_t start, pt_t end) {
    arc_t out{};
    if (arc_make(start, end, arc->centre, arc->dir, &out) == 0)
        *arc = out;
}

// ---- joints -------------------------------------------------------------------------------

// The start of every element moved onto the end of the one before (the first onto the last's).
void exact_joints(std::vector<soff_input_t>& in) {
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
        soff_input_t& b = in[i];
        if (b.kind == ELEM_CIRCLE)
            continue;
        const soff_input_t& a = in[(i + n - 1) % n];
        if (a.kind == ELEM_CIRCLE)
            continue;
        const pt_t want = end_of(a);
        if (same(start_of(b), want, 1e-10))
            continue;
        if (b.kind == ELEM_LINE)
            b.line.start = want;
        else
            remake_arc(&b.arc, want, b.arc.end);
    }
}

bool is_small_arc(const soff_input_t& in, int32_t dir, double distance) {
    return in.kind == ELEM_ARC && in.arc.dir == dir && in.arc.radius <= distance - 1e-6;
}

// The joint of A arriving and B leaving: smooth joints give B its start corners on the
// bisectors, at the distance from the joint.
void soff_join(soff_input_t& a, soff_input_t& b, double d) {
    double back = norm_angle(end_back_dir(a));
    const double fwd = norm_angle(start_dir(b));
    while (back < fwd)
        back += kTwoPi;
    const double turn = std::fabs(back - fwd - kPi) * 180 / kPi;
    if (turn > 5)
        return;
    const pt_t joint = end_of(a);
    if (turn >= 1e-6) {
        const pt_t left_a = at(joint, d, back - kPi / 2);
        const pt_t left_b = at(start_of(b), d, fwd + kPi / 2);
        if (!same(left_a, left_b, 1e-5))
            return;
    }
    const double ae = norm_angle(end_back_dir(a)), bs = norm_angle(start_dir(b));
    const double left_mid = bs + norm_angle(ae - bs) / 2;  // counter-clockwise from B to A
    const double right_mid = ae + norm_angle(bs - ae) / 2; // counter-clockwise from A to B
    if (!is_small_arc(a, 1, d) && !is_small_arc(b, 1, d)) {
        b.corner_l = at(joint, d, left_mid);
        b.has_l = 1;
    }
    if (!is_small_arc(a, -1, d) && !is_small_arc(b, -1, d)) {
        b.corner_r = at(joint, d, right_mid);
        b.has_r = 1;
    }
}

// ---- sleeves ------------------------------------------------------------------------------

// The cap circles' crossing on the inner side of an arc whose radius does not exceed d.
pt_t cap_cross(const arc_t& arc, double d) {
    const double hx = (arc.end.x - arc.start.x) / 2, hy = (arc.end.y - arc.start.y) / 2;
    const double h = std::hypot(hx, hy);
    const double w = std::sqrt(std::max(0.0, d * d - h * h));
    const pt_t mid{arc.start.x + hx, arc.start.y + hy};
    if (h < 1e-12)
        return mid;
    const double ux = hx / h, uy = hy / h;
    return arc.dir > 0 ? pt_t{mid.x - uy * w, mid.y + ux * w}
                       : pt_t{mid.x + uy * w, mid.y - ux * w};
}

// The elements of one sleeve, start cap first.
struct sleeve_t {
    int32_t count = 0;
    line_t lines[4]{};
    arc_t arcs[4]{};
    elem_t elems[4]{};
};

int32_t add_arc(sleeve_t* m, pt_t from, pt_t to, pt_t centre, int32_t dir) {
    arc_t& arc = m->arcs[m->count];
    if (arc_make(from, to, centre, dir, &arc) != 0)
        return 0; // a degenerate piece adds nothing
    m->elems[m->count++] = {ELEM_ARC, &arc};
    return 0;
}

int32_t add_line(sleeve_t* m, pt_t from, pt_t to) {
    line_t& line = m->lines[m->count];
    line = {from, to};
    m->elems[m->count++] = {ELEM_LINE, &line};
    return 0;
}

// The sleeve of an element as one closed counter-clockwise chain: start cap, right side, end
// cap, left side.
int32_t soff_elem_sleeve(sleeve_t* m, soff_input_t& in, const soff_input_t& next, double d) {
    if (in.kind != ELEM_LINE && in.kind != ELEM_ARC)
        return 0;
    pt_t p0, p1, p2, p3;
    const pt_t s = start_of(in), e = end_of(in);
    if (in.kind == ELEM_LINE) {
        const double len = std::hypot(e.x - s.x, e.y - s.y);
        const double cx = (e.x - s.x) * d / len, cy = (e.y - s.y) * d / len;
        p0 = {s.x - cy, s.y + cx};
        p1 = {s.x + cy, s.y - cx};
        p2 = {e.x + cy, e.y - cx};
        p3 = {e.x - cy, e.y + cx};
    } else {
        const double ts = start_dir(in), te = end_back_dir(in);
        p0 = at(s, d, ts + kPi / 2);
        p1 = at(s, d, ts - kPi / 2);
        p2 = at(e, d, te + kPi / 2);
        p3 = at(e, d, te - kPi / 2);
        if (in.arc.radius <= d + 1e-6) {
            const pt_t x = cap_cross(in.arc, d);
            if (in.arc.dir > 0)
                p0 = p3 = x;
            else
                p1 = p2 = x;
        }
    }
    if (in.has_l)
        p0 = in.corner_l;
    if (in.has_r)
        p1 = in.corner_r;
    if (next.has_r)
        p2 = next.corner_r;
    if (next.has_l)
        p3 = next.corner_l;
    int32_t st = add_arc(m, p0, p1, s, 1);
    if (!st && in.kind == ELEM_LINE)
        st = add_line(m, p1, p2);
    else if (!st && (in.arc.dir > 0 || !same(p1, p2, 1e-6)))
        st = add_arc(m, p1, p2, in.arc.centre, in.arc.dir);
    if (!st)
        st = add_arc(m, p2, p3, e, 1);
    if (!st && in.kind == ELEM_LINE)
        st = add_line(m, p3, p0);
    else if (!st && (in.arc.dir < 0 || !same(p3, p0, 1e-6)))
        st = add_arc(m, p3, p0, in.arc.centre, -in.arc.dir);
    return st;
}

// ---- the result ---------------------------------------------------------------------------

// One full circle: the radius less the distance on the side of its inside (left of a
// counter-clockwise circle, right of a clockwise one), more on the other.
void soff_circle_result(soff_t* ctx, loops_t* out) {
    soff_input_t& in = ctx->inputs.front();
    pt_t c{};
    double r = 0;
    int32_t dir = 1;
    if (in.kind == ELEM_CIRCLE) {
        c = in.circle.centre;
        r = in.circle.radius;
        dir = in.circle.dir_code == 2 ? -1 : 1;
    } else {
        c = in.arc.centre;
        r = in.arc.radius;
        dir = in.arc.dir;
    }
    const int32_t inside = dir > 0 ? 1 : -1;
    const double radius = ctx->side == inside ? r - ctx->distance : r + ctx->distance;
    if (radius < 1e-6 || (ctx->side != 1 && ctx->side != -1))
        return;
    const pt_t start{c.x + radius, c.y};
    arc_t arc{};
    if (arc_make(start, start, c, dir, &arc) != 0)
        return;
    loop_t* loop = nullptr;
    if (loops_add(out, &loop) != 0)
        return;
    elem_t e{ELEM_ARC, &arc};
    (void)loop_add_seg(loop, &e, in.src); // out of memory is recorded
    (void)loop_orient(loop);
}

// Rings whose first point lies closer than 0.98 of the distance to the chain are remnants
// inside the union, not parts of its boundary: they are marked dead.
void soff_band_filter(soff_t* ctx) {
    const double d = ctx->distance;
    for (soff_node_t* n = ctx->ring.head; n; n = n->next) {
        if (soff_node_dead(n) || (n->flags & SOFF_NODE_SEEN))
            continue;
        std::vector<soff_node_t*> ring;
        for (soff_node_t* r = n; r && !(r->flags & SOFF_NODE_SEEN); r = r->ring_next) {
            r->flags |= SOFF_NODE_SEEN;
            ring.push_back(r);
        }
        pt_t p{};
        (void)elem_start(n->elem.flags, n->elem.data, &p);
        const box_t probe{p.x - d - 1e-6, p.y - d - 1e-6, p.x + d + 1e-6, p.y + d + 1e-6};
        bool near = false;
        for (const soff_input_t& in : ctx->inputs)
            if (in.kind != ELEM_CIRCLE && soff_box_meets(soff_input_extent(in), probe) &&
                soff_input_distance(in, p) < 0.98 * d) {
                near = true;
                break;
            }
        if (near)
            for (soff_node_t* r : ring)
                r->flags |= SOFF_NODE_DEAD;
    }
}

// The side of the ring against the chain: the middle of the node cut from the longest line
// (else the widest arc) against that input element; 0 when it cannot be told.
int32_t soff_ring_side(const soff_t* ctx, soff_node_t* first) {
    soff_node_t* best = nullptr;
    double best_len = -1, best_radius = -1;
    for (soff_node_t* n = first;;) {
        const soff_input_t* in = n->src;
        if (in && in->kind == ELEM_LINE) {
            const double len =
                std::hypot(in->line.end.x - in->line.start.x, in->line.end.y - in->line.start.y);
            if (len > best_len) {
                best_len = len;
                best = n;
            }
        } else if (in && in->kind == ELEM_ARC && best_len < 0 && in->arc.radius > best_radius) {
            best_radius = in->arc.radius;
            best = n;
        }
        n = n->ring_next;
        if (!n || n == first)
            break;
    }
    if (!best)
        return 0;
    pt_t mid{};
    if (elem_mid_point(best->elem.flags, best->elem.data, &mid) != 0)
        return 0;
    const soff_input_t* in = best->src;
    int32_t side = 0;
    if (in->kind == ELEM_ARC && in->arc.radius > ctx->distance + 1e-6) {
        arc_side(&in->arc, mid, &side);
        return side >= 0 ? 1 : -1;
    }
    const pt_t a = start_of(*in), b = end_of(*in);
    pt_side(mid, a, b, &side);
    return side == 0 ? -1 : 1; // on the carrier counts as left
}

// A ring arc longer than any sleeve element of its source (a half-circle cap, a side along the
// whole source arc) went the long way round: some crossings were met out of order.
bool soff_piece_too_long(const soff_t* ctx, const elem_t& e, const soff_input_t* src) {
    if (!e.data || elem_kind(e.flags) != ELEM_ARC || !src)
        return false;
    // measured by its angles, which the area and every later use go by
    const auto* piece = static_cast<const arc_t*>(e.data);
    double sweep = norm_angle(piece->dir * (piece->end_angle - piece->start_angle));
    if (sweep < 1e-12)
        sweep = 2 * kPi;
    const double len = sweep * piece->radius;
    double limit = kPi * ctx->distance;
    if (src->kind == ELEM_ARC) {
        const arc_t& a = src->arc;
        const double sweep = norm_angle(a.dir * (a.end_angle - a.start_angle));
        limit = std::max(limit, sweep * (a.radius + ctx->distance));
        // caps reach round to the inner cap crossing, less than a quarter turn past the
        // start's left normal
        if (a.radius <= ctx->distance + 1e-6)
            limit = std::max(limit, 1.5 * kPi * ctx->distance);
    }
    return len > limit + 1e-6;
}

// Every piece of a loop starts exactly where the one before ends (the loop's first where its
// last ends): the ring's cuts agree only within the crossing tolerance.
void close_joints(loop_t* loop) {
    for (seg_t* s = loop->head; s; s = s->next) {
        const seg_t* p = s->prev ? s->prev : loop->tail;
        if (!s->elem || !p || !p->elem || p == s)
            continue;
        pt_t want{};
        if (elem_end(p->elem->flags, p->elem->data, &want) != 0)
            continue;
        if (elem_kind(s->elem->flags) == ELEM_LINE) {
            static_cast<line_t*>(s->elem->data)->start = want;
        } else if (elem_kind(s->elem->flags) == ELEM_ARC) {
            auto* a = static_cast<arc_t*>(s->elem->data);
            if (same(a->start, want, 1e-10))
                continue;
            // not when the moved start would send a tiny arc the long way round
            arc_t moved = *a;
            remake_arc(&moved, want, a->end);
            if (std::fabs(norm_angle(moved.dir * (moved.end_angle - moved.start_angle)) -
                          norm_angle(a->dir * (a->end_angle - a->start_angle))) < kPi)
                *a = moved;
        }
    }
}

// Every live ring on the requested side becomes a loop turned like the chain.
int32_t soff_select_loops(soff_t* ctx, loops_t* out) {
    loop_t chain{};
    if (int32_t st = loop_init(&chain))
        return st;
    for (soff_input_t& in : ctx->inputs) {
        elem_t e = view(in);
        if (in.kind != ELEM_CIRCLE)
            (void)loop_add_seg(&chain, &e, nullptr); // out of memory is recorded
    }
    const int32_t orientation = loop_orient(&chain);
    (void)loop_clear(&chain);
    for (soff_node_t* n = ctx->ring.head; n; n = n->next)
        if (!soff_node_dead(n) && soff_piece_too_long(ctx, n->elem, n->src)) {
            gmrg_fail(ctx);
            soff_trace("a ring piece goes the long way round");
            return 0;
        }
    for (soff_node_t* n = ctx->ring.head; n; n = n->next) {
        if (soff_node_dead(n))
            continue;
        const int32_t side = soff_ring_side(ctx, n);
        loop_t* kept = nullptr;
        if (side != 0 && side == ctx->side && loops_add(out, &kept) == 0) {
            for (soff_node_t* r = n;;) {
                (void)loop_add_seg(kept, &r->elem, r->src ? r->src->src : nullptr);
                r = r->ring_next;
                if (!r || r == n)
                    break;
            }
            close_joints(kept);
            const seg_t* seg = kept->head;
            for (soff_node_t* r = n; seg; seg = seg->next) {
                if (seg->elem && soff_piece_too_long(ctx, *seg->elem, r->src)) {
                    gmrg_fail(ctx);
                    soff_trace("a joint sends a ring piece the long way round");
                    return 0;
                }
                r = r->ring_next;
                if (!r)
                    break;
            }
            if (loop_orient(kept) != orientation)
                (void)loop_reverse(kept);
        }
        for (soff_node_t* r = n; r && !soff_node_dead(r); r = r->ring_next)
            r->flags |= SOFF_NODE_DEAD;
    }
    return 0;
}

} // namespace

void soff_init(soff_t* ctx) {
    ctx->side = 1;
    ctx->distance = 0.02;
    ctx->tolerance = 0.0001;
    ctx->current = -1;
    ctx->status = 1;
    ctx->running = 1;
    ctx->inputs.clear();
    soff_list_init(&ctx->ring);
    (void)loops_init(&ctx->result);
}

void soff_term(soff_t* ctx) {
    soff_list_free(&ctx->ring);
    ctx->inputs.clear();
    (void)loops_clear(&ctx->result);
}

elem_t soff_input_elem(soff_input_t* in) {
    switch (in->kind) {
    case ELEM_LINE:
        return {ELEM_LINE, &in->line};
    case ELEM_ARC:
        return {ELEM_ARC, &in->arc};
    default:
        return {ELEM_CIRCLE, &in->circle};
    }
}

double soff_input_distance(const soff_input_t& in, pt_t p) {
    double d = 0;
    if (in.kind == ELEM_LINE)
        pt_seg_distance(p.x, p.y, in.line.start.x, in.line.start.y, in.line.end.x, in.line.end.y,
                        &d);
    else if (in.kind == ELEM_ARC)
        arc_point_distance(p, in.arc, &d);
    else
        d = std::fabs(std::hypot(p.x - in.circle.centre.x, p.y - in.circle.centre.y) -
                      in.circle.radius);
    return d;
}

box_t soff_input_extent(const soff_input_t& in) {
    if (in.kind == ELEM_LINE)
        return {std::min(in.line.start.x, in.line.end.x), std::min(in.line.start.y, in.line.end.y),
                std::max(in.line.start.x, in.line.end.x), std::max(in.line.start.y, in.line.end.y)};
    const pt_t c = in.kind == ELEM_ARC ? in.arc.centre : in.circle.centre;
    const double r = in.kind == ELEM_ARC ? in.arc.radius : in.circle.radius;
    return {c.x - r, c.y - r, c.x + r, c.y + r}; // an arc's full circle
}

bool soff_box_meets(const box_t& a, const box_t& b) {
    return a.xmin <= b.xmax + 1e-6 && b.xmin <= a.xmax + 1e-6 && a.ymin <= b.ymax + 1e-6 &&
           b.ymin <= a.ymax + 1e-6;
}

void soff_trace(const char* text) {
    std::printf("ku_soff: %s\n", text);
}

void soff_add_elem(soff_t* ctx, const elem_t* elem, void* src) {
    if (!ctx || !elem || !elem->data)
        return;
    const int32_t kind = elem_kind(elem->flags);
    if (kind == ELEM_PATH) {
        elem_t whole = *elem;
        for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
            soff_add_elem(ctx, part, src);
        return;
    }
    soff_input_t in{};
    in.src = src;
    if (kind == ELEM_LINE) {
        const auto* l = static_cast<const line_t*>(elem->data);
        in.kind = ELEM_LINE;
        in.line = {snap(l->start), snap(l->end)};
    } else if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(elem->data);
        in.kind = ELEM_ARC;
        in.arc = *a;
        in.arc.centre = snap(a->centre);
        remake_arc(&in.arc, snap(a->start), snap(a->end));
        const pt_t chord_mid{(in.arc.start.x + in.arc.end.x) / 2,
                             (in.arc.start.y + in.arc.end.y) / 2};
        const bool closed = same(in.arc.start, in.arc.end, 1e-6);
        const double bulge = std::hypot(in.arc.mid.x - chord_mid.x, in.arc.mid.y - chord_mid.y);
        if (ctx->tolerance >= 1e-6 && !closed &&
            (in.arc.radius < 1e-6 || bulge <= ctx->tolerance + 1e-6)) {
            in.kind = ELEM_LINE;
            in.line = {in.arc.start, in.arc.end};
        }
    } else if (kind == ELEM_CIRCLE) {
        in.kind = ELEM_CIRCLE;
        in.circle = *static_cast<const circle_t*>(elem->data);
    } else {
        return;
    }
    if (in.kind == ELEM_LINE && same(in.line.start, in.line.end, 1e-6))
        return;
    ctx->inputs.push_back(in);
}

int32_t soff_run(soff_t* ctx, loops_t* out) {
    if (!out)
        out = &ctx->result;
    exact_joints(ctx->inputs);
    const size_t n = ctx->inputs.size();
    if (n == 0)
        return 0;
    const soff_input_t& first = ctx->inputs.front();
    if (n == 1 && (first.kind == ELEM_CIRCLE ||
                   (first.kind == ELEM_ARC && same(first.arc.start, first.arc.end, 1e-6)))) {
        soff_circle_result(ctx, out);
        return 0;
    }
    for (size_t i = 0; i < n; ++i) {
        soff_input_t& a = ctx->inputs[i];
        soff_input_t& b = ctx->inputs[(i + 1) % n];
        if (a.kind != ELEM_CIRCLE && b.kind != ELEM_CIRCLE)
            soff_join(a, b, ctx->distance);
    }
    for (size_t i = 0; i < n; ++i) {
        sleeve_t sleeve;
        (void)soff_elem_sleeve(&sleeve, ctx->inputs[i], ctx->inputs[(i + 1) % n], ctx->distance);
        if (sleeve.count > 0)
            (void)gmrg_merge_sleeve(ctx, sleeve.count, sleeve.elems, &ctx->inputs[i]);
        if (gmrg_stopped(ctx))
            break;
        ctx->current = static_cast<int32_t>(i);
    }
    if (!ctx->running && ctx->status) {
        soff_trace("stopped");
        return -3;
    }
    if (ctx->status == 0) {
        soff_trace("the sleeves could not be united");
        return SOFF_MERGE_FAILED;
    }
    if (ctx->ring.count > 0 && !gmrg_ring_alive(ctx)) {
        // A merge that cut away the whole boundary went wrong: nothing is a result.
        gmrg_fail(ctx);
        soff_trace("the union lost its boundary");
        return SOFF_MERGE_FAILED;
    }
    soff_band_filter(ctx);
    const int32_t st = soff_select_loops(ctx, out);
    if (ctx->status == 0) {
        (void)loops_clear(out); // no part of a failed union is handed out
        return SOFF_MERGE_FAILED;
    }
    return st;
}

int32_t soff_offset(const loop_t* loop, double distance, int32_t side, double tolerance,
                    loops_t* out) {
    if (!loop || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out);
    soff_t ctx;
    soff_init(&ctx);
    ctx.side = side;
    ctx.distance = distance;
    ctx.tolerance = tolerance * 0.25;
    for (const seg_t* s = loop->head; s; s = s->next)
        soff_add_elem(&ctx, s->elem, s->user);
    const int32_t st = soff_run(&ctx, out);
    soff_term(&ctx);
    return st;
}

int32_t soff_offset_or_fallback(const loop_t* loop, double distance, int32_t side, double tolerance,
                                loops_t* out) {
    if (!loop || !out)
        return err_raise(ST_BAD_ARG);
    const int32_t st = soff_offset(loop, distance, side, tolerance, out);
    if (st == 0 && out->count == 1 && out->head && !loop_is_open(out->head))
        return 0;
    (void)loops_clear(out);
    if (st == -3)
        return -3;
    const int32_t raster = roff_loop(loop, ROFF_ROUND, distance, distance, side, tolerance, out);
    // turned like the chain, as the loops of the union are
    loop_t chain{};
    int32_t orientation = 0;
    if (loop_init(&chain) == 0 && loop_copy(loop, &chain) == 0)
        orientation = loop_orient(&chain);
    (void)loop_clear(&chain);
    for (loop_t* r = out->head; r && orientation; r = r->next)
        if (loop_orient(r) == -orientation)
            (void)loop_reverse(r);
    return raster;
}

int32_t soff_loop_offset(const voff_param_t* params, const loop_t* chain, loop_t* out) {
    if (!params || !chain || !out)
        return err_raise(ST_BAD_ARG);
    loops_t result{};
    (void)loops_init(&result); // a local list is never null
    // A cancel leaves the result empty; the caller sees it through the progress state.
    (void)soff_offset_or_fallback(chain, params->distance, params->side, 0.0001, &result);
    for (const loop_t* l = result.head; l; l = l->next)
        for (const seg_t* s = l->head; s; s = s->next)
            if (s->elem)
                (void)loop_add_seg(out, s->elem, nullptr); // out of memory is recorded
    (void)loops_clear(&result);                            // a local list is never null
    return 0;
}
