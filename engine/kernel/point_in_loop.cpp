/*
 * Adds up the signed crossings of a downward ray and reads the result as on, inside or outside.
 * Calls go from the loop to an element's parts, to an arc's quadrants and to the single piece,
 * each level summing the one below. A nonzero status, whether 1 for a point on the loop or an
 * error, stops the walk at once and the partial sum is dropped.
 */
#include "engine/kernel/point_in_loop.h"

#include "engine/element/elem_ends.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/arc_quadrant_parts.h"
#include "engine/kernel/side_tests.h"

#include <cmath>

// Ends found into the statics hold only until the next call that needs them.
void piece_ends(const elem_t* piece, const pt_t** start, const pt_t** end) {
    static pt_t s;
    static pt_t e;
    // Lines and arcs hold their ends; other kinds find theirs into the statics.
    elem_t* held = const_cast<elem_t*>(piece);
    const pt_t* start_ref = elem_start_ref(held);
    const pt_t* end_ref = elem_end_ref(held);
    if (start_ref && end_ref) {
        *start = start_ref;
        *end = end_ref;
        return;
    }
    (void)elem_ends(piece->flags, piece->data, &s, &e); // an unknown kind gives (0, 0)
    *start = &s;
    *end = &e;
}

// The downward ray can meet a piece only if the point lies in its x range and not below its lower
// end: for ends (0, 0) and (4, 2), the point (2, 5) passes while (5, 5) and (2, -1) fail.
int piece_spans_point(const pt_t* start, const pt_t* end, pt_t p) {
    return p.x > std::fmin(start->x, end->x) - 1e-10 && p.x < std::fmax(start->x, end->x) + 1e-10 &&
                   p.y > std::fmin(start->y, end->y) - 1e-10
               ? 1
               : 0;
}

int32_t piece_crossing_at(const elem_t* piece, pt_t p, int32_t* out) {
    *out = 0;
    double d = 0.0;
    if (int32_t st = qvsct_point_distance(piece->flags, piece->data, p, &d))
        return st;
    // The distance is tested before the ray, so a point on the piece ends the walk and is not
    // counted as a crossing.
    if (d < 1e-10)
        return 1; // the point lies on the loop
    double y = 0.0;
    *out = ray_down_crossing(&p, piece, &y);
    return 0;
}

int32_t piece_crossing(const elem_t* piece, pt_t p, int32_t* out) {
    *out = 0;
    const pt_t* a = nullptr;
    const pt_t* b = nullptr;
    piece_ends(piece, &a, &b);
    if (!piece_spans_point(a, b, p))
        return 0;
    return piece_crossing_at(piece, p, out);
}

int32_t elem_crossings(const elem_t* elem, pt_t p, int32_t* out) {
    *out = 0;
    if (elem_kind(elem->flags) != ELEM_ARC)
        return piece_crossing(elem, p, out);
    // A whole arc can bulge beyond the box of its ends, which would mislead piece_spans_point; a
    // quadrant part cannot.
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(static_cast<const arc_t*>(elem->data), &n, &parts);
    // The parts live in static records that the next split overwrites: use them at once.
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        int32_t v = 0;
        if (int32_t st = piece_crossing(&parts[i], p, &v))
            return st;
        sum += v;
    }
    *out = sum;
    return 0;
}

int32_t loop_crossings(const loop_t* loop, pt_t p, int32_t* sum) {
    *sum = 0;
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t total = 0;
    for (const seg_t* s = loop->head; s != nullptr; s = s->next) {
        if (s->elem == nullptr)
            continue;
        for (elem_t* part = elem_first_part(s->elem); part != nullptr;
             part = elem_next_part(s->elem)) {
            int32_t v = 0;
            if (int32_t st = elem_crossings(part, p, &v))
                return st;
            total += v;
        }
    }
    *sum = total;
    return 0;
}

void loop_point_inside(loop_t* loop, pt_t p, int32_t* out) {
    *out = 2;
    int32_t sum = 0;
    if (loop_crossings(loop, p, &sum) != 0) {
        *out = 0;
        return;
    }
    const int32_t orientation = loop_classify(loop);
    // A sum of 0 is outside for either orientation, so *out keeps the 2 set at the top.
    if (orientation == 1 ? sum > 0 : sum < 0)
        *out = 1;
}
