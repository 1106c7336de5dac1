/*
 * Breaks lines, arcs and circles into straight chords and finds the centroid of the area they
 * enclose by summing a fan of triangles. The walker passes each chord to its callback; the
 * accumulator installs centroid_acc_point there and takes the first chord's end as the fan's
 * pivot. poly_centroid does the same sums on an array of points, without the walker. Elements must
 * be added in outline order, because each new point forms a triangle with the one before it.
 */
#include "engine/kernel/centroids.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_ends.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cmath>

namespace {

// Up to 504 chords per full turn (504 + 8 = 512 points) stay on the stack; finer steps take the
// heap.
constexpr int32_t k_stack_points = 512;

// Twice the signed area of the triangle (pivot, a, b), positive when it turns counter-clockwise:
// (0, 0), (1, 0), (0, 1) gives 1.
double cross(pt_t a, pt_t b, pt_t pivot) {
    return (a.x - pivot.x) * (b.y - pivot.y) - (a.y - pivot.y) * (b.x - pivot.x);
}

// The fan sums of one triangle (pivot, prev, q).
void fan_add(pt_t pivot, pt_t prev, pt_t q, double* sx, double* sy, double* area2) {
    // A triangle's centroid is a third of the sum of its corners. Only prev and q are weighted
    // here; the pivot is common to the whole fan and is added once in fan_centroid.
    const double a = cross(prev, q, pivot);
    *sx += (q.x + prev.x) * a;
    *sy += (q.y + prev.y) * a;
    *area2 += a;
}

// Both callers first make sure that area2 is not near zero. A clockwise outline negates the sums
// and area2 alike, so the quotients are unaffected. The unit square with pivot (0, 1) sums to sx
// 3, sy 1, area2 2: x = (3/2 + 0)/3 = 0.5, y = (1/2 + 1)/3 = 0.5.
pt_t fan_centroid(pt_t pivot, double sx, double sy, double area2) {
    return {(sx / area2 + pivot.x) / 3.0, (sy / area2 + pivot.y) / 3.0};
}

} // namespace

int32_t owalk_init(owalk_t* walk) {
    if (walk == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *walk = owalk_t{nullptr, nullptr, 0.0001};
    return 0;
}

void owalk_emit(owalk_t* walk, const line_t* segment, int arg) {
    if (walk->callback)
        walk->callback(walk->user, segment, arg);
}

int32_t owalk_arc(owalk_t* walk, const arc_t* arc, int arg) {
    double step = 0.0;
    (void)arc_chord_step(arc, walk->tol,
                         &step); // step is a local; an arc without radius gives step 0
    const double turns = step > 0.0 ? K_2PI / step : 0.0;
    // Written as a negation so that a NaN is refused too; the limit also keeps the byte count
    // below within int32_t.
    if (!(turns < 1e7))
        return kern_err_raise(ST_BAD_ARG); // a tolerance too fine for any number of chords
    // arc_to_points is not told the buffer's size, so the room is reckoned for a full turn, with 8
    // points to spare.
    const int32_t room = iround(turns) + 8;
    pt_t stack_points[k_stack_points];
    pt_t* pts = stack_points;
    if (room > k_stack_points) {
        pts = static_cast<pt_t*>(mem_realloc(nullptr, room * static_cast<int32_t>(sizeof(pt_t))));
        if (pts == nullptr) {
            err_set(ST_NO_MEMORY);
            return ST_NO_MEMORY;
        }
    }
    int32_t n = 0;
    arc_to_points(*arc, step, &n, pts);
    for (int32_t i = 1; i < n && i < room; ++i) {
        const line_t segment{pts[i - 1], pts[i]};
        owalk_emit(walk, &segment, arg);
    }
    if (pts != stack_points)
        mem_release(pts);
    return 0;
}

int32_t owalk_circle(owalk_t* walk, const circle_t* c, int arg) {
    const double cx = c->centre.x, cy = c->centre.y, r = c->radius;
    // Both halves run counter-clockwise whatever the circle's own direction code, and the second
    // starts where the first ends, so the chords form one closed ring from (cx + r, cy).
    const arc_t upper{{cx + r, cy}, {cx, cy + r}, {cx - r, cy}, c->centre, r, 1, 0.0, K_PI};
    const arc_t lower{{cx - r, cy}, {cx, cy - r}, {cx + r, cy}, c->centre, r, 1, K_PI, K_2PI};
    if (const int32_t status = owalk_arc(walk, &upper, arg))
        return status;
    return owalk_arc(walk, &lower, arg);
}

namespace kind_owalk {

int32_t line(owalk_t* walk, const void* data, int arg) {
    owalk_emit(walk, static_cast<const line_t*>(data), arg);
    return 0;
}

int32_t arc(owalk_t* walk, const void* data, int arg) {
    const auto* a = static_cast<const arc_t*>(data);
    if (a->radius >= 1e-6)
        return owalk_arc(walk, a, arg);
    const line_t chord{a->start, a->end};
    owalk_emit(walk, &chord, arg);
    return 0;
}

int32_t circle(owalk_t* walk, const void* data, int arg) {
    return owalk_circle(walk, static_cast<const circle_t*>(data), arg);
}

} // namespace kind_owalk

int32_t owalk_elem(owalk_t* walk, const elem_t* elem, int arg) {
    if (walk == nullptr || elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // A path is walked part by part.
    if (elem_kind(elem->flags) == ELEM_PATH) {
        elem_t* path = const_cast<elem_t*>(elem);
        for (elem_t* part = elem_first_part(path); part != nullptr; part = elem_next_part(path))
            if (const int32_t status = owalk_elem(walk, part, arg))
                return status;
        return 0;
    }
    const kern_kind_ops_t* row = kern_kind_ops(elem->flags);
    return row && row->owalk ? row->owalk(walk, elem->data, arg) : 0;
}

int32_t owalk_add(owalk_t* walk, const elem_t* elem) {
    return owalk_elem(walk, elem, 0);
}

int32_t poly_centroid(int32_t count, const pt_t* pts, pt_t* out) {
    if (pts == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t n = count;
    if (n <= 2)
        return 0;
    if (pt_match(pts[n - 1], pts[0]))
        --n;
    // Tested again because dropping the closing point can leave two, as with A, B, A.
    if (n <= 2)
        return 0;
    const pt_t pivot = pts[n - 1];
    double sx = 0.0, sy = 0.0, area2 = 0.0;
    for (int32_t i = 1; i <= n - 2; ++i)
        fan_add(pivot, pts[i - 1], pts[i], &sx, &sy, &area2);
    // area2 is twice the area, so the limit stands for an area of 5e-7; points on one line go on
    // to the mean instead of a division by almost nothing.
    if (std::fabs(area2) >= 1e-6) {
        *out = fan_centroid(pivot, sx, sy, area2);
        return 0;
    }
    pt_t mean{0.0, 0.0};
    for (int32_t i = 0; i < n; ++i) {
        mean.x += pts[i].x / n;
        mean.y += pts[i].y / n;
    }
    *out = mean;
    return 0;
}

// Only the end of a chord is used, so the outline has to be closed for its first start point to be
// seen. Chords A-B, B-C, C-A give pivot B and the single triangle (B, C, A).
int centroid_acc_point(void* user, const line_t* segment, int) {
    auto* acc = static_cast<centroid_acc_t*>(user);
    const pt_t q = segment->end;
    if (acc->count == 0)
        acc->pivot = q;
    else if (acc->count >= 2)
        fan_add(acc->pivot, acc->prev, q, &acc->sx, &acc->sy, &acc->area2);
    acc->prev = q;
    ++acc->count;
    return 0;
}

int32_t centroid_acc_init(centroid_acc_t* acc) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *acc = centroid_acc_t{};
    (void)owalk_init(&acc->walk); // the walker is part of acc, never null
    acc->walk.callback = centroid_acc_point;
    // The walker points back at acc, so an accumulator must stay where it was initialised: a copy
    // would go on feeding the original.
    acc->walk.user = acc;
    return 0;
}

int32_t centroid_acc_set_tol(centroid_acc_t* acc, double tol) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    acc->walk.tol = tol;
    return 0;
}

int32_t centroid_acc_add(centroid_acc_t* acc, const elem_t* elem) {
    if (acc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    return owalk_add(&acc->walk, elem);
}

int32_t centroid_acc_result(const centroid_acc_t* acc, pt_t** out) {
    static pt_t centroid;
    if (acc == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    // The static point is shared by all callers, so its value must be copied before the next call.
    // The points are not kept, so there is no mean to fall back on as in poly_centroid.
    if (std::fabs(acc->area2) >= 1e-6) {
        centroid = fan_centroid(acc->pivot, acc->sx, acc->sy, acc->area2);
        *out = &centroid;
    }
    return 0;
}

int32_t centroid_acc_term(centroid_acc_t* acc) {
    return acc ? 0 : kern_err_raise(ST_BAD_ARG);
}

int32_t loop_centroid(const loop_t* loop, double tol, pt_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    centroid_acc_t acc;
    (void)centroid_acc_init(&acc);         // a local accumulator is never null
    (void)centroid_acc_set_tol(&acc, tol); // the same
    int32_t status = 0;
    for (const seg_t* s = loop->head; s != nullptr && status == 0; s = s->next)
        if (s->elem != nullptr)
            status = centroid_acc_add(&acc, s->elem);
    if (status == 0)
        status = centroid_acc_result(&acc, out);
    const int32_t term = centroid_acc_term(&acc);
    return status ? status : term;
}
