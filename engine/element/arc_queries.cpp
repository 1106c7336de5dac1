/*
 * Measures a single arc record: its sweep, the angular step for cutting it into chords, its
 * middle, its height over the chord, and where a point or an axis falls on it. Angles are mostly
 * compared counter-clockwise, a clockwise arc having its two ends swapped first, and whole turns
 * are added where the later angle is the smaller. The middle angle feeds the middle point, that
 * feeds the sagitta, and the sagitta decides whether an arc element may be replaced by its chord.
 * Many functions read the arc without a null test, so callers must pass a real record there.
 */
#include "engine/element/arc_queries.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

bool is_closed(const arc_t& arc) {
    return pt_match(arc.start, arc.end);
}

} // namespace

void arc_sweep(const arc_t* arc, double* out) {
    *out = 0.0;
    if (arc == nullptr)
        return;
    double from = arc->dir != -1 ? arc->start_angle : arc->end_angle;
    double to = arc->dir != -1 ? arc->end_angle : arc->start_angle;
    from = ang_norm(from);
    to = ang_norm(to);
    // Tested before the loop, because equal angles mean a whole turn here and the subtraction
    // would give 0.
    if (std::fabs(from - to) < 1e-10) {
        *out = K_2PI;
        return;
    }
    // From 3pi/2 to pi/2, the end becomes 5pi/2 and the sweep is pi.
    while (to < from)
        to += K_2PI;
    *out = to - from;
}

// Solves tol = r (1 - cos(step / 2)) for the step. Radius 10 and tolerance 0.1 give 2 acos(0.99),
// about 0.283 radians. A radius not above the tolerance keeps the fixed pi/32, which also keeps
// the arc cosine's argument in range.
int32_t arc_chord_step(const arc_t* arc, double tol, double* out) {
    if (out == nullptr)
        return err_raise(ST_BAD_ARG);
    *out = 0.0;
    if (arc == nullptr || arc->radius < 1e-10)
        return 0;
    double step = K_PI / 32.0;
    // A negative tolerance has no chord; it is taken as 0, which ends in the finest step below.
    if (arc->radius >= tol + 1e-6)
        step = 2.0 * std::acos(1.0 - std::fmax(tol, 0.0) / arc->radius);
    step = ang_norm(step);
    if (step < 1e-10)
        step = K_PI / 128.0;
    *out = step;
    return 0;
}

void arc_step_by_sagitta(const arc_t* arc, double step0, double tol, double* out) {
    if (out == nullptr)
        return;
    *out = step0;
    if (arc == nullptr)
        return;
    double step = step0 < 1e-6 ? K_PI / 18.0 : step0;
    // Each halving cuts the sagitta to about a quarter. The limit of 16 ends the search for a
    // tolerance of 0, which no sagitta is below.
    for (int i = 0; i < 16; ++i) {
        if (arc->radius - arc->radius * std::cos(step / 2.0) < tol)
            break;
        step /= 2.0;
    }
    *out = step;
}

// The count is one more than the chords: a sweep of pi at a step of pi/32 gives 33.
void arc_step_count(const arc_t* arc, double tol, double* step, int32_t* count) {
    (void)arc_chord_step(arc, tol, step); // step is never null here; no radius gives step 0
    double sweep = 0.0;
    arc_sweep(arc, &sweep);
    // A zero step (radius below 1e-10) has no chords: only the two ends.
    const double q = *step > 0.0 ? sweep / *step : 0.0;
    *count = iround(q + 1.0);
}

void arc_end_chord_dirs(const arc_t* arc, double step0, double tol, double* dir1, double* dir2) {
    double step = 0.0;
    arc_step_by_sagitta(arc, step0, tol, &step);
    const double h = step / 2.0;
    // Half a step inward from each end, in the arc's sense, so both directions point from the end
    // into the arc.
    const double a1 = arc->dir == 1 ? arc->start_angle + h : arc->start_angle - h;
    const double a2 = arc->dir == 1 ? arc->end_angle - h : arc->end_angle + h;
    pt_t p1;
    pt_t p2;
    pt_on_circle(arc->centre, arc->radius, a1, &p1);
    pt_on_circle(arc->centre, arc->radius, a2, &p2);
    (void)pt_angle(arc->start, p1, dir1); // coincident points give the angle 0
    (void)pt_angle(arc->end, p2, dir2);   // coincident points give the angle 0
}

// The result is not normalised: counter-clockwise from 3pi/2 to pi/2 it is 2pi. Equal angles give
// that same angle, so a closed arc's middle falls on its start, not opposite it.
void arc_mid_angle(const arc_t* arc, double* out) {
    const double lo = arc->dir == 1 ? arc->start_angle : arc->end_angle;
    double hi = arc->dir == 1 ? arc->end_angle : arc->start_angle;
    while (hi < lo)
        hi += K_2PI;
    *out = (lo + hi) / 2.0;
}

void arc_mid_point(const arc_t* arc, pt_t* out) {
    double a = 0.0;
    arc_mid_angle(arc, &a);
    pt_on_circle(arc->centre, arc->radius, a, out);
}

void arc_sagitta(const arc_t* arc, double* out) {
    *out = 0.0;
    if (arc == nullptr || arc->radius < 0.0)
        return;
    pt_t m;
    arc_mid_point(arc, &m);
    pt_seg_distance_base(m.x, m.y, arc->start.x, arc->start.y, arc->end.x, arc->end.y, out);
}

// An arc whose centre is equally far from both ends, within the tolerance, stays untouched.
// Otherwise the ends are kept and the centre is found anew through the old middle point.
int32_t arc_refit_3pts(arc_t* arc, double tol) {
    const double d1 = pt_dist(arc->centre.x, arc->centre.y, arc->start.x, arc->start.y);
    const double d2 = pt_dist(arc->centre.x, arc->centre.y, arc->end.x, arc->end.y);
    if (std::fabs(d1 - d2) <= tol + 1e-6)
        return 0;
    pt_t m;
    arc_mid_point(arc, &m);
    const pt_t start = arc->start;
    const pt_t end = arc->end;
    return arc_from_3pts(start, m, end, arc);
}

// Position is 0 on an end, 1 inside the sweep, 2 outside; side is 1 nearer the start, 2 nearer the
// end, 0 undecided. Past the end tests only the point's direction from the centre counts, not its
// distance from the circle.
void arc_pt_relation(arc_t arc, pt_t p, int32_t* position, int32_t* side) {
    *position = 2;
    *side = 0;
    if (arc.radius <= 1e-6)
        return;
    if (pt_match(p, arc.start)) {
        *position = 0;
        *side = 1;
        return;
    }
    if (pt_match(p, arc.end)) {
        *position = 0;
        *side = 2;
        return;
    }
    if (is_closed(arc)) {
        *position = 1;
        return;
    }
    double a = 0.0;
    (void)pt_angle(arc.centre, p, &a); // coincident points give the angle 0
    const double lo = arc.dir == 1 ? arc.start_angle : arc.end_angle;
    const double hi = arc.dir == 1 ? arc.end_angle : arc.start_angle;
    *position = arc_angle_within_strict(a, lo, hi) ? 1 : 2;
    double ds = 0.0;
    double de = 0.0;
    ang_dist(arc.start_angle, a, &ds);
    ang_dist(arc.end_angle, a, &de);
    *side = ds < de ? 1 : 2;
}

void arc_pt_position(arc_t arc, pt_t p, int32_t* position) {
    int32_t side = 0;
    arc_pt_relation(arc, p, position, &side);
}

void arc_angle_from_start(const arc_t* arc, double x, double y, double* out) {
    if (pt_match({x, y}, arc->start)) {
        *out = 0.0;
        return;
    }
    double s = 0.0;
    (void)pt_angle(arc->centre, {x, y}, &s); // coincident points give the angle 0
    s = ang_norm(s);
    double a = ang_norm(arc->start_angle);
    if (arc->dir == 1) {
        // The closeness test keeps a point a rounding error before the start near 0 instead of
        // almost a whole turn. Clockwise from pi/2, a point at pi gives 5pi/2 - pi = 3pi/2.
        while (s < a && std::fabs(a - s) >= 1e-10)
            s += K_2PI;
        *out = s - a;
    } else {
        while (a < s && std::fabs(s - a) >= 1e-10)
            a += K_2PI;
        *out = a - s;
    }
}

// A point on an axis belongs to the quadrant that begins there counter-clockwise, and the return
// value 1 reports it.
int arc_pt_quadrant(const arc_t* arc, const pt_t& p, int32_t* quadrant) {
    const double cx = arc->centre.x;
    const double cy = arc->centre.y;
    if (std::fabs(p.x - cx) < 1e-10) {
        *quadrant = p.y > cy ? 2 : 4;
        return 1;
    }
    const bool on_x_axis = std::fabs(p.y - cy) < 1e-10;
    if (p.x > cx) {
        *quadrant = on_x_axis || p.y > cy ? 1 : 4;
        return on_x_axis ? 1 : 0;
    }
    *quadrant = on_x_axis || p.y < cy ? 3 : 2;
    return on_x_axis ? 1 : 0;
}

void arc_quadrant_range(const arc_t* arc, int32_t* first, int32_t* last) {
    arc_pt_quadrant(arc, arc->start, first);
    const int end_on_axis = arc_pt_quadrant(arc, arc->end, last);
    // An end on an axis only touches the quadrant beginning there, so the range stops one earlier.
    if (end_on_axis) {
        *last -= 1;
        if (*last <= 0)
            *last = 4;
    }
    // The last number may exceed 4 to keep the range ascending: a start inside quadrant 4 and an
    // end inside 2 give 4 to 6.
    if (*last < *first) {
        *last += 4;
    } else if (*last == *first) {
        double sweep = 0.0;
        arc_sweep(arc, &sweep);
        if (sweep > K_PI)
            *last += 4;
    }
}

// Axis n is where quadrant n begins; any other number leaves the output unwritten.
void circle_axis_point(const arc_t* arc, int32_t axis, pt_t* out) {
    const double cx = arc->centre.x;
    const double cy = arc->centre.y;
    const double r = arc->radius;
    switch (axis) {
    case 1:
        *out = {cx + r, cy};
        break;
    case 2:
        *out = {cx, cy + r};
        break;
    case 3:
        *out = {cx - r, cy};
        break;
    case 4:
        *out = {cx, cy - r};
        break;
    default:
        break;
    }
}

// The quadrant must be within 1 to 4, so numbers from a range running past 4 need reducing first.
// A height at or beyond the circle's top or bottom takes the centre's x.
void circle_x_at_y_q(const arc_t* arc, int32_t quadrant, double y, pt_t* out) {
    const double cx = arc->centre.x;
    const double cy = arc->centre.y;
    const double r = arc->radius;
    double x = cx;
    if (cy - r + 1e-10 < y && y < cy + r - 1e-10) {
        const double d = std::sqrt(r * r - (y - cy) * (y - cy));
        x = quadrant == 2 || quadrant == 3 ? cx - d : cx + d;
    }
    *out = {x, y};
}

elem_t* arc_flat_as_line(elem_t* elem, double tol) {
    if (elem == nullptr || elem_kind(elem->flags) != ELEM_ARC)
        return elem;
    const arc_t* arc = static_cast<const arc_t*>(elem->data);
    if (arc->radius < 1e-6)
        return elem_tmp_line(arc->start, arc->end);
    // A closed arc's sagitta comes out as 0, so without this test a whole circle would collapse to
    // a line.
    if (is_closed(*arc))
        return elem;
    double sagitta = 0.0;
    arc_sagitta(arc, &sagitta);
    return sagitta <= tol + 1e-6 ? elem_tmp_line(arc->start, arc->end) : elem;
}

// The element and its line belong to the calling thread and are overwritten by its next degenerate
// arc; callers must not free them.
void arc_degenerate_line(uint32_t flags, const arc_t* arc, elem_t** out) {
    thread_local line_t line;
    thread_local elem_t element;
    *out = nullptr;
    if (elem_kind(flags) == ELEM_ARC && arc->radius < 1e-6) {
        line = {arc->start, arc->end};
        element = {ELEM_LINE, &line};
        *out = &element;
    }
}
