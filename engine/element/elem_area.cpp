/*
 * Measures enclosed areas by running a shoelace sum along chains of elements. An accumulator is
 * initialised, given its tolerance, fed the elements in chain order and then read; each element
 * reaches its own adding function through the kind table, and curves are broken into chords on the
 * way. The sum uses just the first start point and then the end points, and it adds no closing
 * edge, so a chain has to end where it began. Single elements with a direct formula skip the
 * accumulator, and loop lists combine the loops' unsigned areas with the direction loop_classify
 * reports.
 */
#include "engine/element/elem_area.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/block_alloc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// After the first step s is ignored: the sum goes on from the previous end, so a gap between two
// elements counts as a straight edge.
void add_step(area_acc_t* acc, pt_t s, pt_t e) {
    if (acc->count <= 0) {
        acc->prev_x = s.x;
        acc->y0 = s.y;
        acc->prev_dy = 0;
        acc->area2 = 0;
    }
    const double dy = e.y - acc->y0;
    // Each edge adds its x difference times the sum of its end heights above y0. For the unit
    // square from (0,0) through (1,0), (1,1) and (0,1), the steps add 0, 0, 2 and 0, so area2 is 2
    // and the area 1.
    acc->area2 += (acc->prev_x - e.x) * (dy + acc->prev_dy);
    acc->prev_x = e.x;
    acc->prev_dy = dy;
    ++acc->count;
}

// The arc as chords within the accumulator's tolerance; short point lists stay on the stack.
void add_arc_chords(area_acc_t* acc, const arc_t& arc) {
    double step = 0;
    (void)arc_chord_step(&arc, acc->tol,
                         &step); // step is a local; an arc without radius gives step 0
    // This is the number of chords in a whole turn, however short the arc is, so the buffer chosen
    // from it has room for any sweep; the 8 extra places are a margin for the end points and
    // rounding.
    const int32_t n = step > 0 ? ipt_round(K_2PI / step) : 0;
    pt_t local[512];
    pt_t* pts = local;
    if (n + 8 > 512) {
        pts = block_realloc<pt_t>(nullptr, int64_t{n} + 8);
        if (!pts) { // the arc contributes nothing
            err_set(ST_NO_MEMORY);
            return;
        }
    }
    int32_t count = 0;
    arc_to_points(arc, step, &count, pts);
    // Neighbouring points form the chords, so a list of fewer than two points adds nothing.
    for (int32_t i = 0; i + 1 < count; ++i)
        add_step(acc, pts[i], pts[i + 1]);
    if (pts != local)
        mem_release(pts);
}

int32_t loop_acc(const loop_t* loop, double tol, area_acc_t* acc) {
    (void)area_acc_init(acc); // cannot fail: the accumulator is set
    // The tolerance is set after the initialisation, which would otherwise put its default of
    // 0.001 back.
    acc->tol = tol;
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            (void)area_acc_add(acc, s->elem); // cannot fail: the accumulator is set
    return ST_OK;
}

// Calls take with each loop's direction and its unsigned area, and adds up what take returns. The
// sign has to come from the direction, as loop_area drops it.
template <typename Take> void loops_sum(loops_t* list, double tol, double* out, Take take) {
    *out = 0;
    if (!list)
        return;
    for (loop_t* l = list->head; l; l = l->next) {
        const int32_t o = loop_classify(l);
        double a = 0;
        (void)loop_area(l, tol, &a); // cannot fail: the loop is set
        *out += take(o, a);
    }
}

} // namespace

int32_t area_acc_init(area_acc_t* acc) {
    if (!acc)
        return kern_err_raise(ST_BAD_ARG);
    *acc = area_acc_t{};
    acc->tol = 0.001;
    return ST_OK;
}

namespace kind_area {

void add_line(area_acc_t* acc, const void* data) {
    auto* l = static_cast<const line_t*>(data);
    add_step(acc, l->start, l->end);
}

// An arc without radius counts as its chord.
void add_arc(area_acc_t* acc, const void* data) {
    auto* a = static_cast<const arc_t*>(data);
    if (a->radius >= 1e-6)
        add_arc_chords(acc, *a);
    else
        add_step(acc, a->start, a->end);
}

// The circle as two counter-clockwise halves from its rightmost point.
void add_circle(area_acc_t* acc, const void* data) {
    auto* c = static_cast<const circle_t*>(data);
    const double cx = c->centre.x, cy = c->centre.y, r = c->radius;
    // The first half ends at (cx - r, cy), where the second begins, and the second returns to the
    // rightmost point, so the two form one closed chain.
    const arc_t upper{{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, c->centre, r, 1, 0, K_PI};
    const arc_t lower{{cx - r, cy}, {cx, cy - r}, {cx + r, cy}, c->centre, r, 1, K_PI, K_2PI};
    add_arc_chords(acc, upper);
    add_arc_chords(acc, lower);
}

void add_path(area_acc_t* acc, const void* data) {
    // The part walk takes an element, so the bare path data is wrapped in one; the same wrapper
    // must serve the first and the later calls.
    elem_t path{ELEM_PATH, const_cast<void*>(data)};
    for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path))
        (void)area_acc_add(acc, part); // cannot fail: the accumulator is set
}

} // namespace kind_area

int32_t area_acc_add(area_acc_t* acc, const elem_t* e) {
    if (!acc || !e)
        return kern_err_raise(ST_BAD_ARG);
    // A kind without an adding function contributes nothing and is not an error.
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    if (ops && ops->area_add)
        ops->area_add(acc, e->data);
    return ST_OK;
}

// The direction is lost here; loop_orient_by_area reads area2 itself for that reason. A null
// accumulator gives 0.
int32_t area_acc_result(const area_acc_t* acc, double* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = acc ? std::fabs(acc->area2) / 2 : 0;
    return ST_OK;
}

// The accumulator owns no memory, so ending it just checks the pointer.
int32_t area_acc_term(area_acc_t* acc) {
    return acc ? ST_OK : kern_err_raise(ST_BAD_ARG);
}

int32_t parray_area(int32_t n, const pt_t* pts, double* out) {
    if (!pts || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    if (n > 2 && pt_match(pts[n - 1], pts[0]))
        --n;
    if (n <= 2)
        return ST_OK;
    // Heights are taken from the last vertex, and the walk starts with the edge from it to the
    // first vertex, so the closing edge is included here. For (0,0), (4,0), (0,3) the reference is
    // 3, the edges add 0, 24 and -12, and the area is 6.
    const double y_ref = pts[n - 1].y;
    double g = 0;
    pt_t prev = pts[n - 1];
    for (int32_t i = 0; i < n; ++i) {
        g += (prev.x - pts[i].x) * ((pts[i].y - y_ref) + (prev.y - y_ref));
        prev = pts[i];
    }
    *out = std::fabs(g) / 2;
    return ST_OK;
}

namespace kind_area {

// A closed arc encloses its circle.
void arc(const void* data, double, double* out) {
    auto* a = static_cast<const arc_t*>(data);
    // An open arc leaves the output alone, which elem_area has already set to 0.
    if (pt_match(a->start, a->end))
        *out = K_PI * a->radius * a->radius;
}

void circle(const void* data, double, double* out) {
    const double r = static_cast<const circle_t*>(data)->radius;
    *out = K_PI * r * r;
}

// The rectangle's angle plays no part, since turning does not change an area.
void rect(const void* data, double, double* out) {
    auto* r = static_cast<const rect_t*>(data);
    *out = r->width * r->height;
}

void parray(const void* data, double, double* out) {
    auto* a = static_cast<const parray_t*>(data);
    if (a->pts)
        (void)parray_area(a->count, a->pts, out); // cannot fail: points and output are set
}

// A closed path by its shoelace sum, its parts added by `add`.
template <typename Add> void closed_path_area(const void* data, double tol, double* out, Add add) {
    pt_t s{}, t{};
    (void)elem_ends(ELEM_PATH, data, &s, &t); // a path always has ends
    // An open path encloses nothing and returns without writing, so the caller must have set the
    // output to 0.
    if (!pt_match(s, t))
        return;
    area_acc_t acc;
    (void)area_acc_init(&acc); // cannot fail: the accumulator is set
    acc.tol = tol;
    add(&acc);
    (void)area_acc_result(&acc, out); // cannot fail: the accumulator is set
}

void path(const void* data, double tol, double* out) {
    closed_path_area(data, tol, out, [data](area_acc_t* acc) { add_path(acc, data); });
}

} // namespace kind_area

void epath_area_in(epath_t* path, double tol, epath_part_room_t* room, double* out) {
    *out = 0;
    // The sum is the one used for path elements; what differs is that the walk keeps its records
    // in room.
    kind_area::closed_path_area(path, tol, out, [path, room](area_acc_t* acc) {
        for (elem_t* part = epath_first_in(path, room); part; part = epath_next_in(path, room))
            (void)area_acc_add(acc, part); // cannot fail: the accumulator is set
    });
}

int32_t elem_area(const elem_t* e, double tol, double* out) {
    if (!e || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    if (ops && ops->area)
        ops->area(e->data, tol, out);
    return ST_OK;
}

int32_t loop_area(const loop_t* loop, double tol, double* out) {
    if (!loop || !out)
        return kern_err_raise(ST_BAD_ARG);
    area_acc_t acc;
    loop_acc(loop, tol, &acc);
    return area_acc_result(&acc, out);
}

// A loop whose direction is neither 1 nor -1 counts as 0 here, while loops_area_outer adds it in
// full. An outer loop of 10 with a clockwise hole of 3 gives 7 here and 10 there.
void loops_area_signed(loops_t* list, double tol, double* out) {
    loops_sum(list, tol, out,
              [](int32_t o, double a) { return o == 1 ? a : (o == -1 ? -a : 0.0); });
}

void loops_area_outer(loops_t* list, double tol, double* out) {
    loops_sum(list, tol, out, [](int32_t o, double a) { return o == -1 ? 0.0 : a; });
}

int32_t loop_orient_by_area(const loop_t* loop, double tol, int32_t* out) {
    if (!loop || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = 0;
    area_acc_t acc;
    loop_acc(loop, tol, &acc);
    // The limit applies to twice the area, so loops enclosing less than 5e-7 have no direction.
    if (std::fabs(acc.area2) >= 1e-6)
        *out = acc.area2 < 0 ? -1 : 1;
    return ST_OK;
}
