/*
 * Computes where circles, lines, segments and arcs meet and gathers the points in a vector. The
 * basic routines solve for a whole line or circle, working from the foot of the perpendicular or
 * from the line through the centres. The segment and arc routines build on them: the arc ones
 * collect stored ends first and use computed crossings only while there is room for a second
 * point, after checking that these lie on both shapes. A dispatcher picks the routine from the
 * kinds of two elements. The routines for a line given by coefficients stand apart, returning a
 * status and writing plain points.
 */
#include "engine/element/circle_intersections.h"

#include "engine/element/angles.h"
#include "engine/element/extents.h"
#include "engine/element/local_frame.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_common_points.h"

#include <cmath>
#include <initializer_list>

namespace {

// Serves lengths, angles in radians and squared half chords alike. As a limit on a square, 1e-10
// means that a half chord up to 1e-5 collapses into one point.
constexpr double kEqual = 1e-10;

void place(ptvec_t* out, pt_t p) {
    (void)ptvec_add_nth(out, out->count, p.x, p.y); // a full vector keeps the points it has
}

bool full(const ptvec_t* out) {
    return out->count >= 2;
}

pt_t at(const ptvec_t& v, int i) {
    return *v.pts[i];
}

// Adds the computed crossings in `found` that `on_both` accepts: with nothing placed yet both
// candidates in order, with one point placed only the candidate farther from it.
template <typename OnBoth>
void place_crossings(const ptvec_t& found, ptvec_t* out, OnBoth on_both) {
    // Only a pair of crossings is handled here; both callers deal with a single touching point
    // themselves before calling.
    if (found.count == 2) {
        if (out->count == 0) {
            for (int i = 0; i < 2 && !full(out); ++i)
                if (on_both(at(found, i)))
                    place(out, at(found, i));
            return;
        }
        if (full(out))
            return;
        // The point already placed is usually one of the two crossings, up to rounding, so only
        // the farther candidate can be new. With (0, 0) placed and candidates (1e-9, 0) and (3,
        // 4), just (3, 4) is tested.
        const pt_t have = at(*out, 0);
        const pt_t c0 = at(found, 0);
        const pt_t c1 = at(found, 1);
        const double d0 = pt_dist(have.x, have.y, c0.x, c0.y);
        const double d1 = pt_dist(have.x, have.y, c1.x, c1.y);
        const pt_t farther = d0 > d1 ? c0 : c1;
        if (on_both(farther))
            place(out, farther);
    }
}

} // namespace

void circle_touch_point(pt_t c1, double r1, pt_t c2, double r2, pt_t* out) {
    // Centres level in x or y keep that coordinate as stored, without rounding. Otherwise the
    // point divides the centre line by the radii, which holds only when the centres lie r1 + r2
    // apart: (0, 0) and (6, 8) with radii 5 and 5 give (3, 4).
    if (std::fabs(c1.x - c2.x) <= kEqual)
        *out = c1.y >= c2.y ? pt_t{c1.x, c2.y + r2} : pt_t{c1.x, c1.y + r1};
    else if (std::fabs(c1.y - c2.y) <= kEqual)
        *out = c1.x >= c2.x ? pt_t{c2.x + r2, c1.y} : pt_t{c1.x + r1, c1.y};
    else
        *out = {c1.x + r1 * (c2.x - c1.x) / (r1 + r2), c1.y + r1 * (c2.y - c1.y) / (r1 + r2)};
}

void circle_circle_points(pt_t c1, double r1, pt_t c2, double r2, ptvec_t* out) {
    ptvec_clear(out);
    // Equal centres give no points, even for one and the same circle, and would make the division
    // by d below meaningless.
    if (pt_match_incl(c1, c2, kEqual))
        return;
    const double sum = r1 + r2;
    const double d = pt_dist(c1.x, c1.y, c2.x, c2.y);
    // Must come before the test for d above sum, which would drop circles that touch with a gap of
    // a rounding error.
    if (std::fabs(d - sum) <= kEqual) {
        pt_t p;
        circle_touch_point(c1, r1, c2, r2, &p);
        place(out, p);
        return;
    }
    if (d > sum)
        return;
    // Signed distance from c1, towards c2, to the common chord; h2 is the squared half chord.
    // Radii 5 and 5 with d = 6 give a = 3, h2 = 16 and local points (3, -4) and (3, 4).
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    lframe_t frame{};
    (void)frame_from_pts(&frame, &c1, &c2); // the centres lie apart: d is above 0 here
    pt_t p;
    // This catches touching from inside: radii 5 and 2 with d = 3 give a = 5 and h2 = 0.
    if (std::fabs(h2) <= kEqual) {
        const pt_t local = {a, 0.0};
        frame_to_world(&frame, &local, &p);
        place(out, p);
        return;
    }
    // One circle lies within the other without touching: radii 5 and 1 with d = 2 give a = 7 and
    // h2 = -24.
    if (h2 < 0.0)
        return;
    const double h = std::sqrt(h2);
    for (const double side : {-h, h}) {
        const pt_t local = {a, side};
        frame_to_world(&frame, &local, &p);
        place(out, p);
    }
}

void circle_circle_points_rec(const circle_t* a, const circle_t* b, ptvec_t* out) {
    circle_circle_points(a->centre, a->radius, b->centre, b->radius, out);
}

// Appends without clearing, so the caller must pass a cleared vector, as line_circle_points does.
// Only the start's x is used. For radius 5 about the origin, x = 3 gives (3, -4), then (3, 4).
void vline_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out) {
    const double x = line->start.x;
    const double t = std::fabs(x - centre.x);
    if (std::fabs(t - radius) <= kEqual) {
        place(out, {x, centre.y});
    } else if (t <= radius) {
        const double h = std::sqrt(radius * radius - t * t);
        place(out, {x, centre.y - h});
        place(out, {x, centre.y + h});
    }
}

// Also appends without clearing; the left point goes first.
void hline_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out) {
    const double y = line->start.y;
    const double t = std::fabs(y - centre.y);
    if (std::fabs(t - radius) <= kEqual) {
        place(out, {centre.x, y});
    } else if (t <= radius) {
        const double h = std::sqrt(radius * radius - t * t);
        place(out, {centre.x - h, y});
        place(out, {centre.x + h, y});
    }
}

void line_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out) {
    ptvec_clear(out);
    const pt_t p = line->start;
    const pt_t q = line->end;
    // Lines parallel to an axis keep their fixed coordinate exactly. A segment of zero length also
    // ends up here and is treated as a vertical line.
    if (std::fabs(p.x - q.x) <= kEqual)
        return vline_circle_points(line, centre, radius, out);
    if (std::fabs(p.y - q.y) <= kEqual)
        return hline_circle_points(line, centre, radius, out);
    pt_t foot;
    pt_foot_on_line(line, centre, &foot);
    const double d = pt_dist(foot.x, foot.y, centre.x, centre.y);
    // The slack of 1e-6 only lets near misses through to h2, which decides: radius 5 and d =
    // 5.0000005 give a negative h2 and no point. The negated form also stops on NaN.
    if (!(d < radius + 1e-6))
        return;
    const double h2 = radius * radius - d * d;
    if (std::fabs(h2) <= kEqual) {
        place(out, foot);
        return;
    }
    if (h2 < 0.0)
        return;
    const double h = std::sqrt(h2);
    // Along the line: the vector from the foot to the centre turned a quarter clockwise.
    const pt_t v = {centre.y - foot.y, foot.x - centre.x};
    double dx = 0.0;
    double dy = 0.0;
    // The vector v has length d, so h / d scales it to the half chord. When the foot is
    // practically on the centre, v has no reliable direction; the line's own direction and the
    // full radius are used instead.
    if (std::fabs(v.x) >= 5e-7 || std::fabs(v.y) >= 5e-7) {
        // Dividing by the larger component avoids a divisor near zero. Centre (0, 0), radius 5 and
        // foot (2.4, 1.8) give v = (-1.8, 2.4), d = 3, h = 4, so dy = 3.2, dx = -2.4 and the
        // points (0, 5) and (4.8, -1.4).
        if (std::fabs(v.x) <= std::fabs(v.y)) {
            dy = h * v.y / d;
            dx = v.x * dy / v.y;
        } else {
            dx = h * v.x / d;
            dy = v.y * dx / v.x;
        }
    } else {
        const double length = pt_dist(p.x, p.y, q.x, q.y);
        dx = (q.x - p.x) * radius / length;
        dy = (q.y - p.y) * radius / length;
    }
    place(out, {foot.x + dx, foot.y + dy});
    place(out, {foot.x - dx, foot.y - dy});
}

void line_circlerec_points(const line_t* line, const circle_t* circle, ptvec_t* out) {
    line_circle_points(line, circle->centre, circle->radius, out);
}

void seg_circle_points(const line_t* line, pt_t centre, double radius, ptvec_t* out) {
    ptvec_t found{};
    line_circle_points(line, centre, radius, &found);
    ptvec_clear(out);
    for (int i = 0; i < found.count; ++i)
        if (pt_on_line_tol(line, at(found, i), 1e-6))
            place(out, at(found, i));
}

void seg_circlerec_points(const line_t* line, const circle_t* circle, ptvec_t* out) {
    seg_circle_points(line, circle->centre, circle->radius, out);
}

int32_t line_eq_foot(double x0, double y0, double a, double b, double c, pt_t* out) {
    const double k = a * a + b * b;
    // After y is solved, x follows by going back along the normal (a, b), which needs a divisor b
    // away from zero. For x + y - 2 = 0 and the point (0, 0), y = 1 and x = 1.
    if (std::fabs(b) >= 1e-6 && std::fabs(k) >= 1e-6) {
        const double y = (a * a * y0 - a * b * x0 - b * c) / k;
        *out = {x0 - a * (y0 - y) / b, y};
        return 0;
    }
    // With b near zero the line is vertical at x = -c / a, and the foot keeps the height of the
    // point.
    if (std::fabs(b) < 1e-6 && std::fabs(a) >= 1e-6) {
        *out = {-c / a, y0};
        return 0;
    }
    *out = {0.0, 0.0};
    return kern_err_raise(ST_BAD_STATE);
}

int32_t line_eq_circle_points(double a, double b, double c, circle_t circle, int32_t* count,
                              pt_t* out) {
    // Zeroed before the arguments are checked, so a failing call leaves no stale count.
    if (count != nullptr)
        *count = 0;
    if ((std::fabs(a) < 1e-6 && std::fabs(b) < 1e-6) || circle.radius <= 0.0 || out == nullptr ||
        count == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    const double k = 1.0 / (a * a + b * b);
    // The line's point nearest the origin, from which t is measured. For 3x + 4y - 10 = 0 it is
    // (1.2, 1.6), with direction (0.8, -0.6).
    const pt_t p0 = {-c * k * a, -c * k * b};
    const double s = std::sqrt(k);
    const pt_t dir = {b * s, -a * s};
    const double l2 = dir.x * dir.x + dir.y * dir.y;
    if (l2 < 1e-6)
        return kern_err_raise(ST_BAD_STATE);
    const pt_t w = {circle.centre.x - p0.x, circle.centre.y - p0.y};
    // Cross product, the signed distance from the line to the centre, as dir has unit length up to
    // rounding. In the example above, a centre at the origin gives q = -2.
    const double q = dir.x * w.y - dir.y * w.x;
    // Apart, touching or crossing is decided on the gap between the line and the circle in
    // millimetres against the point tolerance, so the answer holds at board scale and for tiny
    // circles alike.
    const double gap = std::fabs(q) / std::sqrt(l2) - circle.radius;
    if (gap > 1e-6)
        return 0;
    const double t0 = dir.x * w.x + dir.y * w.y;
    auto point_at = [&](double t) { return pt_t{p0.x + t * dir.x, p0.y + t * dir.y}; };
    if (gap >= -1e-6) {
        *count = 1;
        // A touching point is taken on the line, so it may miss the circle by up to the tolerance.
        out[0] = point_at(t0 / l2);
        return 0;
    }
    const double disc = std::fmax(circle.radius * circle.radius * l2 - q * q, 0.0);
    *count = 2;
    out[0] = point_at((t0 - std::sqrt(disc)) / l2);
    out[1] = point_at((t0 + std::sqrt(disc)) / l2);
    return 0;
}

int ptvec_has(const ptvec_t* vec, double x, double y) {
    for (int i = 0; i < vec->count; ++i)
        if (pt_match_incl(*vec->pts[i], {x, y}, kEqual))
            return 1;
    return 0;
}

int pt_on_line_and_arc(const line_t* line, const arc_t* arc, const pt_t* p, double tol) {
    return pt_on_line_tol(line, *p, tol) && pt_on_arc_tol(arc, *p, tol) ? 1 : 0;
}

int pt_on_both_arcs(const arc_t* a, const arc_t* b, const pt_t* p, double tol) {
    return pt_on_arc_tol(a, *p, tol) && pt_on_arc_tol(b, *p, tol) ? 1 : 0;
}

int pt_in_arc_open(const pt_t* p, const arc_t* arc) {
    if (pt_match_incl(*p, arc->start, kEqual) || pt_match_incl(*p, arc->end, kEqual))
        return 0;
    // The radius is measured from the start point, not read from the record, so the test follows
    // the stored ends.
    const double rs = pt_dist(arc->centre.x, arc->centre.y, arc->start.x, arc->start.y);
    const double rp = pt_dist(arc->centre.x, arc->centre.y, p->x, p->y);
    if (std::fabs(rs - rp) > kEqual)
        return 0;
    // Swapping the ends for the other direction makes the range run counter-clockwise from lo to
    // hi in both cases.
    const double lo = ang_norm(arc->dir == 1 ? arc->start_angle : arc->end_angle);
    double hi = ang_norm(arc->dir == 1 ? arc->end_angle : arc->start_angle);
    double a = 0.0;
    (void)pt_angle(arc->centre, *p, &a); // coincident points give the angle 0
    a = ang_norm(a);
    if (std::fabs(a - lo) <= kEqual || std::fabs(a - hi) <= kEqual)
        return 0;
    // Lifts hi and the point's angle past lo when the sweep crosses angle 0: lo = 5.5 and hi = 0.5
    // make hi about 6.78, so an angle of 0.2 becomes 6.48 and lies inside, while 1.0 becomes 7.28
    // and does not.
    while (hi < lo)
        hi += K_2PI;
    while (a < lo)
        a += K_2PI;
    return lo < a && a < hi ? 1 : 0;
}

void line_arc_common_points(const line_t* line, const arc_t* arc, ptvec_t* out) {
    ptvec_clear(out);
    // An arc whose ends coincide skips the stage for shared and touching ends and relies on the
    // computed crossings.
    const bool closed = pt_match_incl(arc->start, arc->end, kEqual);
    if (!closed) {
        const pt_t pairs[4][2] = {{line->start, arc->start},
                                  {line->start, arc->end},
                                  {line->end, arc->start},
                                  {line->end, arc->end}};
        for (const auto& pair : pairs)
            if (!full(out) && pt_match_incl(pair[0], pair[1], kEqual))
                place(out, pair[0]);
        // A shared end also lies on the other element, so without the check against the vector it
        // would be added twice.
        auto add_if_new = [&](pt_t p, bool on) {
            if (!full(out) && on && !ptvec_has(out, p.x, p.y))
                place(out, p);
        };
        add_if_new(arc->start, pt_on_line_tol(line, arc->start, kEqual));
        add_if_new(arc->end, pt_on_line_tol(line, arc->end, kEqual));
        add_if_new(line->start, pt_on_arc_tol(arc, line->start, kEqual));
        add_if_new(line->end, pt_on_arc_tol(arc, line->end, kEqual));
    }
    if (full(out))
        return;
    ptvec_t found{};
    line_circle_points(line, arc->centre, arc->radius, &found);
    if (found.count == 1) {
        if (out->count != 0)
            return;
        // An open arc with an end on the line has already placed it above, so these two end tests
        // matter for a closed arc, where the stored end is preferred to the computed point.
        if (pt_on_line_tol(line, arc->start, kEqual))
            place(out, arc->start);
        else if (pt_on_line_tol(line, arc->end, kEqual))
            place(out, arc->end);
        else if (pt_on_line_and_arc(line, arc, found.pts[0], kEqual))
            place(out, at(found, 0));
        return;
    }
    place_crossings(found, out, [&](pt_t p) { return pt_on_line_and_arc(line, arc, &p, kEqual); });
}

void arc_arc_common_points(const arc_t* a, const arc_t* b, ptvec_t* out) {
    ptvec_clear(out);
    const pt_t pairs[4][2] = {
        {a->start, b->start}, {a->start, b->end}, {a->end, b->start}, {a->end, b->end}};
    for (const auto& pair : pairs)
        if (!full(out) && pt_match_incl(pair[0], pair[1], kEqual))
            place(out, pair[0]);
    // The circle routine returns nothing for equal centres, so overlaps must be found here. Arcs
    // over 0 to 90 and 45 to 135 degrees give the first arc's end at 90, then the second's start
    // at 45. Differing radii are rejected by pt_in_arc_open.
    if (pt_match_incl(a->centre, b->centre, kEqual)) {
        // Arcs of one circle: the ends of each that lie inside the other.
        const pt_t ends[4] = {a->start, a->end, b->start, b->end};
        for (int i = 0; i < 4 && !full(out); ++i)
            if (pt_in_arc_open(&ends[i], i < 2 ? b : a))
                place(out, ends[i]);
    }
    if (full(out))
        return;
    ptvec_t found{};
    circle_circle_points(a->centre, a->radius, b->centre, b->radius, &found);
    if (found.count == 1) {
        // A touching point is added only to an empty vector, since a shared end there would
        // already be that point.
        if (out->count == 0 && pt_on_both_arcs(a, b, found.pts[0], kEqual))
            place(out, at(found, 0));
        return;
    }
    place_crossings(found, out, [&](pt_t p) { return pt_on_both_arcs(a, b, &p, kEqual); });
}

void qvsct_common_ends(const elem_t* a, const elem_t* b, ptvec_t* out) {
    ptvec_clear(out);
    const uint32_t ka = elem_kind(a->flags);
    const uint32_t kb = elem_kind(b->flags);
    // All four views are formed before the kinds are compared; only those matching the kinds may
    // be read.
    const auto* la = static_cast<const line_t*>(a->data);
    const auto* lb = static_cast<const line_t*>(b->data);
    const auto* aa = static_cast<const arc_t*>(a->data);
    const auto* ab = static_cast<const arc_t*>(b->data);
    if (ka == ELEM_LINE && kb == ELEM_LINE)
        return line_line_common_points(la, lb, out);
    if (ka == ELEM_LINE && kb == ELEM_ARC)
        return line_arc_common_points(la, ab, out);
    // Operands are swapped because the routine takes the line first, so the same points result for
    // either order of the elements.
    if (ka == ELEM_ARC && kb == ELEM_LINE)
        return line_arc_common_points(lb, aa, out);
    if (ka == ELEM_ARC && kb == ELEM_ARC)
        return arc_arc_common_points(aa, ab, out);
}
