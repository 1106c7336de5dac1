#include "engine/kernel/intersection_dispatch.h"

#include "engine/element/angles.h"
#include "engine/element/arc_curve_points.h"
#include "engine/element/box_relation.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/line_line.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"

#include <cmath>
#include <initializer_list>

namespace {

template <typename T> const T& rec(const void* data) {
    return *static_cast<const T*>(data);
}

// The kind pairs in the order the dispatchers test them; `swapped` gives the operands to the
// core the other way round.
enum class pair_kind { none, line_line, line_arc, line_circle, arc_arc, arc_circle, circle_circle };

struct pair_t {
    pair_kind kind;
    bool swapped;
};

pair_t classify(uint32_t k1, uint32_t k2) {
    k1 = elem_kind(k1);
    k2 = elem_kind(k2);
    auto is = [&](uint32_t a, uint32_t b) { return k1 == a && k2 == b; };
    if (is(ELEM_LINE, ELEM_LINE))
        return {pair_kind::line_line, false};
    if (is(ELEM_LINE, ELEM_ARC) || is(ELEM_ARC, ELEM_LINE))
        return {pair_kind::line_arc, k1 == ELEM_ARC};
    if (is(ELEM_LINE, ELEM_CIRCLE) || is(ELEM_CIRCLE, ELEM_LINE))
        return {pair_kind::line_circle, k1 == ELEM_CIRCLE};
    if (is(ELEM_ARC, ELEM_ARC))
        return {pair_kind::arc_arc, false};
    if (is(ELEM_ARC, ELEM_CIRCLE) || is(ELEM_CIRCLE, ELEM_ARC))
        return {pair_kind::arc_circle, k1 == ELEM_CIRCLE};
    if (is(ELEM_CIRCLE, ELEM_CIRCLE))
        return {pair_kind::circle_circle, false};
    return {pair_kind::none, false};
}

// Collects up to two ends of `from` that lie on `on`, skipping ones already held.
template <typename Onto, typename OnTest>
void collect_ends(pt_t s, pt_t e, const Onto* on, OnTest on_test, pt_t found[2], int* n) {
    for (const pt_t& p : {s, e}) {
        if (*n >= 2)
            return;
        if (!pt_in_list(found, *n, p) && on_test(on, p))
            found[(*n)++] = p;
    }
}

bool is_closed(const arc_t& a) {
    return pt_match(a.start, a.end);
}

// The common stretch of two lines or two arcs as the ends of each lying on the other, the
// second element's ends first; 1 with both ends found, else 0 and the outputs untouched.
template <typename Element, typename OnTest>
int overlap_ends(const box_t& box_a, const box_t& box_b, const Element& a, const Element& b,
                 OnTest on_test, bool a_has_ends, bool b_has_ends, int32_t* count, pt_t pts[2]) {
    int32_t relation = 0;
    box_relation(box_a, box_b, &relation);
    if (relation == BOX_APART)
        return 0;
    pt_t found[2];
    int n = 0;
    if (b_has_ends)
        collect_ends(b.start, b.end, &a, on_test, found, &n);
    if (a_has_ends)
        collect_ends(a.start, a.end, &b, on_test, found, &n);
    if (n < 2)
        return 0;
    *count = 2;
    pts[0] = found[0];
    pts[1] = found[1];
    return 1;
}

} // namespace

int32_t qvsct_points(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                     int32_t* count, pt_t pts[2]) {
    *count = 0;
    const pair_t pair = classify(kind1, kind2);
    const void* a = pair.swapped ? data2 : data1;
    const void* b = pair.swapped ? data1 : data2;
    switch (pair.kind) {
    case pair_kind::line_line:
        return qvsct_line_line_points(rec<line_t>(a), rec<line_t>(b), count, &pts[0]);
    case pair_kind::line_arc:
        return qvsct_line_arc_points(rec<line_t>(a), rec<arc_t>(b), count, pts);
    case pair_kind::line_circle:
        return qvsct_line_circle_points(rec<line_t>(a), rec<circle_t>(b), count, pts);
    case pair_kind::arc_arc:
        return qvsct_arc_arc_points(rec<arc_t>(a), rec<arc_t>(b), count, pts);
    case pair_kind::arc_circle:
        return qvsct_arc_circle_points(rec<arc_t>(a), rec<circle_t>(b), count, pts);
    case pair_kind::circle_circle:
        return qvsct_circle_circle_points(rec<circle_t>(a), rec<circle_t>(b), count, pts);
    case pair_kind::none:
        break;
    }
    return 0;
}

int32_t qvsct_points_where(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                           int32_t* count, pt_t pts[2], int32_t where1[2], int32_t where2[2]) {
    *count = 0;
    const pair_t pair = classify(kind1, kind2);
    const void* a = pair.swapped ? data2 : data1;
    const void* b = pair.swapped ? data1 : data2;
    switch (pair.kind) {
    case pair_kind::line_line:
        return qvsct_line_line_points_where(rec<line_t>(a), rec<line_t>(b), count, &pts[0],
                                            &where1[0], &where2[0]);
    case pair_kind::line_arc:
        return qvsct_line_arc_points_where(rec<line_t>(a), rec<arc_t>(b), count, pts, where1,
                                           where2);
    case pair_kind::line_circle:
        return qvsct_line_circle_points_where(rec<line_t>(a), rec<circle_t>(b), count, pts, where1,
                                              where2);
    case pair_kind::arc_arc:
        return qvsct_arc_arc_points_where(rec<arc_t>(a), rec<arc_t>(b), count, pts, where1, where2);
    case pair_kind::arc_circle:
        return qvsct_arc_circle_points_where(rec<arc_t>(a), rec<circle_t>(b), count, pts, where1,
                                             where2);
    case pair_kind::circle_circle: {
        // The core's status passes out: two equal circles are reported, not hidden as "none".
        const int32_t st =
            qvsct_circle_circle_points(rec<circle_t>(a), rec<circle_t>(b), count, pts);
        for (int32_t i = 0; i < *count; ++i)
            where1[i] = where2[i] = 0;
        return st;
    }
    case pair_kind::none:
        break;
    }
    return 0;
}

int32_t qvsct_points_flag(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                          int32_t* count, pt_t pts[2], int32_t flags[2]) {
    *count = 0;
    const pair_t pair = classify(kind1, kind2);
    const void* a = pair.swapped ? data2 : data1;
    const void* b = pair.swapped ? data1 : data2;
    switch (pair.kind) {
    case pair_kind::line_line:
        qvsct_line_line_points_flag(rec<line_t>(a), rec<line_t>(b), count, &pts[0], &flags[0]);
        return ST_OK;
    case pair_kind::line_arc:
        return qvsct_line_arc_points_flag(rec<line_t>(a), rec<arc_t>(b), count, pts, flags);
    case pair_kind::line_circle:
        return qvsct_line_circle_points_flag(rec<line_t>(a), rec<circle_t>(b), count, pts, flags);
    case pair_kind::arc_arc:
        return qvsct_arc_arc_points_flag(rec<arc_t>(a), rec<arc_t>(b), count, pts, flags);
    case pair_kind::arc_circle:
        return qvsct_arc_circle_points_flag(rec<arc_t>(a), rec<circle_t>(b), count, pts, flags);
    case pair_kind::circle_circle: {
        const int32_t st =
            qvsct_circle_circle_points(rec<circle_t>(a), rec<circle_t>(b), count, pts);
        for (int32_t i = 0; i < *count; ++i)
            flags[i] = 0;
        return st;
    }
    case pair_kind::none:
        break;
    }
    return 0;
}

int pt_on_line(const line_t* line, pt_t p) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, line->start.x, line->start.y, line->end.x, line->end.y, &d);
    return d < 1e-6 ? 1 : 0;
}

int pt_on_arc(const arc_t* arc, pt_t p) {
    double d = 0.0;
    arc_point_distance(p, *arc, &d);
    return d < 1e-6 ? 1 : 0;
}

int pt_in_list(const pt_t* pts, int32_t n, pt_t p) {
    for (int32_t i = 0; i < n; ++i)
        if (pt_match(pts[i], p))
            return 1;
    return 0;
}

int line_overlap_ends(const line_t* a, const line_t* b, int32_t* count, pt_t pts[2]) {
    box_t box_a, box_b;
    line_extent(a->start, a->end, &box_a);
    line_extent(b->start, b->end, &box_b);
    return overlap_ends(box_a, box_b, *a, *b, pt_on_line, true, true, count, pts);
}

int arc_overlap_ends(const arc_t* a, const arc_t* b, int32_t* count, pt_t pts[2]) {
    box_t box_a{}, box_b{};
    (void)arc_box(*a, &box_a); // a bad direction leaves the box empty
    (void)arc_box(*b, &box_b);
    // A closed arc has no ends of its own to offer.
    return overlap_ends(box_a, box_b, *a, *b, pt_on_arc, !is_closed(*a), !is_closed(*b), count,
                        pts);
}

int32_t qvsct_points_overlap(uint32_t kind1, const void* data1, uint32_t kind2, const void* data2,
                             int32_t* count, pt_t pts[2]) {
    const uint32_t k1 = elem_kind(kind1);
    const uint32_t k2 = elem_kind(kind2);
    if (k1 == ELEM_LINE && k2 == ELEM_LINE &&
        line_overlap_ends(static_cast<const line_t*>(data1), static_cast<const line_t*>(data2),
                          count, pts))
        return 0;
    if (k1 == ELEM_ARC && k2 == ELEM_ARC &&
        arc_overlap_ends(static_cast<const arc_t*>(data1), static_cast<const arc_t*>(data2), count,
                         pts))
        return 0;
    return qvsct_points(kind1, data1, kind2, data2, count, pts);
}

void line_end_beyond(const line_t* line, pt_t p, pt_t** out) {
    thread_local pt_t end; // each thread its own result
    const double length = pt_dist(line->start.x, line->start.y, line->end.x, line->end.y);
    if (pt_dist(p.x, p.y, line->start.x, line->start.y) > length) {
        end = line->end;
        *out = &end;
    } else if (pt_dist(p.x, p.y, line->end.x, line->end.y) > length) {
        end = line->start;
        *out = &end;
    }
}

void arc_end_beyond(const arc_t* arc, pt_t p, pt_t** out) {
    thread_local pt_t end;
    double s = 0.0, e = 0.0, a = 0.0;
    (void)pt_angle(arc->centre, arc->start, &s); // coincident points give the angle 0
    (void)pt_angle(arc->centre, arc->end, &e);   // coincident points give the angle 0
    (void)pt_angle(arc->centre, p, &a);          // coincident points give the angle 0
    s = ang_norm(s);
    e = ang_norm(e);
    a = ang_norm(a);
    // Sweep from lo to hi counter-clockwise; the gap beyond it is split at its middle and each
    // half belongs to the nearer end (a tie goes to the end at hi).
    const double lo = arc->dir == 1 ? s : e;
    double hi = arc->dir == 1 ? e : s;
    const pt_t lo_end = arc->dir == 1 ? arc->start : arc->end;
    const pt_t hi_end = arc->dir == 1 ? arc->end : arc->start;
    while (hi < lo)
        hi += K_2PI;
    while (a < lo)
        a += K_2PI;
    if (a <= hi)
        return;
    end = lo + K_2PI - a < a - hi ? lo_end : hi_end;
    *out = &end;
}

void elem_snap_end(const elem_t* elem, pt_t p, double tol, pt_t** out) {
    thread_local pt_t snapped;
    *out = nullptr;
    pt_t s{}, e{};
    (void)elem_ends(elem->flags, elem->data, &s, &e); // an unknown kind gives (0, 0)
    for (const pt_t& end : {s, e}) {
        if (pt_match_incl(p, end, tol)) {
            snapped = end;
            *out = &snapped;
            return;
        }
    }
    if (elem_kind(elem->flags) == ELEM_LINE)
        return line_end_beyond(static_cast<const line_t*>(elem->data), p, out);
    if (elem_kind(elem->flags) == ELEM_ARC)
        arc_end_beyond(static_cast<const arc_t*>(elem->data), p, out);
}

void pts_snap_ends(elem_t e1, elem_t e2, int32_t n, pt_t* pts, double tol) {
    for (int32_t i = 0; i < n; ++i) {
        const pt_t q = pts[i];
        pt_t* snapped = nullptr;
        elem_snap_end(&e1, q, tol, &snapped);
        if (snapped != nullptr)
            pts[i] = *snapped;
        elem_snap_end(&e2, q, tol, &snapped);
        if (snapped != nullptr)
            pts[i] = *snapped;
    }
}
