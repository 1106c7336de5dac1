// Strokes of the graph merge and their window-scan fast path.

#include "engine/merge/mrg2_strokes.h"

#include "engine/base/number_text.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/merge/mrg2_impl.h"
#include "engine/merge/window_scan.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <new>

namespace {

// Only the first aperture size counts as the width, so whatever else the aperture holds plays no
// part in the width tests or in the window of the scan.
double stroke_width(const apt_t& apt) {
    return apt.size[0];
}

// The element's box grown by half the stroke's width.
box_t stroke_box(const mrg2_stroke_t& s) {
    box_t b{};
    (void)elem_box(s.elem.flags, s.elem.data, &b);
    double h = stroke_width(s.apt) / 2;
    return box_t{b.xmin - h, b.ymin - h, b.xmax + h, b.ymax + h};
}

// `first` makes the box replace `into` instead of widening it. Without it a zeroed start box would
// pull the origin in: uniting {0,0,0,0} with a box from 5 to 6 would give 0 to 6.
void unite(box_t* into, const box_t& b, bool first) {
    if (first) {
        *into = b;
        return;
    }
    into->xmin = std::fmin(into->xmin, b.xmin);
    into->ymin = std::fmin(into->ymin, b.ymin);
    into->xmax = std::fmax(into->xmax, b.xmax);
    into->ymax = std::fmax(into->ymax, b.ymax);
}

double box_area(const box_t& b) {
    return (b.xmax - b.xmin) * (b.ymax - b.ymin);
}

} // namespace

// Sets `use` to the element a caller should take in place of `e`. It shares the data of `e`, or
// points at `chord` for an arc of tiny radius, so both must outlive `use`. On false `use` still
// holds a copy of `e`, which the caller must pass over.
bool mrg2_elem_usable(const elem_t* e, line_t* chord, elem_t* use) {
    *use = *e;
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        return std::fabs(l->start.x - l->end.x) > 1e-10 || std::fabs(l->start.y - l->end.y) > 1e-10;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        // Below this radius the arc is replaced by the line between its ends.
        if (a->radius >= 1e-6)
            return true;
        *chord = line_t{a->start, a->end};
        *use = elem_t{ELEM_LINE, chord};
        return true;
    }
    case ELEM_CIRCLE:
        return static_cast<const circle_t*>(e->data)->radius >= 1e-6;
    default:
        return false;
    }
}

int32_t mrg2_add_elem_stroke(mrg2_t* ctx, const elem_t* e, const apt_t* apt, int32_t tag) {
    if (!ctx || !ctx->impl || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    // Without an aperture there is no width to draw, so the element itself goes to the merge.
    if (!apt)
        return mrg2_add_elem(ctx, e, tag);
    // A stroke this thin adds nothing and counts as success.
    if (stroke_width(*apt) < 1e-6)
        return ST_OK;
    mrg2_stroke_t s{};
    if (elem_copy(e->flags, e->data, &s.elem) != 0)
        return err_raise(ST_NO_MEMORY);
    s.apt = *apt;
    // The names are dropped because the struct copy would otherwise keep pointers to text this
    // stroke does not own.
    s.apt.name = nullptr;
    s.apt.shape_name = nullptr;
    s.tag = tag;
    try {
        ctx->impl->strokes.items.push_back(s);
    } catch (const std::bad_alloc&) {
        // The list frees the element data of its items only, so a copy that never got in has to be
        // freed here.
        elem_free_data(s.elem.flags, s.elem.data);
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

// Returns 1 with the strokes left in place for mrg2_wscan_strokes, or 0 once they have been turned
// into outlines and the list emptied.
int32_t mrg2_try_scan(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    // The scan paints nothing but strokes, so a single plain source already rules it out.
    int32_t answer = m->srcs.empty() ? 1 : 0;
    box_t all{};
    bool first = true;
    for (const mrg2_stroke_t& s : m->strokes.items) {
        if (stroke_width(s.apt) <= 0.020001)
            answer = 0;
        box_t b{};
        (void)elem_box(s.elem.flags, s.elem.data, &b);
        unite(&all, b, first);
        first = false;
    }
    // The limits apply to the boxes of the bare elements, not grown by the width. A span of
    // exactly 100 still passes.
    if (answer == 1 && (all.xmax - all.xmin > 100 || all.ymax - all.ymin > 100 ||
                        all.xmin < -1000 || all.ymin < -1000 || all.xmax > 1000 ||
                        all.ymax > 1000))
        answer = 0;
    if (answer == 1)
        return 1;
    // Not for the window scan: each stroke becomes its outline among the sources.
    for (mrg2_stroke_t& s : m->strokes.items) {
        int32_t n = 0;
        elem_t* parts = nullptr;
        if (geo_apt_outline(&s.elem, &s.apt, &n, &parts) != 0)
            continue;
        std::vector<elem_t> copies;
        for (int32_t i = 0; i < n && i < 64; ++i) {
            elem_t c{};
            if (elem_copy(parts[i].flags, parts[i].data, &c) == 0)
                copies.push_back(c);
        }
        for (elem_t& c : copies) {
            (void)mrg2_add_elem(ctx, &c, s.tag);
            elem_free_data(c.flags, c.data);
        }
    }
    m->strokes.clear();
    return 0;
}

// Paints all strokes into one window, traces the result and adds a single closed loop to `out`.
int32_t mrg2_wscan_strokes(mrg2_t* ctx, loops_t* out) {
    if (!ctx || !ctx->impl || !out)
        return err_raise(ST_BAD_ARG);
    mrg2_impl_t* m = ctx->impl;
    box_t window{};
    bool first = true;
    for (const mrg2_stroke_t& s : m->strokes.items) {
        // The window takes the grown boxes: a line from (0,0) to (10,0) of width 2 needs -1 to 11
        // by -1 to 1.
        unite(&window, stroke_box(s), first);
        first = false;
    }
    wscan_t* w = nullptr;
    if (int32_t st = wscan_new(&w); st != 0)
        return st;
    w->params.progress = 0;
    wscan_set_window(w, &window);
    wscan_band(w, 1);
    for (const mrg2_stroke_t& s : m->strokes.items)
        (void)wscan_paint_outline(w, 1, &s.elem, &s.apt);
    wscan_flush(w);
    // From here a failure skips the remaining painting and the trace, but the calls that switch
    // the tags off and release the scan and the traced loops still run.
    int32_t st = wscan_tags_on(w);
    for (const mrg2_stroke_t& s : m->strokes.items)
        if (st == 0)
            (void)wscan_paint_outline(w, 1, &s.elem, &s.apt);
    wscan_tags_off(w);
    loops_t traced;
    (void)loops_init(&traced);
    if (st == 0)
        st = wscan_trace(w, &traced);
    wscan_free(w);
    // The loop with the largest box (a later one only when strictly larger): the outer outline.
    loop_t* best = nullptr;
    double best_area = 0;
    for (loop_t* l = traced.head; l; l = l->next) {
        if (l->count == 0)
            continue;
        box_t b{};
        bool f = true;
        for (seg_t* s = l->head; s; s = s->next) {
            box_t eb{};
            (void)elem_box(s->elem->flags, s->elem->data, &eb);
            unite(&b, eb, f);
            f = false;
        }
        // Testing `best` first lets a loop whose box has no area be chosen when there is no other.
        if (!best || box_area(b) > best_area) {
            best = l;
            best_area = box_area(b);
        }
    }
    if (st == 0 && best) {
        loop_t* kept = nullptr;
        st = loops_add(out, &kept);
        for (seg_t* s = best->head; st == 0 && s; s = s->next) {
            // `chord` backs `use` when a tiny arc is swapped for a line, so it lives in the same
            // pass as the add.
            line_t chord{};
            elem_t use{};
            if (mrg2_elem_usable(s->elem, &chord, &use))
                st = loop_add_seg(kept, &use, nullptr);
        }
        if (kept)
            kept->flags |= LOOP_CLOSED;
    }
    (void)loops_clear(&traced);
    return st;
}

namespace {

// Distance from a point to the segment, not to its carrier: `u` is clamped to the ends. For
// (0,0)-(10,0) and the point (12,0), u = 1.2 becomes 1 and the distance is 2. A segment of no
// length is measured from its start.
double seg_dist(pt_t p, const line_t& s) {
    double dx = s.end.x - s.start.x, dy = s.end.y - s.start.y;
    double len2 = dx * dx + dy * dy;
    double u = len2 > 0 ? ((p.x - s.start.x) * dx + (p.y - s.start.y) * dy) / len2 : 0;
    u = u < 0 ? 0 : (u > 1 ? 1 : u);
    return std::hypot(p.x - (s.start.x + u * dx), p.y - (s.start.y + u * dy));
}

// Keeps at most two points. True means the point was new, even when there was no room left to
// store it.
bool add_unique(pt_t p, pt_t out[2], int32_t* n) {
    for (int32_t i = 0; i < *n; ++i)
        if (std::fabs(out[i].x - p.x) < 1e-10 && std::fabs(out[i].y - p.y) < 1e-10)
            return false;
    if (*n < 2)
        out[(*n)++] = p;
    return true;
}

} // namespace

// Returns how many common points were written to `out`, 0 to 2. Ends lying on the other segment
// are looked for first, which also covers overlaps: (0,0)-(10,0) and (4,0)-(15,0) give (4,0) and
// (10,0).
int32_t mrg2_seg_points(const line_t& s, const line_t& t, pt_t out[2]) {
    int32_t n = 0;
    for (pt_t p : {t.start, t.end})
        if (seg_dist(p, s) < 1e-10)
            add_unique(p, out, &n);
    for (pt_t p : {s.start, s.end})
        if (seg_dist(p, t) < 1e-10)
            add_unique(p, out, &n);
    // A touching end is reported with its own coordinates, not with a computed crossing that could
    // differ by rounding.
    if (n > 0)
        return n;
    double rx = s.end.x - s.start.x, ry = s.end.y - s.start.y;
    double qx = t.end.x - t.start.x, qy = t.end.y - t.start.y;
    double den = rx * qy - ry * qx;
    // Parallel segments have no single crossing, and the division below needs a determinant that
    // is not zero.
    if (std::fabs(den) < 1e-20)
        return 0;
    double wx = t.start.x - s.start.x, wy = t.start.y - s.start.y;
    // Solves s.start + u*r = t.start + v*q by cross products. For (0,0)-(4,4) and (0,4)-(4,0), den
    // = -32 and u = v = -16 / -32 = 0.5, so the point is (2,2).
    double u = (wx * qy - wy * qx) / den;
    double v = (wx * ry - wy * rx) / den;
    if (u < 0 || u > 1 || v < 0 || v > 1)
        return 0;
    out[0] = pt_t{s.start.x + u * rx, s.start.y + u * ry};
    return 1;
}

void mrg2_cross_dump(const line_t& s, const line_t& t) {
    pt_t pts[2];
    int32_t n = mrg2_seg_points(s, t, pts);
    if (n == 0) {
        std::printf(" cross point is none.\n");
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        // The first text is copied before txt_real is called again, so it does not depend on the
        // second call.
        std::string x = txt_real(pts[i].x);
        std::printf(" t[%d] =   %s,  %s\n", i, x.c_str(), txt_real(pts[i].y));
    }
}

void mrg2_break(int32_t* flag) {
    std::printf("mrg2 set break point here\n");
    if (flag)
        *flag = 0;
}
