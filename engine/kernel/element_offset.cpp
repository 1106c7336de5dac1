/*
 * Builds parallel copies of elements at a given distance and finds where the offsets of two
 * consecutive elements meet. elem_offset_in dispatches through the kernel's kind table, while
 * line_offset_in and arc_offset_in hold the geometry for lines and arcs. offset_corner measures
 * the opening between the two elements on the chosen side and computes their offsets only when it
 * is clearly less than half a turn.
 */
#include "engine/kernel/element_offset.h"

#include "engine/element/angles.h"
#include "engine/element/arc_queries.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/elem_ends.h"
#include "engine/element/point_vector.h"
#include "engine/kernel/kern_kind_ops.h"
#include "engine/kernel/length_at.h"

#include <cmath>

namespace {

// p moved by d along the direction `angle` (against it for a negative d).
pt_t pt_shift(pt_t p, double d, double angle) {
    return {p.x + d * std::cos(angle), p.y + d * std::sin(angle)};
}

// Treats a direction just below a full turn as 0. Without this, t1 = 0 and t2 = 2 pi - 1e-12 would
// give offset_corner an opening of nearly a full turn on side -1 instead of none.
double norm_snap(double a) {
    a = ang_norm(a);
    return std::fabs(a - K_2PI) < 1e-10 ? 0.0 : a;
}

} // namespace

void line_offset_in(epool_t* pool, int32_t side, double distance, const line_t* line,
                    elem_t** out) {
    if (std::fabs(distance) < 1e-6) {
        *out = epool_line(pool, line);
        return;
    }
    double angle = 0.0;
    (void)pt_angle(line->start, line->end,
                   &angle); // coincident points give the angle 0; a point-like line offsets along y
    // A line running along +x with distance 2 moves to y - 2 for side -1 and to y + 2 for any
    // other side.
    angle += side == -1 ? -K_PI_2 : K_PI_2;
    const line_t moved{pt_shift(line->start, distance, angle),
                       pt_shift(line->end, distance, angle)};
    *out = epool_line(pool, &moved);
}

void arc_offset_in(epool_t* pool, int32_t side, double distance, const arc_t* arc, elem_t** out) {
    double r = side == arc->dir ? arc->radius - distance : arc->radius + distance;
    double a = arc->start_angle;
    double b = arc->end_angle;
    double m = 0.0;
    arc_mid_angle(arc, &m);
    const bool closed = std::fabs(arc->start.x - arc->end.x) < 1e-10 &&
                        std::fabs(arc->start.y - arc->end.y) < 1e-10;
    if (closed)
        m = a + K_PI; // a whole circle's middle lies opposite its seam
    arc_t result = *arc;
    // An offset towards the centre can pass it: radius 3 and distance 5 give r = -2, so the points
    // are placed at radius 2 and turned by half a turn.
    if (r < 1e-6) {
        a += K_PI;
        b += K_PI;
        m += K_PI;
        result.dir = arc->dir == 1 ? -1 : 1;
        r = std::fabs(r);
        // The points moved to the opposite angles; the angles follow them.
        result.start_angle = ang_norm(a);
        result.end_angle = ang_norm(b);
    }
    result.radius = r;
    result.start = pt_shift(arc->centre, r, a);
    result.end = pt_shift(arc->centre, r, b);
    result.mid = pt_shift(arc->centre, r, m);
    *out = epool_arc(pool, &result);
}

int32_t elem_offset_in(epool_t* pool, int32_t side, double distance, const elem_t* elem,
                       elem_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (elem == nullptr)
        return 0;
    // A kind without an offset routine leaves *out null with status 0, which offset_corner takes
    // as no corner.
    if (const kern_kind_ops_t* row = kern_kind_ops(elem->flags); row && row->offset)
        row->offset(pool, side, distance, elem->data, out);
    return 0;
}

int32_t elem_offset(int32_t side, double distance, const elem_t* elem, elem_t** out) {
    return elem_offset_in(nullptr, side, distance, elem, out);
}

int32_t offset_corner(const elem_t* first, const elem_t* second, int32_t side, double distance,
                      pt_t* point, pt_t** corner) {
    // *corner points here, so the next call on the same thread overwrites an earlier corner.
    thread_local pt_t g_corner;
    if (first == nullptr || second == nullptr || point == nullptr || corner == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *corner = nullptr;
    (void)elem_end(first->flags, first->data, point); // an unknown kind gives (0, 0)
    double t1 = 0.0, t2 = 0.0;
    elem_end_dir(first->flags, first->data, &t1);
    elem_start_dir(second->flags, second->data, &t2);
    t1 = norm_snap(t1);
    t2 = norm_snap(t2);
    double f = 0.0, m = 0.0;
    // The opening f runs from t1 up to t2 on side -1 and from t2 up to t1 otherwise, and m halves
    // it. With t1 = 180 and t2 = 0 degrees, side -1 gives f = 180 and m = 270, the other side m =
    // 90.
    if (side == -1) {
        while (t2 < t1)
            t2 += K_2PI;
        f = t2 - t1;
        m = t1 + f / 2.0;
    } else {
        while (t1 < t2)
            t1 += K_2PI;
        f = t1 - t2;
        m = t1 - f / 2.0;
    }
    // An opening wider than half a turn has no corner; *point is already set by then.
    if (f > K_PI + 1e-6)
        return 0;
    if (std::fabs(f / 2.0 - K_PI_2) < 1e-6) {
        g_corner = pt_shift(*point, distance, m); // the elements run straight on
        *corner = &g_corner;
        return 0;
    }
    elem_t* a = nullptr;
    elem_t* b = nullptr;
    if (const int32_t status = elem_offset(side, distance, first, &a))
        return status;
    if (const int32_t status = elem_offset(side, distance, second, &b))
        return status;
    if (a == nullptr || b == nullptr)
        return 0;
    ptvec_t pts;
    ptvec_clear(&pts);
    qvsct_common_ends(a, b, &pts);
    if (pts.count == 0)
        return 0;
    int32_t best = 0;
    double best_len = 0.0;
    for (int32_t i = 0; i < pts.count; ++i) {
        double before = 0.0, after = 0.0;
        geo_length_at(b->flags, b->data, *pts.pts[i], &before, &after);
        // Of several common points, the one with the smallest `before` on the second offset wins;
        // equal values keep the earlier one.
        if (i == 0 || before < best_len) {
            best = i;
            best_len = before;
        }
    }
    g_corner = *pts.pts[best];
    *corner = &g_corner;
    return 0;
}
