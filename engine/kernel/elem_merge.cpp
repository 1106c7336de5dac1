/*
 * Merges two elements of one kind in two stages: build a candidate that spans both, then accept it
 * only if the defining points of both inputs lie close enough to it. elem_merge unwraps the
 * records, calls the form for their kind and wraps the answer again. Finding no merge is not an
 * error: the status is 0 and *out stays null. Where an input already does the job its own pointer
 * comes back, and elem_merge relies on that identity to return the caller's element instead of a
 * new one.
 */
#include "engine/kernel/elem_merge.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"

#include <cmath>
#include <initializer_list>

namespace {

// Added to the caller's tolerance, so that even a tolerance of 0 accepts points that differ by
// rounding alone.
constexpr double k_same = 1e-6;
constexpr double k_zero = 1e-10;

bool ends_match(pt_t s1, pt_t e1, pt_t s2, pt_t e2) {
    return (pt_match(s1, s2) && pt_match(e1, e2)) || (pt_match(s1, e2) && pt_match(e1, s2));
}

// The lowest and highest of the points along one axis; a later point wins only when it lies at
// least 1e-6 further out, so ties keep the earlier point.
void axis_extremes(const pt_t* pts, int n, bool along_x, pt_t* low, pt_t* high) {
    *low = pts[0];
    *high = pts[0];
    for (int i = 1; i < n; ++i) {
        const double v = along_x ? pts[i].x : pts[i].y;
        const double lo = along_x ? low->x : low->y;
        const double hi = along_x ? high->x : high->y;
        // The limits are read again on each pass because *low and *high move. Keeping the earlier
        // point on a tie favours a's ends over b's, which come later in the list.
        if (v <= lo - k_same)
            *low = pts[i];
        if (v >= hi + k_same)
            *high = pts[i];
    }
}

bool near_segment(pt_t p, const line_t& seg, double limit) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &d);
    return d < limit;
}

bool near_arc(pt_t p, const arc_t& arc, double limit) {
    double d = 0.0;
    arc_point_distance(p, arc, &d);
    return d < limit;
}

// Start and end of an arc in counter-clockwise order.
void arc_ccw_ends(const arc_t& a, pt_t* from, pt_t* to) {
    *from = a.dir == -1 ? a.end : a.start;
    *to = a.dir == -1 ? a.start : a.end;
}

double direction_from(pt_t centre, pt_t p) {
    double a = 0.0;
    (void)pt_angle(centre, p, &a); // coincident points give the angle 0
    // An angle a hair under a full turn and one at 0 are the same direction; folding the first to
    // 0 keeps two nearly equal points from ending up a turn apart.
    a = ang_norm(a);
    if (std::fabs(a - K_2PI) < k_zero)
        a = 0.0;
    return a;
}

// Raises `to` above `from`; a sweep that closes on itself counts as a full turn.
double raise_above(double from, double to) {
    // From 270 to 90 degrees, `to` becomes 450 and the sweep is 180. From 90 to 90 the loop does
    // nothing and the second step gives 450, a sweep of 360 instead of none.
    while (to < from)
        to += K_2PI;
    if (std::fabs(from - to) < k_zero)
        to += K_2PI;
    return to;
}

const arc_t* full_circle_arc(pt_t centre, double radius) {
    arc_t* out = arc_tmp();
    // Start and end share the seam at direction 0, so the middle point is put opposite, at 180
    // degrees, and the arc runs counter-clockwise whatever the inputs did.
    const pt_t seam{centre.x + radius, centre.y};
    *out = {seam, {centre.x - radius, centre.y}, seam, centre, radius, 1, 0.0, 0.0};
    return out;
}

const elem_t* elem_for_record(const elem_t* a, const elem_t* b, const void* record) {
    if (record == nullptr)
        return nullptr;
    // Compares addresses, not contents: a record that belongs to an input hands back that very
    // element, with its flags.
    if (record == a->data)
        return a;
    if (record == b->data)
        return b;
    // Just lines and arcs get this far, since circle_merge answers with a or null. The line is
    // rebuilt from its coordinates because line_merge_span overwrites its one static record on the
    // next call.
    if (elem_kind(a->flags) == ELEM_LINE) {
        const line_t* l = static_cast<const line_t*>(record);
        return elem_tmp_line_xy(l->start.x, l->start.y, l->end.x, l->end.y);
    }
    return elem_tmp_arc(*static_cast<const arc_t*>(record));
}

} // namespace

int line_same_ends(const line_t* a, const line_t* b) {
    return ends_match(a->start, a->end, b->start, b->end) ? 1 : 0;
}

int arc_same_ends(const arc_t* a, const arc_t* b) {
    return ends_match(a->start, a->end, b->start, b->end) ? 1 : 0;
}

const line_t* line_merge_span(const line_t* a, const line_t* b) {
    static line_t span;
    const pt_t pts[4] = {a->start, a->end, b->start, b->end};
    double xmin = pts[0].x, xmax = pts[0].x, ymin = pts[0].y, ymax = pts[0].y;
    for (const pt_t& p : pts) {
        xmin = std::fmin(xmin, p.x);
        xmax = std::fmax(xmax, p.x);
        ymin = std::fmin(ymin, p.y);
        ymax = std::fmax(ymax, p.y);
    }
    // The wider axis is used because ends that hardly differ along an axis cannot be ordered on
    // it. The span runs from low to high, so the travel direction of a and b is not kept in it.
    axis_extremes(pts, 4, xmax - xmin > ymax - ymin, &span.start, &span.end);
    return &span;
}

int32_t line_merge(const line_t* a, const line_t* b, double tol, const line_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const line_t* span = line_merge_span(a, b);
    const double limit = tol + k_same;
    // Lines from (0,0) to (4,0) and from (3,0) to (10,0) give the span (0,0) to (10,0) with all
    // four ends on it, so they merge. If the second ended at (10,5), the end (4,0) would lie well
    // off the span and *out would stay null.
    for (pt_t p : {a->start, a->end, b->start, b->end})
        if (!near_segment(p, *span, limit))
            return 0;
    // Ends match in either order, so an input that equals the span is returned with its own
    // direction. Otherwise the caller gets the static record and must use or copy it before the
    // next span is built.
    if (line_same_ends(span, a))
        *out = a;
    else if (line_same_ends(span, b))
        *out = b;
    else
        *out = span;
    return 0;
}

int arc_covers(const arc_t* a, const arc_t* b, double tol) {
    // The sweep is tested for all three points before any distance is measured; a position of 2
    // for one of them rules covering out.
    const pt_t pts[3] = {b->start, b->mid, b->end};
    for (pt_t p : pts) {
        int32_t position = 0;
        arc_pt_position(*a, p, &position);
        if (position == 2)
            return 0;
    }
    for (pt_t p : pts)
        if (!near_arc(p, *a, tol + k_same))
            return 0;
    return 1;
}

const arc_t* arc_merge_span(const arc_t* a, const arc_t* b) {
    // Arcs that share an end get no span, so those that merely meet end to end stay separate.
    if (pt_match(a->start, b->start) || pt_match(a->start, b->end) || pt_match(a->end, b->start) ||
        pt_match(a->end, b->end))
        return nullptr;
    pt_t sa, ea, sb, eb;
    arc_ccw_ends(*a, &sa, &ea);
    arc_ccw_ends(*b, &sb, &eb);
    const pt_t centre{(a->centre.x + b->centre.x) / 2.0, (a->centre.y + b->centre.y) / 2.0};
    const double c = direction_from(centre, sa);
    const double d = raise_above(c, direction_from(centre, ea));
    const double e = direction_from(centre, sb);
    const double f = raise_above(e, direction_from(centre, eb));

    const pt_t* from = nullptr;
    const pt_t* to = nullptr;
    double overlap_from = 0.0;
    double overlap_to = 0.0;
    bool whole = false;
    // A start of one arc that lies on the other is where the overlap begins, and the union then
    // begins at the other arc's start; the ends work likewise. With a from 10 to 100 degrees and b
    // from 60 to 150, the overlap is 60 to 100 and the union runs from a's start to b's end.
    if (arc_angle_within(e, c, d)) {
        from = &sa;
        overlap_from = e;
    }
    if (arc_angle_within(c, e, f)) {
        // Each arc starts on the other, so together they close the circle: a from 0 to 200 degrees
        // and b from 180 to 380, for example. A union with two ends would not describe that.
        whole = whole || from != nullptr;
        from = &sb;
        overlap_from = c;
    }
    if (arc_angle_within(f, c, d)) {
        to = &ea;
        overlap_to = f;
    }
    if (arc_angle_within(d, e, f)) {
        whole = whole || to != nullptr;
        to = &eb;
        overlap_to = d;
    }
    if (whole)
        return full_circle_arc(centre, (a->radius + b->radius) / 2.0);
    if (from == nullptr || to == nullptr)
        return nullptr;
    // The plain mean of the overlap's angles: an overlap across the direction 0 gives a middle
    // on the far side, and the candidate then fails the distance checks of arc_merge.
    const double m = (overlap_from + overlap_to) / 2.0;
    // The inputs may differ slightly in centre and radius, so the third point is halfway between
    // the two circles at the angle m.
    pt_t m1, m2;
    pt_on_circle(a->centre, a->radius, m, &m1);
    pt_on_circle(b->centre, b->radius, m, &m2);
    arc_t* out = arc_tmp();
    if (arc_from_3pts(*from, {(m1.x + m2.x) / 2.0, (m1.y + m2.y) / 2.0}, *to, out) != 0)
        return nullptr;
    return out;
}

int32_t arc_merge(const arc_t* a, const arc_t* b, double tol, const arc_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Covering must be tried before the span: duplicate arcs share their end points, and
    // arc_merge_span gives null for those. When each covers the other, a wins.
    if (arc_covers(a, b, tol)) {
        *out = a;
        return 0;
    }
    if (arc_covers(b, a, tol)) {
        *out = b;
        return 0;
    }
    const arc_t* span = arc_merge_span(a, b);
    if (span == nullptr)
        return 0;
    const double limit = tol + k_same;
    // The middle points are checked too, since a candidate can pass through all the ends and still
    // bulge differently from the inputs.
    for (pt_t p : {a->start, a->mid, a->end, b->start, b->mid, b->end})
        if (!near_arc(p, *span, limit))
            return 0;
    if (arc_same_ends(span, a))
        *out = a;
    else if (arc_same_ends(span, b))
        *out = b;
    else
        *out = span;
    return 0;
}

int32_t circle_merge(const circle_t* a, const circle_t* b, double tol, const circle_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const double limit = tol + k_same;
    // With tol 0.01, radii 5 and 5.005 about one centre differ by 0.005, below 0.010001, so a is
    // returned. The direction codes are not compared; a's stands.
    if (std::fabs(a->radius - b->radius) < limit &&
        pt_dist(a->centre.x, a->centre.y, b->centre.x, b->centre.y) < limit)
        *out = a;
    return 0;
}

int32_t line_arc_merge(const line_t*, const arc_t*, double, const void** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    return 0;
}

int32_t line_circle_merge(const line_t*, const circle_t*, double, const void** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    return 0;
}

int32_t arc_circle_merge(const arc_t*, const circle_t*, double, const void** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    return 0;
}

int32_t elem_merge(const elem_t* a, const elem_t* b, double tol, const elem_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const uint32_t ka = elem_kind(a->flags);
    const uint32_t kb = elem_kind(b->flags);
    if (ka != kb)
        return 0; // mixed pairs and unsupported kinds never merge
    const void* record = nullptr;
    int32_t st = 0;
    switch (ka) {
    case ELEM_LINE: {
        const line_t* r = nullptr;
        st = line_merge(static_cast<const line_t*>(a->data), static_cast<const line_t*>(b->data),
                        tol, &r);
        record = r;
        break;
    }
    case ELEM_ARC: {
        const arc_t* r = nullptr;
        st = arc_merge(static_cast<const arc_t*>(a->data), static_cast<const arc_t*>(b->data), tol,
                       &r);
        record = r;
        break;
    }
    case ELEM_CIRCLE: {
        const circle_t* r = nullptr;
        st = circle_merge(static_cast<const circle_t*>(a->data),
                          static_cast<const circle_t*>(b->data), tol, &r);
        record = r;
        break;
    }
    default:
        return 0;
    }
    // A null record with status 0 means no merge, and elem_for_record passes it on as a null
    // element.
    if (st != 0)
        return st;
    *out = elem_for_record(a, b, record);
    return 0;
}
