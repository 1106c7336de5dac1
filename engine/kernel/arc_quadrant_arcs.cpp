/*
 * Cuts an arc into pieces at the axis directions, or down to the parts that lie inside an angular
 * window. Both jobs are worked out for counter-clockwise arcs only: a clockwise arc is copied and
 * reversed, goes through the same code, and its pieces are turned back afterwards. The quadrant
 * split walks from axis to axis, but a closed arc is built from a list of its axis points instead.
 * What arc_quadrant_arcs and the clips return lives in two thread-local buffers, so a later call
 * on the same thread overwrites it.
 */
#include "engine/kernel/arc_quadrant_arcs.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/point_match.h"
#include "engine/kernel/directions.h"

#include <cmath>

namespace {

// Serves both as an angle tolerance in radians and as a distance tolerance between coordinates.
constexpr double k_eps = 1e-10;

thread_local arc_t g_quadrant_pieces[6];
thread_local arc_t g_clip_slots[2];

// The first quadrant direction above s (in [0, 2pi)).
double next_axis_above(double s) {
    // The comparisons are strict, so an angle exactly on an axis yields the following one: pi/2
    // gives pi.
    if (s < K_PI_2)
        return K_PI_2;
    if (s < K_PI)
        return K_PI;
    if (s < K_3PI_2)
        return K_3PI_2;
    return K_2PI;
}

bool is_closed(const arc_t& a) {
    return pt_match_incl(a.start, a.end, k_eps);
}

double norm_angle_to(pt_t centre, pt_t p) {
    double a = 0.0;
    (void)pt_angle(centre, p, &a); // coincident points give the angle 0
    return ang_norm(a);
}

void reverse_pieces(int32_t n, arc_t* pieces) {
    for (int32_t i = 0, j = n - 1; i < j; ++i, --j) {
        const arc_t t = pieces[i];
        pieces[i] = pieces[j];
        pieces[j] = t;
    }
    // Swapping the order is not enough: each piece must also exchange its own ends, so that the
    // end of one meets the start of the next again.
    for (int32_t i = 0; i < n; ++i)
        (void)arc_reverse(&pieces[i]); // a member of the array, never null
}

} // namespace

void circle_axis_pt(const arc_t* arc, int32_t index, pt_t* out) {
    *out = arc->centre;
    if (index >= 0 && index <= 3)
        circle_axis_point(arc, index + 1, out);
}

void arc_start_quadrant(const arc_t* arc, int32_t* index, const pt_t** point) {
    const pt_t s = arc->start;
    const pt_t c = arc->centre;
    *point = nullptr;
    if (std::fabs(c.y - s.y) < k_eps) {
        *index = c.x < s.x ? 0 : 2;
        return;
    }
    if (std::fabs(c.x - s.x) < k_eps) {
        *index = s.y > c.y ? 1 : 3;
        return;
    }
    *point = &arc->start;
    // With the centre at (0, 0) and the start at (-3, 4) the next axis counter-clockwise is -x, so
    // the index is 2 and circle_axis_list yields the start, -x, -y, +x, +y.
    if (s.x > c.x)
        *index = s.y >= c.y ? 1 : 0;
    else
        *index = s.y > c.y ? 2 : 3;
}

void circle_axis_list(const arc_t* arc, int32_t* count, pt_t* points) {
    int32_t index = 0;
    const pt_t* extra = nullptr;
    arc_start_quadrant(arc, &index, &extra);
    int32_t n = 0;
    if (extra != nullptr)
        points[n++] = *extra;
    for (int32_t i = 0; i < 4; ++i)
        circle_axis_pt(arc, (index + i) % 4, &points[n++]);
    *count = n;
}

void circle_quarter_arcs(const arc_t* arc, int32_t* count, arc_t* pieces) {
    pt_t points[5];
    int32_t n = 0;
    circle_axis_list(arc, &n, points);
    // The modulo joins the last point back to the first and closes the ring. Direction 1 is fixed
    // because arc_quadrant_arcs_cw reverses a clockwise arc before it gets here.
    for (int32_t i = 0; i < n; ++i)
        (void)arc_make(points[i], points[(i + 1) % n], arc->centre, 1,
                       &pieces[i]); // a degenerate arc stays a chord (radius -1)
    *count = n;
}

void arc_circle_point_at(const arc_t* arc, double angle, pt_t* out) {
    const double a = ang_norm(angle);
    // The cosine of a rounded pi/2 is not exactly 0, so near an axis the point comes from
    // circle_axis_pt instead of the trigonometry.
    const double axes[4] = {0.0, K_PI_2, K_PI, K_3PI_2};
    for (int32_t i = 0; i < 4; ++i)
        if (std::fabs(a - axes[i]) <= k_eps)
            return circle_axis_pt(arc, i, out);
    pt_on_circle(arc->centre, arc->radius, a, out);
}

int32_t arc_piece_between(const arc_t* arc, double a1, double a2, const pt_t* start,
                          const pt_t* end, int32_t dir, arc_t* out) {
    pt_t s, e;
    if (start)
        s = *start;
    else
        arc_circle_point_at(arc, a1, &s);
    if (end)
        e = *end;
    else
        arc_circle_point_at(arc, a2, &e);
    return arc_make(s, e, arc->centre, dir, out);
}

void arc_quadrant_arcs_ccw(const arc_t* arc, int32_t* count, arc_t* pieces) {
    // The ends of a closed arc normalise to about the same angle, which the walk below could take
    // for no sweep at all, so this case must be caught first.
    if (is_closed(*arc))
        return circle_quarter_arcs(arc, count, pieces);
    const double s = ang_norm(arc->start_angle);
    double e = ang_norm(arc->end_angle);
    while (e < s)
        e += K_2PI;
    double c = s;
    // A start a rounding error below an axis starts at that axis: the piece up to it would
    // have no length, and an arc whose ends meet reads as the whole circle.
    double o = next_axis_above(s + k_eps);
    int32_t n = 0;
    // From 30 to 200 degrees the first cut is at 90, giving 30-90 and 90-180; the next axis, 270,
    // lies beyond the end, so 180-200 is the last piece.
    for (;;) {
        const bool last = !(e - k_eps > o);
        const double r = last ? e : o;
        // The outer ends use the arc's own points, so that a round trip through angles does not
        // shift them.
        const pt_t* from = std::fabs(c - s) <= k_eps ? &arc->start : nullptr;
        const pt_t* to = std::fabs(r - e) <= k_eps ? &arc->end : nullptr;
        // a piece of the arc's own circle
        (void)arc_piece_between(arc, c, r, from, to, 1, &pieces[n++]);
        // Less than a full turn crosses at most four axes, which makes five pieces; the count
        // check ends the walk there.
        if (last || n == 5)
            break;
        c = r;
        o = r + K_PI_2;
    }
    *count = n;
}

void arc_quadrant_arcs_cw(const arc_t* arc, int32_t* count, arc_t* pieces) {
    arc_t reversed = *arc;
    (void)arc_reverse(&reversed); // a local arc is never null
    arc_quadrant_arcs_ccw(&reversed, count, pieces);
    reverse_pieces(*count, pieces);
}

int32_t arc_quadrant_arcs(const arc_t* arc, int32_t* count, arc_t** array) {
    if (arc == nullptr || count == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (arc->dir == 1)
        arc_quadrant_arcs_ccw(arc, count, g_quadrant_pieces);
    else
        arc_quadrant_arcs_cw(arc, count, g_quadrant_pieces);
    // Replaces whatever radius arc_make stored, including the -1 of a degenerate piece. The ccw
    // and cw functions called directly skip this step.
    for (int32_t i = 0; i < *count; ++i)
        g_quadrant_pieces[i].radius = arc->radius;
    if (array)
        *array = g_quadrant_pieces;
    return 0;
}

double ang_ccw_span(double a, double b) {
    a = ang_norm(a);
    b = ang_norm(b);
    // From 350 to 10 degrees b becomes 370 and the span is 20. The early exit keeps a b that lies
    // a rounding error below a from counting as a whole turn; the result is then slightly
    // negative.
    while (b < a) {
        if (std::fabs(a - b) < k_eps)
            break;
        b += K_2PI;
    }
    return b - a;
}

arc_t* arc_clip_piece(const arc_t* arc, double from, double to, int32_t slot) {
    arc_t* out = &g_clip_slots[slot == 1 ? 1 : 0];
    *out = *arc;
    pt_on_circle(arc->centre, arc->radius, from, &out->start);
    pt_on_circle(arc->centre, arc->radius, to, &out->end);
    out->start_angle = from;
    out->end_angle = to;
    // The copied middle point would lie outside the piece; give the piece its own (pieces are
    // cut from counter-clockwise arcs).
    pt_on_circle(arc->centre, arc->radius, from + ang_ccw_span(from, to) / 2.0, &out->mid);
    return out;
}

// Writes only the entries of pair for which a piece exists, so both must be null on entry, as
// arc_clip_angles makes them.
void arc_clip_ccw(const arc_t* arc, double a, double b, arc_t** pair) {
    a = ang_norm(a);
    b = ang_norm(b);
    while (b < a - k_eps)
        b += K_2PI;
    const double s = norm_angle_to(arc->centre, arc->start);
    double e = norm_angle_to(arc->centre, arc->end);
    while (e < s - k_eps)
        e += K_2PI;
    if (std::fabs(a - b) < k_eps) {
        g_clip_slots[0] = *arc; // a full window: the whole arc
        pair[0] = &g_clip_slots[0];
        return;
    }
    if (angle_in_range(a, s, e)) {
        // For an arc from 0 to 270 and a window from 180 round to 90, the arc has 90 degrees left
        // after 180 but the window spans 270. The first piece is therefore 180-270, and the
        // wrapped part 0-90 becomes the second.
        if (ang_ccw_span(a, e) + k_eps >= ang_ccw_span(a, b)) {
            pair[0] = arc_clip_piece(arc, a, b, 0);
            return;
        }
        pair[0] = arc_clip_piece(arc, a, e, 0);
        if (angle_in_range(b, s, e))
            pair[1] = arc_clip_piece(arc, s, b, 1);
        return;
    }
    // The window opens outside the arc: it either closes inside it, leaving the part from the
    // start to b, or contains the start and so takes the whole arc.
    if (angle_in_range(b, s, e))
        pair[0] = arc_clip_piece(arc, s, b, 0);
    else if (angle_in_range(s, a, b))
        pair[0] = arc_clip_piece(arc, s, e, 0);
}

void arc_clip_cw(const arc_t* arc, double a, double b, arc_t** pair) {
    arc_t reversed = *arc;
    (void)arc_reverse(&reversed); // a local arc is never null
    // The window keeps its counter-clockwise sense although the arc is reversed, so a and b are
    // not swapped.
    arc_clip_ccw(&reversed, a, b, pair);
    for (int32_t i = 0; i < 2; ++i)
        if (pair[i])
            (void)arc_reverse(pair[i]); // checked above
}

void arc_clip_angles(const arc_t* arc, double a, double b, arc_t** pair) {
    pair[0] = nullptr;
    pair[1] = nullptr;
    if (arc == nullptr)
        return;
    return arc->dir == 1 ? arc_clip_ccw(arc, a, b, pair) : arc_clip_cw(arc, a, b, pair);
}

void arc_clip_pts(const arc_t* arc, pt_t p1, pt_t p2, arc_t** pair) {
    if (arc == nullptr) {
        pair[0] = pair[1] = nullptr;
        return;
    }
    double a = 0.0, b = 0.0;
    (void)pt_angle(arc->centre, p1, &a); // coincident points give the angle 0
    (void)pt_angle(arc->centre, p2, &b); // coincident points give the angle 0
    arc_clip_angles(arc, a, b, pair);
}
