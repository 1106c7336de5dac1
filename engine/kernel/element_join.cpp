/*
 * Finds one common point for the end of a first element and the start of a second, and builds
 * trimmed or extended copies that meet there. elem_join returns the inputs when the ends already
 * match, else picks a record routine by the pair of kinds and wraps its results as temporary
 * elements. The routines that involve an arc try real crossings first, then points derived from
 * the whole circles, and last a middle point between the two elements. Status 0 with null outputs
 * means that no joint was found, so a caller has to test the outputs as well as the status.
 */
#include "engine/kernel/element_join.h"

#include "engine/element/angles.h"
#include "engine/element/arc_curve_points.h"
#include "engine/element/arc_queries.h"
#include "engine/element/circle_circle.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/line_line.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

// The comparison is strict, yet a gap of 0 still accepts distances below 1e-6. A negative d passes
// for any gap of zero or more, which matters for the signed distances in the two gap-point
// helpers.
bool within_gap(double d, double gap) {
    return d < gap + 1e-6;
}

double dist(pt_t a, pt_t b) {
    return pt_dist(a.x, a.y, b.x, b.y);
}

double seg_distance(pt_t p, const line_t& l) {
    double d = 0.0;
    pt_seg_distance(p.x, p.y, l.start.x, l.start.y, l.end.x, l.end.y, &d);
    return d;
}

double arc_distance(pt_t p, const arc_t& a) {
    double d = 0.0;
    arc_point_distance(p, a, &d);
    return d;
}

circle_t circle_of(const arc_t& a) {
    return {1, a.centre, a.radius};
}

// Candidate points of a joint and the two ends it joins.
struct candidates {
    int32_t n = 0;
    pt_t pts[2];
};

// The only candidate within the gap of both ends.
bool single_within(const candidates& c, pt_t end1, pt_t start2, double gap, pt_t* out) {
    int32_t found = 0;
    for (int32_t i = 0; i < c.n; ++i) {
        if (within_gap(dist(c.pts[i], end1), gap) && within_gap(dist(c.pts[i], start2), gap)) {
            *out = c.pts[i];
            ++found;
        }
    }
    // Two matches count as a failure although *out already holds the later one; line_arc_joint
    // then lets best_within choose between them.
    return found == 1;
}

// Among the candidates within the gap of both ends, the one with the least sum of distances.
bool best_within(const candidates& c, pt_t end1, pt_t start2, double gap, pt_t* out) {
    bool found = false;
    double best = 0.0;
    for (int32_t i = 0; i < c.n; ++i) {
        const double d1 = dist(c.pts[i], end1);
        const double d2 = dist(c.pts[i], start2);
        if (!within_gap(d1, gap) || !within_gap(d2, gap))
            continue;
        // The strict comparison keeps the earlier candidate when two sums are equal.
        if (!found || d1 + d2 < best) {
            best = d1 + d2;
            *out = c.pts[i];
            found = true;
        }
    }
    return found;
}

// Candidates when a line does not cross an arc: its crossings with the whole circle, else the
// circle point facing the segment when the circle lies within the gap of it.
candidates join_arc_gap_point(const line_t& l, const arc_t& a, double gap) {
    candidates c;
    (void)qvsct_line_circle_points(l, circle_of(a), &c.n,
                                   c.pts); // a circle without radius gives no candidates
    if (c.n > 0)
        return c;
    double d = 0.0;
    ptvec_t vec;
    ptvec_clear(&vec);
    pt_seg_nearest(a.centre.x, a.centre.y, l.start.x, l.start.y, l.end.x, l.end.y, &d, &vec);
    // Entry 1 is used as the segment's point nearest the centre. Its distance less the radius is
    // the space left to the circle: 5.2 from the centre with radius 5 gives 0.2. Inside the circle
    // the value is negative and passes, so the distance to the ends is left to best_within in
    // line_arc_joint.
    const pt_t nearest = *vec.pts[1];
    if (within_gap(dist(nearest, a.centre) - a.radius, gap)) {
        double angle = 0.0;
        (void)pt_angle(a.centre, nearest, &angle); // coincident points give the angle 0
        pt_on_circle(a.centre, a.radius, angle, &c.pts[0]);
        c.n = 1;
    }
    return c;
}

// Candidates when two arcs do not cross: their circles' crossings, else the middle of the gap
// between the circles on the line of their centres.
candidates arc_arc_gap_point(const arc_t& a, const arc_t& b, double gap) {
    candidates c;
    (void)qvsct_circle_circle_points(
        circle_of(a), circle_of(b), &c.n,
        c.pts); // circles without radius or of one circle give no candidates
    if (c.n >= 1)
        return c;
    c.n = 0;
    // Half the space between the circles. Centres 10 apart with radii 4 and 4 give h = 1, and the
    // point 4 + 1 = 5 from a's centre lies 1 from either circle. Since the half is compared,
    // circles up to about twice the gap apart still qualify.
    const double h = (dist(a.centre, b.centre) - a.radius - b.radius) * 0.5;
    if (within_gap(h, gap)) {
        double angle = 0.0;
        (void)pt_angle(a.centre, b.centre, &angle); // coincident points give the angle 0
        pt_on_circle(a.centre, a.radius + h, angle, &c.pts[0]);
        c.n = 1;
    }
    return c;
}

// The joint of a line and an arc; `line_first` when the line comes first (its end meets the
// arc's start), else the arc's end meets the line's start.
bool line_arc_joint(const line_t& l, const arc_t& a, double gap, bool line_first, pt_t* x) {
    const pt_t line_end = line_first ? l.end : l.start;
    const pt_t arc_end = line_first ? a.start : a.end;
    candidates c;
    int32_t flags[2];
    (void)qvsct_line_arc_points_flag(l, a, &c.n, c.pts, flags); // no crossing leaves no candidates
    if (single_within(c, line_end, arc_end, gap, x))
        return true;
    // A crossing that lies out of reach of the ends still counts here, so the circle-based
    // candidates are skipped and only the middle of the gap remains.
    if (c.n < 1)
        c = join_arc_gap_point(l, a, gap);
    if (best_within(c, line_end, arc_end, gap, x))
        return true;
    // The last resort: the middle of the gap when each end lies near the other element.
    if (within_gap(arc_distance(line_end, a), gap) && within_gap(seg_distance(arc_end, l), gap)) {
        *x = pt_halfway(line_end, arc_end);
        return true;
    }
    return false;
}

line_t* line_copy(const line_t& l) {
    line_t* out = line_tmp();
    *out = l;
    return out;
}

arc_t* arc_copy(const arc_t& a) {
    arc_t* out = arc_tmp();
    *out = a;
    return out;
}

bool arcs_same_direction(const arc_t& a, const arc_t& b) {
    return (a.dir == 1) == (b.dir == 1);
}

// Fallback joint for arcs without a usable crossing. Each of the two ends to be joined must lie
// near the other arc, and the middle point found must again lie near both; *out is written only
// then.
bool arc_arc_mid(const arc_t& a1, const arc_t& a2, double gap, pt_t* out) {
    if (!within_gap(arc_distance(a1.end, a2), gap) || !within_gap(arc_distance(a2.start, a1), gap))
        return false;
    pt_t p1 = a1.end;
    pt_t p2 = a2.start;
    // The ends can be far apart although each is near the other arc, as when two nearly concentric
    // arcs overlap. The middle of the straight line between them would fall off the curve, so both
    // points first move to one common angle.
    if (arcs_same_direction(a1, a2) && !(dist(a1.end, a2.start) <= gap + 1e-6)) {
        double e = ang_norm(a1.end_angle);
        double s = ang_norm(a2.start_angle);
        int32_t pos = 0;
        arc_pt_position(a2, a1.end, &pos);
        const bool raise_e = (pos == 1) == (a1.dir == 1);
        // The angles must be put in order across the zero direction before they are averaged. With
        // e = 350 and s = 10 degrees and raise_e false, s becomes 370 and the mean 360; the plain
        // mean of 180 would lie on the far side. The 1e-10 test keeps two nearly equal angles from
        // being parted by a full turn.
        if (raise_e)
            while (e < s && std::fabs(e - s) >= 1e-10)
                e += K_2PI;
        else
            while (s < e && std::fabs(e - s) >= 1e-10)
                s += K_2PI;
        const double t = (s + e) / 2.0;
        pt_on_circle(a1.centre, a1.radius, t, &p1);
        pt_on_circle(a2.centre, a2.radius, t, &p2);
    }
    const pt_t m = pt_halfway(p1, p2);
    if (!within_gap(arc_distance(m, a2), gap) || !within_gap(arc_distance(m, a1), gap))
        return false;
    *out = m;
    return true;
}

// Null passes through, so a merged line's missing second half stays null in the result of
// elem_join.
elem_t* elem_tmp_of_line(const line_t* l) {
    return l ? elem_tmp_line_xy(l->start.x, l->start.y, l->end.x, l->end.y) : nullptr;
}

elem_t* elem_tmp_of_arc(const arc_t* a) {
    return a ? elem_tmp_arc(*a) : nullptr;
}

} // namespace

pt_t line_line_join_refine(const line_t* a, const line_t* b, pt_t crossing) {
    double a1 = 0.0, a2 = 0.0;
    (void)pt_angle(a->end, a->start, &a1); // coincident points give the angle 0
    (void)pt_angle(b->start, b->end, &a2); // coincident points give the angle 0
    // a is measured backwards from its end and b forwards from its start, so a straight run
    // differs by half a turn. Angles of 181 and 359 degrees differ by 178, which gives a deviation
    // of 2 degrees.
    const double dev = std::fabs(std::fabs(ang_norm(a1) - ang_norm(a2)) - K_PI);
    if (dev > 5.0 * K_PI / 180.0)
        return crossing;
    const pt_t m = pt_halfway(a->end, b->start);
    const double dx = dist(a->end, crossing) + dist(b->start, crossing);
    // dm equals the plain distance between the two ends, which no other point can undercut.
    // Rounding aside, the crossing is therefore kept only when it lies on the straight segment
    // between them.
    const double dm = dist(a->end, m) + dist(b->start, m);
    return dm < dx ? m : crossing;
}

int32_t line_line_join(const line_t* a, const line_t* b, double gap, line_t** out1, line_t** out2) {
    // The outputs point to these two lines, so the next call overwrites an earlier result;
    // elem_join copies the coordinates into temporary elements at once.
    static line_t first;
    static line_t second;
    if (out1 == nullptr || out2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out1 = nullptr;
    *out2 = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    int32_t n = 0, code = 0;
    pt_t x{};
    qvsct_line_line_points_flag(*a, *b, &n, &x, &code);
    // A crossing is accepted however far it lies from the ends; the gap is read only when there is
    // none.
    if (n > 0) {
        x = line_line_join_refine(a, b, x);
        first = {a->start, x};
        second = {x, b->end};
        *out1 = &first;
        *out2 = &second;
        return 0;
    }
    if (code != 1) {
        double d = 0.0;
        qvsct_line_line_distance_value(*a, *b, &d);
        if (gap + 1e-6 >= d)
            code = 1;
    }
    if (code == 1) {
        // Lines (0,0)-(4,0) and (5,0)-(9,0) become (0,0)-(9,0). The second output stays null,
        // which tells the caller that one element replaces two.
        first = {a->start, b->end}; // parallel lines merge into one
        *out1 = &first;
    }
    return 0;
}

int32_t line_arc_join(const line_t* line, const arc_t* arc, double gap, line_t** out1,
                      arc_t** out2) {
    if (out1 == nullptr || out2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out1 = nullptr;
    *out2 = nullptr;
    if (line == nullptr || arc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    pt_t x;
    // x is set only when a joint is found, so it must not be read before this test.
    if (!line_arc_joint(*line, *arc, gap, true, &x))
        return 0;
    *out1 = line_copy(*line);
    (void)line_set_end(*out1, x.x, x.y); // the copy is never null
    *out2 = arc_copy(*arc);
    arc_set_start_fit(*out2, x.x, x.y);
    return 0;
}

int32_t arc_line_join(const arc_t* arc, const line_t* line, double gap, arc_t** out1,
                      line_t** out2) {
    if (out1 == nullptr || out2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out1 = nullptr;
    *out2 = nullptr;
    if (line == nullptr || arc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    pt_t x;
    if (!line_arc_joint(*line, *arc, gap, false, &x))
        return 0;
    *out1 = arc_copy(*arc);
    arc_set_end_fit(*out1, x.x, x.y);
    *out2 = line_copy(*line);
    (void)line_set_start(*out2, x.x, x.y); // the copy is never null
    return 0;
}

int arc_arc_join_reject(const arc_t* a, const arc_t* b, pt_t joint) {
    int32_t pos = 0, side = 0;
    arc_pt_relation(*a, joint, &pos, &side);
    // A joint past the first arc's end is allowed because that end is about to be moved there. For
    // the second arc the allowed side is the other one, before its start.
    if (pos != 1 && side != 2)
        return 1;
    arc_pt_relation(*b, joint, &pos, &side);
    return pos != 1 && side != 1 ? 1 : 0;
}

int32_t arc_arc_join(const arc_t* a, const arc_t* b, double gap, arc_t** out1, arc_t** out2) {
    if (out1 == nullptr || out2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out1 = nullptr;
    *out2 = nullptr;
    if (a == nullptr || b == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    candidates c;
    int32_t flags[2] = {2, 2};
    (void)qvsct_arc_arc_points_flag(*a, *b, &c.n, c.pts,
                                    flags); // arcs of one circle give no candidates
    pt_t x;
    bool found = false;
    int32_t on_both = 0;
    for (int32_t i = 0; i < c.n; ++i)
        if (flags[i] == 0) {
            x = c.pts[i];
            ++on_both;
        }
    // A single crossing that lies on both arcs wins without a gap test. With none or two, all
    // candidates compete by their distance to the ends, including those that lie on only one arc.
    if (on_both == 1) {
        found = true;
    } else {
        if (c.n < 1)
            c = arc_arc_gap_point(*a, *b, gap);
        found = best_within(c, a->end, b->start, gap, &x);
    }
    // Rejection is not final: arc_arc_mid still gets a try, and its point does not go through this
    // test.
    if (found && arc_arc_join_reject(a, b, x))
        found = false;
    if (!found && !arc_arc_mid(*a, *b, gap, &x))
        return 0;
    *out1 = arc_copy(*a);
    arc_set_end_fit(*out1, x.x, x.y);
    *out2 = arc_copy(*b);
    arc_set_start_fit(*out2, x.x, x.y);
    return 0;
}

int32_t elem_join(const elem_t* first, const elem_t* second, double gap, const elem_t** out1,
                  const elem_t** out2) {
    if (out1 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out1 = nullptr;
    if (out2 == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out2 = nullptr;
    if (first == nullptr || second == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    pt_t end{}, start{};
    (void)elem_end(first->flags, first->data, &end);       // an unknown kind gives (0, 0)
    (void)elem_start(second->flags, second->data, &start); // an unknown kind gives (0, 0)
    // The outputs are then the caller's own elements, not temporaries, so they live only as long
    // as the inputs do.
    if (pt_match(start, end)) {
        *out1 = first;
        *out2 = second;
        return 0;
    }
    const uint32_t k1 = elem_kind(first->flags);
    const uint32_t k2 = elem_kind(second->flags);
    // Two views of each data pointer; only the one that matches k1 or k2 may be read, as the
    // branches below ensure.
    const auto* l1 = static_cast<const line_t*>(first->data);
    const auto* l2 = static_cast<const line_t*>(second->data);
    const auto* a1 = static_cast<const arc_t*>(first->data);
    const auto* a2 = static_cast<const arc_t*>(second->data);
    line_t* rl1 = nullptr;
    line_t* rl2 = nullptr;
    arc_t* ra1 = nullptr;
    arc_t* ra2 = nullptr;
    if (k1 == ELEM_LINE && k2 == ELEM_LINE) {
        if (const int32_t status = line_line_join(l1, l2, gap, &rl1, &rl2))
            return status;
        *out1 = elem_tmp_of_line(rl1);
        *out2 = elem_tmp_of_line(rl2);
    } else if (k1 == ELEM_LINE && k2 == ELEM_ARC) {
        if (const int32_t status = line_arc_join(l1, a2, gap, &rl1, &ra2))
            return status;
        *out1 = elem_tmp_of_line(rl1);
        *out2 = elem_tmp_of_arc(ra2);
    } else if (k1 == ELEM_ARC && k2 == ELEM_LINE) {
        if (const int32_t status = arc_line_join(a1, l2, gap, &ra1, &rl2))
            return status;
        *out1 = elem_tmp_of_arc(ra1);
        *out2 = elem_tmp_of_line(rl2);
    } else if (k1 == ELEM_ARC && k2 == ELEM_ARC) {
        if (const int32_t status = arc_arc_join(a1, a2, gap, &ra1, &ra2))
            return status;
        *out1 = elem_tmp_of_arc(ra1);
        *out2 = elem_tmp_of_arc(ra2);
    }
    return 0;
}
