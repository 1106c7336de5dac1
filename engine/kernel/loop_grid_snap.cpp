/*
 * Moves the ends of a loop's segments onto a grid and removes the lines that shrink to nothing.
 * Each segment's end is handled together with the next one's start, so that near joints become one
 * shared point. Small arcs whose ends fall together are first turned into lines, which the closing
 * sweep then drops.
 */
#include "engine/kernel/loop_grid_snap.h"

#include "engine/element/angles.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"

#include <cmath>

namespace {

const arc_t* arc_of(const seg_t* s) {
    if (s == nullptr || s->elem == nullptr || elem_kind(s->elem->flags) != ELEM_ARC)
        return nullptr;
    return static_cast<const arc_t*>(s->elem->data);
}

} // namespace

void pt_snap_grid(pt_t* p, double grid) {
    // Rounding to whole millionths first keeps tiny errors from dropping a point one grid line:
    // with grid 0.25, 0.7499999999 becomes 750000 and stays at 0.75, while 0.37 goes to 0.25 and
    // -0.37 to -0.25.
    const double x = round_half_away(p->x * 1e6);
    const double y = round_half_away(p->y * 1e6);
    const double g = round_half_away(grid * 1e6);
    if (g < 2.0) {
        *p = {x / 1e6, y / 1e6};
        return;
    }
    // Truncation toward zero onto the grid line nearer to zero.
    *p = {g * std::trunc(x / g) / 1e6, g * std::trunc(y / g) / 1e6};
}

void seg_end_refs(seg_t* s, pt_t** start, pt_t** end) {
    *start = nullptr;
    *end = nullptr;
    if (s == nullptr || s->elem == nullptr)
        return;
    *start = elem_start_ref(s->elem);
    *end = elem_end_ref(s->elem);
}

void seg_start_ref(seg_t* s, pt_t** out) {
    pt_t* end = nullptr;
    seg_end_refs(s, out, &end);
}

void seg_end_ref(seg_t* s, pt_t** out) {
    pt_t* start = nullptr;
    seg_end_refs(s, &start, out);
}

void seg_sweep_pct(const seg_t* s, double* out) {
    *out = 0.0;
    if (const arc_t* a = arc_of(s)) {
        double sweep = 0.0;
        arc_sweep(a, &sweep);
        *out = sweep / K_2PI * 100.0;
    }
}

void seg_to_chord(seg_t* s, const arc_t* arc) {
    // Everything needed is copied before seg_clear, because `arc` may point into the very element
    // being cleared.
    void* user = s->user;
    const pt_t start = arc->start;
    const pt_t end = arc->end;
    seg_clear(s);
    // Out of memory is recorded as the last status.
    (void)seg_set(s, elem_tmp_line_pts(start, end), user);
}

void seg_arc_collapse(seg_t* s, double pct) {
    const arc_t* a = arc_of(s);
    // Coincident ends could mean a full circle or an arc shrunk to a point; the share of a turn
    // passed in decides, and below half it is a point.
    if (a != nullptr && pt_match(a->start, a->end) && pct < 50.0)
        seg_to_chord(s, a);
}

void seg_join_snap(seg_t* s, seg_t* next, double grid) {
    pt_t* e = nullptr;
    pt_t* st = nullptr;
    seg_end_ref(s, &e);
    seg_start_ref(next, &st);
    if (e == nullptr || st == nullptr)
        return;
    double p1 = 0.0, p2 = 0.0;
    // Sweeps are taken before the ends move, since afterwards a collapsed arc no longer shows its
    // former size.
    seg_sweep_pct(s, &p1);
    seg_sweep_pct(next, &p2);
    if (std::fabs(e->x - st->x) <= grid && std::fabs(e->y - st->y) <= grid) {
        pt_t joint = {halfway(e->x, st->x), halfway(e->y, st->y)};
        pt_snap_grid(&joint, grid);
        *e = joint;
        *st = joint;
    } else {
        pt_snap_grid(e, grid);
        pt_snap_grid(st, grid);
    }
    seg_arc_collapse(s, p1);
    seg_arc_collapse(next, p2);
}

int seg_is_null_line(const seg_t* s) {
    if (s == nullptr || s->elem == nullptr || elem_kind(s->elem->flags) != ELEM_LINE)
        return 0;
    const line_t* l = static_cast<const line_t*>(s->elem->data);
    return pt_match(l->start, l->end, 1e-10) ? 1 : 0;
}

void loop_drop_null_lines(loop_t* loop) {
    for (seg_t* s = loop->head; s != nullptr;) {
        // Read before the removal, after which s must not be used.
        seg_t* next = s->next;
        if (seg_is_null_line(s))
            (void)loop_remove_seg(loop, s); // s is a segment of the loop
        s = next;
    }
}

void loop_snap_grid(loop_t* loop, double grid) {
    if (loop == nullptr)
        return;
    for (seg_t* s = loop->head; s != nullptr; s = s->next)
        seg_join_snap(s, s->next != nullptr ? s->next : loop->head, grid);
    loop_drop_null_lines(loop);
}
