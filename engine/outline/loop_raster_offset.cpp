#include "engine/outline/loop_raster_offset.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/point_in_loop.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/run_tracer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t LOOP_DROPPED = 0x40000000;

struct roff_t {
    int32_t mode;
    int32_t side;
    double dx, dy, cell;
    int32_t running = 1;
};

bool stopped(roff_t* r) {
    if (r->running && sig_is_cancel())
        r->running = 0;
    return !r->running;
}

// The loop as one circle: its centre and radius when it is a single circle or closed arc.
bool single_circle(const loop_t* loop) {
    if (loop->count != 1 || !loop->head->elem)
        return false;
    const elem_t* e = loop->head->elem;
    if (elem_kind(e->flags) == ELEM_CIRCLE)
        return true;
    if (elem_kind(e->flags) != ELEM_ARC)
        return false;
    const auto* a = static_cast<const arc_t*>(e->data);
    return std::fabs(a->start.x - a->end.x) < 1e-6 && std::fabs(a->start.y - a->end.y) < 1e-6;
}

void add_circle(loops_t* out, pt_t centre, double r, int32_t dir_code) {
    loop_t* loop = nullptr;
    if (loops_add(out, &loop) != 0 || !loop)
        return;
    circle_t c{dir_code, centre, r};
    elem_t e{ELEM_CIRCLE, &c};
    (void)loop_add_seg(loop, &e, nullptr); // out of memory is recorded as the last status
    loop_orient(loop);
}

// One closed path of the loop's elements, in counter-clockwise order when ccw.
int32_t fill_loop(rpaint_t* ctx, loop_t* loop, int32_t orientation, bool ccw, int32_t mode) {
    bool flip = (orientation == 1) != ccw;
    if (flip)
        (void)loop_reverse(loop); // loop is never null here
    const int32_t status = rast_paint_loop(ctx, loop, mode ? 0 : 1);
    if (flip)
        (void)loop_reverse(loop); // loop is never null here
    return status;
}

int32_t stroke_rect(roff_t* r, rpaint_t* ctx, const loop_t* loop) {
    for (const seg_t* s = loop->head; s && !stopped(r); s = s->next) {
        if (!s->elem)
            continue;
        pt_t a{}, b{};
        if (elem_kind(s->elem->flags) == ELEM_LINE &&
            elem_ends(s->elem->flags, s->elem->data, &a, &b) == 0 &&
            ((r->dx < 1e-6 && std::fabs(a.x - b.x) < 1e-6) ||
             (r->dy < 1e-6 && std::fabs(a.y - b.y) < 1e-6)))
            continue; // a line the pen cannot widen
        if (const int32_t status = rpaint_elem_pen(ctx, s->elem, r->dx, r->dy, 0))
            return status;
    }
    return 0;
}

int32_t paint_pass(roff_t* r, rpaint_t* ctx, loop_t* loop, int32_t orientation, const box_t& box) {
    if (r->mode == ROFF_ROUND) {
        apt_t pen{};
        apt_grow(nullptr, r->dx, &pen);
        for (const seg_t* s = loop->head; s && !stopped(r); s = s->next)
            if (s->elem)
                if (const int32_t status = rpaint_elem_apt(ctx, s->elem, &pen, 0))
                    return status;
        return 0;
    }
    if (orientation != r->side) {
        if (const int32_t status = stroke_rect(r, ctx, loop))
            return status;
        return fill_loop(ctx, loop, orientation, true, 1);
    }
    // The side away from the result is the outside: fill the grown box, clear the inside.
    double g = 2 * r->cell;
    line_t sides[4] = {{{box.xmin - g, box.ymin - g}, {box.xmax + g, box.ymin - g}},
                       {{box.xmax + g, box.ymin - g}, {box.xmax + g, box.ymax + g}},
                       {{box.xmax + g, box.ymax + g}, {box.xmin - g, box.ymax + g}},
                       {{box.xmin - g, box.ymax + g}, {box.xmin - g, box.ymin - g}}};
    if (const int32_t status = rpath_begin(ctx, 1))
        return status;
    int32_t status = 0;
    for (line_t& l : sides) {
        elem_t e{ELEM_LINE, &l};
        if (status == 0)
            status = rast_path_elem(ctx, &e);
    }
    if (const int32_t end = rpath_end_after(ctx, status))
        return end;
    if (const int32_t st = fill_loop(ctx, loop, orientation, false, 0))
        return st;
    return stroke_rect(r, ctx, loop);
}

bool is_tiny(const loop_t* loop) {
    if (!loop->head || (loop->flags & LOOP_DROPPED))
        return true;
    if (loop->count > 2 || !loop->head->elem)
        return false;
    const elem_t* e = loop->head->elem;
    if (elem_kind(e->flags) == ELEM_POINT)
        return true;
    pt_t a{}, b{};
    return elem_kind(e->flags) == ELEM_LINE && elem_ends(e->flags, e->data, &a, &b) == 0 &&
           std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

pt_t first_point(const loop_t* loop) {
    pt_t a{}, b{};
    (void)elem_ends(loop->head->elem->flags, loop->head->elem->data, &a,
                    &b); // an unknown kind gives (0, 0)
    return a;
}

// Marks the traced loops on the wrong side of the source dropped.
void select(const roff_t* r, loop_t* source, int32_t o, loops_t* traced) {
    int32_t expected = r->side == 1 ? (o == -1 ? 1 : -1) : (o == 0 ? 1 : o);
    int32_t same = 0, other = 0;
    loop_t* other_loop = nullptr;
    for (loop_t* l = traced->head; l; l = l->next) {
        if (is_tiny(l))
            continue;
        if (loop_orientation(l) == expected) {
            ++same;
        } else {
            ++other;
            other_loop = l;
        }
    }
    if (same <= 1 && other <= 1) {
        if (other_loop)
            other_loop->flags |= LOOP_DROPPED;
        return;
    }
    if (o == -1)
        (void)loop_reverse(source); // source is never null here
    for (loop_t* l = traced->head; l; l = l->next) {
        if (is_tiny(l))
            continue;
        int32_t position = 0;
        loop_point_inside(source, first_point(l), &position);
        bool drop = o == 1 ? (r->side == 1 ? position == 2 : position == 1)
                           : (r->side == 1 ? position == 1 : position == 2);
        if (drop)
            l->flags |= LOOP_DROPPED;
    }
    if (o == -1)
        (void)loop_reverse(source); // source is never null here
}

} // namespace

int32_t roff_loop(const loop_t* loop, int32_t mode, double dx, double dy, int32_t side, double cell,
                  loops_t* out) {
    if (!loop || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out); // out is checked above
    if (cell < 1e-6 || !loop->head)
        return cell < 1e-6 ? err_raise(ST_RANGE) : 0;
    roff_t r{mode, side, dx, dy, cell};
    loop_t source{};
    (void)loop_init(&source);       // a local loop is never null
    (void)loop_copy(loop, &source); // out of memory is recorded as the last status
    int32_t o = loop_classify(&source);
    if (mode == ROFF_ROUND && single_circle(&source)) {
        box_t b{};
        (void)loop_box(&source, &b); // a local loop is never null
        pt_t centre{(b.xmin + b.xmax) / 2, (b.ymin + b.ymax) / 2};
        double radius = (b.xmax - b.xmin) / 2;
        if (o == 1)
            add_circle(out, centre, side == 1 ? radius - dx : radius + dx, 1);
        else
            add_circle(out, centre, side == 1 ? radius + dx : radius - dx, 2);
        (void)loop_clear(&source); // a local loop is never null
        return 0;
    }
    box_t box{};
    (void)loop_box(&source, &box); // a local loop is never null
    double gx = 2 * cell + dx, gy = 2 * cell + (mode == ROFF_RECT ? dy : dx);
    box_t grown{box.xmin - gx, box.ymin - gy, box.xmax + gx, box.ymax + gy};
    rast_t grid{};
    rpaint_t ctx{};
    (void)rast_init(&grid); // a local grid is never null
    rast_clear_rule_off(&grid);
    (void)rpaint_init(&ctx); // a local context is never null
    int32_t result = rast_setup(&grid, std::min(100 / cell, 100000.0), 1 / cell, 1, &grown);
    if (result == 0) {
        rctx_attach(&ctx, &grid);
        rast_select_polarity(&grid, 0, SPAN_DARK);
        result = paint_pass(&r, &ctx, &source, o, box);
        if (result == 0)
            result = rctx_begin_tagging(&ctx);
        if (result == 0)
            result = paint_pass(&r, &ctx, &source, o, box);
        if (result == 0 && !r.running)
            result = -3;
        if (result == 0) {
            loops_t traced{};
            (void)loops_init(&traced); // a local list is never null
            rtov_ctx_t tracer;
            (void)rtov_ctx_init(&tracer); // a local tracer is never null
            result = rtov_trace(&tracer, &grid, &traced, 0);
            (void)rtov_ctx_term(&tracer); // a local tracer is never null
            if (result == 0) {
                select(&r, &source, o, &traced);
                for (loop_t* l = traced.head; l; l = l->next) {
                    if (is_tiny(l))
                        continue;
                    loop_t* kept = nullptr;
                    if (loops_add(out, &kept) == 0 && kept)
                        (void)loop_copy(l, kept); // out of memory is recorded as the last status
                }
            }
            (void)loops_clear(&traced); // a local list is never null
        }
    }
    (void)rpaint_term(&ctx); // a local context is never null
    rast_term(&grid);
    (void)loop_clear(&source); // a local loop is never null
    if (result != 0)
        (void)loops_clear(out); // out is checked above
    return result;
}

int32_t roff_loop_rect(const loop_t* loop, double dx, double dy, int32_t side, double cell,
                       loops_t* out) {
    return roff_loop(loop, ROFF_RECT, dx, dy, side, cell, out);
}
