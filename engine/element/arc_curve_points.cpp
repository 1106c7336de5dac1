/*
 * Finds the points where two arcs, or an arc and a circle, meet, and classes how the two lie to
 * one another. Candidates come from the full carrying circles and are then tested against the
 * sweeps: flag 0 marks a point on both elements, 2 one that is not. For two arcs a matching end
 * replaces the computed point, so a joint keeps an arc's own coordinates. The flag and where
 * functions skip the box test and report candidates with their position instead of dropping them.
 */
#include "engine/element/arc_curve_points.h"

#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/snap_nearest.h"

#include <cmath>

using namespace pair_helpers;

namespace {

bool on_sweep(const arc_t& arc, pt_t p) {
    // Codes below 3 count as on the arc; starting from 7 rejects the point unless arc_point_where
    // writes such a code.
    int32_t code = 7;
    arc_point_where(p.x, p.y, arc, &code);
    return code < 3;
}

// Puts a single shared end into the computed circle points: as the only point when there is
// none, otherwise in place of the nearest one.
void add_shared_end(int n, const pt_t& shared, int32_t* count, pt_t pts[2]) {
    if (n != 1)
        return;
    if (*count == 0) {
        *count = 1;
        pts[0] = shared;
    } else {
        pts_snap_nearest(*count, pts, n, &shared);
    }
}

// The circle points of two arcs with their shared ends made exact. `keep_on_failure` decides
// whether a shared end is still reported when the circle intersection fails; returns the
// status of the circle intersection.
int32_t arc_candidates(const arc_t& a, const arc_t& b, int32_t* count, pt_t pts[2],
                       bool keep_on_failure) {
    pt_t shared[2];
    const int n = qvsct_arc_arc_common_ends(a, b, shared);
    // Two different circles meet in at most two points, so two shared ends need no intersection.
    // The status is then 0 even for arcs of one circle.
    if (n == 2) {
        *count = 2;
        pts[0] = shared[0];
        pts[1] = shared[1];
        return 0;
    }
    const int32_t st = qvsct_circle_circle_points(carrier(a), carrier(b), count, pts);
    if (st == 0 || keep_on_failure)
        add_shared_end(n, shared[0], count, pts);
    return st;
}

// Whether two arcs of one circle overlap (touching end to end included).
bool sweeps_overlap(arc_t a, arc_t b) {
    if (a.dir == -1)
        (void)arc_reverse(&a); // a local arc is never null
    if (b.dir == -1)
        (void)arc_reverse(&b); // a local arc is never null
    // The ends of both arcs are tested because one sweep may contain the other: with a from pi/4
    // to pi/2 and b from 0 to pi, neither end of b lies in a, and the third test finds the
    // overlap.
    return arc_angle_within(b.start_angle, a.start_angle, a.end_angle) ||
           arc_angle_within(b.end_angle, a.start_angle, a.end_angle) ||
           arc_angle_within(a.start_angle, b.start_angle, b.end_angle) ||
           arc_angle_within(a.end_angle, b.start_angle, b.end_angle);
}

} // namespace

int qvsct_arc_arc_common_ends(arc_t a, arc_t b, pt_t out[2]) {
    const bool a_closed = pt_match(a.start, a.end);
    const bool b_closed = pt_match(b.start, b.end);
    int n = 0;
    auto test = [&](pt_t pa, pt_t pb, bool skip) {
        if (n < 2 && !skip && pt_match(pa, pb))
            out[n++] = pa;
    };
    // A closed arc has one point for both ends, so its end is skipped; otherwise one joint would
    // count as two shared ends.
    test(a.start, b.start, false);
    test(a.start, b.end, b_closed);
    test(a.end, b.start, a_closed);
    test(a.end, b.end, a_closed || b_closed);
    return n;
}

void qvsct_arc_arc_end_on(const arc_t* a, const arc_t* b, pt_t** out) {
    thread_local pt_t found; // each thread its own result
    *out = nullptr;
    const struct {
        pt_t p;
        const arc_t* other;
    } tests[] = {{a->start, b}, {a->end, b}, {b->start, a}, {b->end, a}};
    // The first end within 1e-6 wins, a's before b's. On a unit circle with a from 0 to pi/2 and b
    // from pi/4 to 3pi/4, a.start is off b, so the result is a.end, (0, 1).
    for (const auto& t : tests) {
        double d = 0.0;
        arc_point_distance(t.p, *t.other, &d);
        if (d < 1e-6) {
            found = t.p;
            *out = &found;
            return;
        }
    }
}

int32_t qvsct_arc_arc_points_flag(arc_t a, arc_t b, int32_t* count, pt_t pts[2], int32_t flags[2]) {
    *count = 0;
    flags[0] = flags[1] = 2;
    // A single shared end is kept even when the intersection fails, as for arcs of one circle, so
    // the count can be 1 with a status other than 0.
    const int32_t st = arc_candidates(a, b, count, pts, true);
    for (int32_t i = 0; i < *count; ++i)
        if (on_sweep(a, pts[i]) && on_sweep(b, pts[i]))
            flags[i] = 0;
    return st;
}

int32_t qvsct_arc_arc_points_where(arc_t a, arc_t b, int32_t* count, pt_t pts[2], int32_t on_a[2],
                                   int32_t on_b[2]) {
    *count = 0;
    // On failure on_a and on_b stay unwritten; on success the entries below count are filled.
    if (int32_t st = arc_candidates(a, b, count, pts, false))
        return st;
    for (int32_t i = 0; i < *count; ++i) {
        arc_point_where(pts[i].x, pts[i].y, a, &on_a[i]);
        arc_point_where(pts[i].x, pts[i].y, b, &on_b[i]);
    }
    return 0;
}

int32_t qvsct_arc_arc_boxes(arc_t a, arc_t b, int32_t* relation) {
    box_t box_a;
    box_t box_b;
    if (int32_t st = arc_box(a, &box_a))
        return st;
    if (int32_t st = arc_box(b, &box_b))
        return st;
    box_relation(box_a, box_b, relation);
    return ST_OK;
}

int32_t qvsct_arc_arc_points(arc_t a, arc_t b, int32_t* count, pt_t pts[2]) {
    *count = 0;
    int32_t relation = 0;
    if (int32_t st = qvsct_arc_arc_boxes(a, b, &relation))
        return st;
    if (relation == BOX_APART)
        return 0;
    int32_t flags[2];
    (void)qvsct_arc_arc_points_flag(
        a, b, count, pts,
        flags); // two arcs of one circle give no points here and are handled below
    if (*count == 0) {
        // Arcs of one circle that overlap: the first end of one lying on the other.
        pt_t* end_on = nullptr;
        qvsct_arc_arc_end_on(&a, &b, &end_on);
        if (end_on != nullptr) {
            *count = 1;
            pts[0] = *end_on;
            // The flag is still 2 after an empty result, and keep_flagged goes by it.
            flags[0] = 0;
        }
    }
    *count = keep_flagged(*count, pts, flags);
    return 0;
}

int32_t qvsct_arc_arc_relation(arc_t a, arc_t b, int32_t* code) {
    *code = 2;
    int32_t relation = 0;
    if (int32_t st = qvsct_arc_arc_boxes(a, b, &relation))
        return st;
    // Arcs of one circle whose boxes are apart end here with code 2, not 3.
    if (relation == BOX_APART)
        return 0;
    int32_t count = 0;
    pt_t pts[2];
    int32_t flags[2];
    // Code 3 is for arcs of one circle whose boxes meet but whose sweeps do not, such as 0 to
    // 3pi/2 and 5pi/3 to 11pi/6.
    if (qvsct_arc_arc_points_flag(a, b, &count, pts, flags) == QVSCT_SAME_CIRCLE) {
        *code = sweeps_overlap(a, b) ? 1 : 3;
        return 0;
    }
    if (keep_flagged(count, pts, flags) > 0)
        *code = 0;
    return 0;
}

int32_t qvsct_arc_circle_points_flag(arc_t arc, circle_t circle, int32_t* count, pt_t pts[2],
                                     int32_t flags[2]) {
    *count = 0;
    flags[0] = flags[1] = 2;
    // A circle has no ends to share, so nothing is snapped here; a failure returns with both flags
    // still 2.
    if (int32_t st = qvsct_circle_circle_points(circle, carrier(arc), count, pts))
        return st;
    for (int32_t i = 0; i < *count; ++i)
        if (on_sweep(arc, pts[i]))
            flags[i] = 0;
    return 0;
}

int32_t qvsct_arc_circle_points_where(arc_t arc, circle_t circle, int32_t* count, pt_t pts[2],
                                      int32_t on_arc[2], int32_t on_circle[2]) {
    *count = 0;
    if (int32_t st = qvsct_circle_circle_points(circle, carrier(arc), count, pts))
        return st;
    for (int32_t i = 0; i < *count; ++i) {
        arc_point_where(pts[i].x, pts[i].y, arc, &on_arc[i]);
        // The point was computed on this circle, which has no sweep to miss, so 0 needs no test.
        on_circle[i] = 0;
    }
    return 0;
}

int32_t qvsct_arc_circle_boxes(arc_t arc, circle_t circle, int32_t* relation) {
    box_t a;
    box_t c;
    if (int32_t st = arc_box(arc, &a))
        return st;
    circle_extent(circle.centre, circle.radius, &c);
    box_relation(a, c, relation);
    return ST_OK;
}

int32_t qvsct_arc_circle_points(arc_t arc, circle_t circle, int32_t* count, pt_t pts[2]) {
    // The box test and flag function are passed as callbacks, here and in
    // qvsct_arc_circle_relation, so a change to their signatures or flag values affects both.
    return points_on_both(arc, circle, count, pts, qvsct_arc_circle_boxes,
                          qvsct_arc_circle_points_flag);
}

int32_t qvsct_arc_circle_relation(arc_t arc, circle_t circle, int32_t* code) {
    return relation_of(arc, circle, code, qvsct_arc_circle_boxes, qvsct_arc_circle_points_flag);
}
