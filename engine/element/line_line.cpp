/*
 * Intersects and measures pairs of straight segments. The flag function is the core: it looks for
 * a shared end, then for a common line, then for parallels, and last solves for the crossing. The
 * points, position, relation and distance forms call it and translate its status, the points and
 * relation forms after a box test that drops distant pairs. Distances fall back to the four
 * segment ends when there is no single common point.
 */
#include "engine/element/line_line.h"

#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/position_tests.h"
#include "engine/element/segment_distance.h"

#include <cmath>

using namespace pair_helpers;

namespace {

double seg_distance(pt_t p, const line_t& seg) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &d);
    return d;
}

// Whether two closed ranges [lo1, hi1] and [lo2, hi2], given by their ends, overlap or touch.
bool ranges_meet(double a1, double a2, double b1, double b2) {
    return !(std::fmin(a1, a2) > std::fmax(b1, b2) || std::fmax(a1, a2) < std::fmin(b1, b2));
}

} // namespace

// Ends are compared in a fixed order and the first match decides. The returned pointer refers to
// thread-local storage, so a caller that needs the point beyond its next call must copy it.
void qvsct_line_line_shared_end(line_t a, line_t b, pt_t** out) {
    thread_local pt_t shared; // each thread its own result
    *out = nullptr;
    const pt_t* s = nullptr;
    const pt_t* other_a = nullptr;
    const pt_t* other_b = nullptr;
    if (pt_match(a.start, b.start)) {
        s = &a.start, other_a = &a.end, other_b = &b.end;
    } else if (pt_match(a.start, b.end)) {
        s = &a.start, other_a = &a.end, other_b = &b.start;
    } else if (pt_match(a.end, b.start)) {
        s = &a.end, other_a = &a.start, other_b = &b.end;
    } else if (pt_match(a.end, b.end)) {
        s = &a.end, other_a = &a.start, other_b = &b.start;
    } else {
        return;
    }
    // A far end lying on the other segment means they overlap beyond the shared end.
    if (seg_distance(*other_a, b) < 1e-6 || seg_distance(*other_b, a) < 1e-6)
        return;
    shared = *s;
    *out = &shared;
}

// The order of the tests matters: a joint between collinear segments that only touch is caught as
// a shared end with status 0 before the collinear test could give it status 1.
void qvsct_line_line_points_flag(line_t a, line_t b, int32_t* count, pt_t* point, int32_t* status) {
    pt_t* shared = nullptr;
    qvsct_line_line_shared_end(a, b, &shared);
    if (shared != nullptr) {
        *count = 1;
        *status = 0;
        *point = *shared;
        return;
    }
    *count = 0;
    *status = 0;
    *point = {0.0, 0.0};
    const pt_t d1 = {a.end.x - a.start.x, a.end.y - a.start.y};
    const pt_t d2 = {b.end.x - b.start.x, b.end.y - b.start.y};
    const pt_t e = {b.start.x - a.start.x, b.start.y - a.start.y};
    const double den = d2.x * d1.y - d2.y * d1.x;
    const double len1 = std::hypot(d1.x, d1.y);
    const double len2 = std::hypot(d2.x, d2.y);
    // Whether the segments lie on one line is decided by how far b's ends lie from a's line, in
    // millimetres against the point tolerance: a cross product compared with a fixed number
    // would call board-scale collinear segments crossing and tiny ones parallel.
    const double side0 = len1 > 0.0 ? (e.y * d1.x - e.x * d1.y) / len1 : std::hypot(e.x, e.y);
    const double side1 = len1 > 0.0
                             ? ((b.end.y - a.start.y) * d1.x - (b.end.x - a.start.x) * d1.y) / len1
                             : std::hypot(b.end.x - a.start.x, b.end.y - a.start.y);
    if (std::fabs(side0) < 1e-6 && std::fabs(side1) < 1e-6) {
        // Along the line's main axis, so that steep lines are not judged by tiny x ranges.
        const bool steep = std::fabs(d1.y) + std::fabs(d2.y) > std::fabs(d1.x) + std::fabs(d2.x);
        const bool overlap = steep ? ranges_meet(a.start.y, a.end.y, b.start.y, b.end.y)
                                   : ranges_meet(a.start.x, a.end.x, b.start.x, b.end.x);
        *status = overlap ? 1 : 3;
        return;
    }
    // den is the product of both lengths and the sine of the angle between them, so this limit
    // does not depend on size. It also catches den = 0, including a zero-length segment, before
    // the division below.
    if (std::fabs(den) <= 1e-12 * len1 * len2) {
        *status = 3; // parallel, apart
        return;
    }
    const double inv = 1.0 / den;
    // t and u are the crossing's fractions along a and b. For (0,0)-(4,0) and (1,-1)-(1,3), den is
    // -16 and both are 0.25, which gives the point (1, 0).
    const double t = (d2.x * e.y - d2.y * e.x) * inv;
    const double u = (d1.x * e.y - d1.y * e.x) * inv;
    // The slack keeps a crossing at an end from being lost to rounding. Outside it the point is
    // still returned, with status 2.
    if (t < -1e-10 || t > 1.0000000001 || u < -1e-10 || u > 1.0000000001)
        *status = 2;
    *count = 1;
    *point = {a.start.x + t * d1.x, a.start.y + t * d1.y};
}

int32_t qvsct_line_line_boxes(line_t a, line_t b, int32_t* relation) {
    box_t box_a;
    box_t box_b;
    line_extent(a.start, a.end, &box_a);
    line_extent(b.start, b.end, &box_b);
    box_relation(box_a, box_b, relation);
    return ST_OK;
}

int32_t qvsct_line_line_points(line_t a, line_t b, int32_t* count, pt_t* point) {
    *count = 0;
    int32_t relation = 0;
    if (int32_t st = qvsct_line_line_boxes(a, b, &relation))
        return st;
    if (relation == 3)
        return 0;
    int32_t status = 0;
    // The flag form also counts a crossing outside the segments, so the count is set again from
    // the status. The point may have been written even when the count ends as 0.
    qvsct_line_line_points_flag(a, b, count, point, &status);
    *count = status == 0 ? 1 : 0;
    return 0;
}

int32_t qvsct_line_line_points_where(line_t a, line_t b, int32_t* count, pt_t* point,
                                     int32_t* where_a, int32_t* where_b) {
    *count = 0;
    int32_t status = 0;
    int32_t n = 0;
    qvsct_line_line_points_flag(a, b, &n, point, &status);
    *where_a = 7;
    *where_b = 7;
    // Statuses 1 and 3 have no crossing point, so both codes stay 7 and the count stays 0.
    if (status == 0 || status == 2) {
        seg_point_where(point->x, point->y, a.start.x, a.start.y, a.end.x, a.end.y, where_a);
        seg_point_where(point->x, point->y, b.start.x, b.start.y, b.end.x, b.end.y, where_b);
        *count = 1;
    }
    return ST_OK;
}

// The preset 2 is the answer when the boxes are apart, so distant parallel segments give 2 here
// and not 3.
int32_t qvsct_line_line_relation(line_t a, line_t b, int32_t* code) {
    *code = 2;
    int32_t relation = 0;
    if (int32_t st = qvsct_line_line_boxes(a, b, &relation))
        return st;
    if (relation == 3)
        return 0;
    int32_t count = 0;
    pt_t point;
    qvsct_line_line_points_flag(a, b, &count, &point, code);
    return ST_OK;
}

void qvsct_line_line_distance(line_t a, line_t b, double* out, ptvec_t* vec) {
    *out = 0.0;
    ptvec_clear(vec);
    if (a.start.x == a.end.x && a.start.y == a.end.y)
        return pt_seg_nearest(a.start.x, a.start.y, b.start.x, b.start.y, b.end.x, b.end.y, out,
                              vec);
    // The search runs from b's point towards a, so the pair is reversed to keep the point of a
    // first.
    if (b.start.x == b.end.x && b.start.y == b.end.y) {
        pt_seg_nearest(b.start.x, b.start.y, a.start.x, a.start.y, a.end.x, a.end.y, out, vec);
        ptvec_reverse(vec);
        return;
    }
    int32_t count = 0;
    int32_t status = 0;
    pt_t cross;
    qvsct_line_line_points_flag(a, b, &count, &cross, &status);
    if (status == 0) {
        (void)ptvec_add(vec, cross.x, cross.y); // a full vector keeps the points it has
        (void)ptvec_add(vec, cross.x, cross.y); // a full vector keeps the points it has
        return;
    }
    // Segments that do not cross are closest at an end of one of them, so four end-to-segment
    // distances suffice. Collinear overlap is covered too, since one of the ends then lies on the
    // other segment.
    const candidate candidates[] = {
        point_to_segment(b.start, a, true), point_to_segment(b.end, a, true),
        point_to_segment(a.start, b, false), point_to_segment(a.end, b, false)};
    take_nearest(candidates, out, vec);
}

void qvsct_line_line_distance_value(line_t a, line_t b, double* out) {
    qvsct_line_line_distance(a, b, out, nullptr);
}

// Opposite directions count as parallel, and so does a zero-length segment, whose cross product is
// 0.
int qvsct_line_line_parallel(const line_t* a, const line_t* b) {
    const double d1x = a->end.x - a->start.x;
    const double d1y = a->end.y - a->start.y;
    const double d2x = b->end.x - b->start.x;
    const double d2y = b->end.y - b->start.y;
    return std::fabs(d2x * d1y - d2y * d1x) < 1e-10 ? 1 : 0;
}
