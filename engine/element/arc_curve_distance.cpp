#include "engine/element/arc_curve_distance.h"

#include "engine/element/angles.h"
#include "engine/element/arc_curve_points.h"
#include "engine/element/circle_circle.h"
#include "engine/element/line_curve_distance.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"

#include <cmath>

using namespace pair_helpers;

namespace {

// Whether the arc holds the point of its circle in the direction: within the sweep, or within
// the point tolerance of an end. The tolerance is a distance, not an angle, so that a point
// just beyond the end of a large arc is not taken for a point of it.
bool faces(const arc_t& arc, double angle) {
    const double lo = arc.dir == 1 ? arc.start_angle : arc.end_angle;
    const double hi = arc.dir == 1 ? arc.end_angle : arc.start_angle;
    if (arc_angle_within_strict(angle, lo, hi))
        return true;
    const pt_t p = on_circle(arc.centre, arc.radius, angle);
    return pt_match(p, arc.start) || pt_match(p, arc.end);
}

// The end distances: each end of one arc against the other arc.
int32_t end_fallback(const arc_t& a, const arc_t& b, double* out, ptvec_t* vec) {
    const candidate candidates[] = {point_to_arc(b.start, a, true), point_to_arc(b.end, a, true),
                                    point_to_arc(a.start, b, false), point_to_arc(a.end, b, false)};
    take_nearest(candidates, out, vec);
    return 0;
}

} // namespace

void qvsct_arc_arc_points_twice(arc_t a, arc_t b, ptvec_t* vec) {
    if (vec == nullptr)
        return;
    int32_t count = 0;
    pt_t pts[2];
    (void)qvsct_arc_arc_points(a, b, &count,
                               pts); // boxes of real arcs always compare; no points leaves count 0
    ptvec_set_twice(vec, count, pts);
}

int qvsct_arc_circle_nearest(const arc_t* arc, const circle_t* c, pt_t** out, double* distance) {
    static pt_t nearest;
    const double a = pt_direction(arc->centre, c->centre);
    const pt_t p1 = on_circle(arc->centre, arc->radius, a);
    const pt_t p2 = on_circle(arc->centre, arc->radius, a + K_PI);
    auto inside = [c](pt_t p) {
        return c->radius - 1e-6 >= pt_dist(c->centre.x, c->centre.y, p.x, p.y);
    };
    double d1 = 0.0;
    double d2 = 0.0;
    pt_circle_distance(p1, *c, &d1);
    pt_circle_distance(p2, *c, &d2);
    nearest = d1 < d2 ? p1 : p2;
    *distance = d1 < d2 ? d1 : d2;
    *out = &nearest;
    return inside(p1) != inside(p2) ? 1 : 0;
}

int32_t qvsct_arc_circle_distance(arc_t arc, circle_t c, double* out, ptvec_t* vec) {
    ptvec_clear(vec);
    if (!(arc.radius > 0.0)) {
        (void)qvsct_line_circle_distance({arc.start, arc.end}, c, out,
                                         vec); // a circle without radius leaves the distance 0
        return 0;
    }
    if (!(c.radius > 0.0))
        return kern_err_raise(ST_BAD_STATE);
    if (pt_match(arc.start, arc.end))
        return qvsct_circle_circle_distance(carrier(arc), c, out, vec);
    pt_t* p = nullptr;
    double dn = 0.0;
    if (qvsct_arc_circle_nearest(&arc, &c, &p, &dn) == 1) {
        int32_t count = 0;
        pt_t pts[2];
        (void)qvsct_arc_circle_points(
            arc, c, &count, pts); // both radii are checked above; no points leaves count 0
        if (count > 0) {
            *out = 0.0;
            ptvec_set_twice(vec, 1, pts);
            return ST_OK;
        }
    }
    // Off the crossings the distance to the circle is extreme only where the arc meets the line
    // through both centres, or at the arc's ends: the nearest of those points that the arc
    // holds is the answer.
    const double towards = pt_direction(arc.centre, c.centre);
    // On a tie the point on that line wins, then the end, then the start.
    const pt_t candidates[4] = {on_circle(arc.centre, arc.radius, towards),
                                on_circle(arc.centre, arc.radius, towards + K_PI), arc.end,
                                arc.start};
    const pt_t* best = nullptr;
    double best_distance = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (i < 2 && !faces(arc, pt_direction(arc.centre, candidates[i])))
            continue;
        double d = 0.0;
        pt_circle_distance(candidates[i], c, &d);
        if (best == nullptr || d < best_distance) {
            best = &candidates[i];
            best_distance = d;
        }
    }
    *out = best_distance;
    ptvec_set_pair(vec, *best, on_circle(c.centre, c.radius, pt_direction(c.centre, *best)));
    return ST_OK;
}

int32_t qvsct_arc_circle_distance_value(arc_t arc, circle_t c, double* out) {
    return qvsct_arc_circle_distance(arc, c, out, nullptr);
}

int32_t qvsct_arc_arc_apart_distance(arc_t a, arc_t b, double* out, ptvec_t* vec) {
    // The nearest points of two circles apart lie on the line between the centres; when both
    // arcs hold theirs, that pair is the answer, else the nearest pair has an end of one arc.
    if (faces(a, pt_direction(a.centre, b.centre)) && faces(b, pt_direction(b.centre, a.centre)))
        return qvsct_circle_circle_distance(carrier(a), carrier(b), out, vec);
    return end_fallback(a, b, out, vec);
}

int qvsct_arc_arc_inner_distance(arc_t a, arc_t b, double* out, ptvec_t* vec) {
    const double angle =
        a.radius <= b.radius ? pt_direction(b.centre, a.centre) : pt_direction(a.centre, b.centre);
    if (!faces(a, angle) || !faces(b, angle))
        return 0;
    (void)qvsct_circle_circle_distance(
        carrier(a), carrier(b), out,
        vec); // both carriers have the arcs' radii, checked by the caller
    return 1;
}

int qvsct_arc_arc_tangent_distance(arc_t a, arc_t b, double* out, ptvec_t* vec) {
    const double d = pt_dist(a.centre.x, a.centre.y, b.centre.x, b.centre.y);
    if (a.radius + 1e-6 >= d || b.radius + 1e-6 >= d)
        return qvsct_arc_arc_inner_distance(a, b, out, vec);
    if (!faces(a, pt_direction(a.centre, b.centre)) || !faces(b, pt_direction(b.centre, a.centre)))
        return 0;
    (void)qvsct_circle_circle_distance(
        carrier(a), carrier(b), out,
        vec); // both carriers have the arcs' radii, checked by the caller
    return 1;
}

int32_t qvsct_arc_arc_distance(arc_t a, arc_t b, double* out, ptvec_t* vec) {
    *out = 0.0;
    if (!(a.radius > 0.0))
        return qvsct_line_arc_distance({a.start, a.end}, b, out, vec);
    if (!(b.radius > 0.0)) {
        const int32_t st = qvsct_line_arc_distance({b.start, b.end}, a, out, vec);
        ptvec_reverse(vec);
        return st;
    }
    if (pt_match(a.start, a.end)) {
        const int32_t st = qvsct_arc_circle_distance(b, carrier(a), out, vec);
        ptvec_reverse(vec);
        return st;
    }
    if (pt_match(b.start, b.end))
        return qvsct_arc_circle_distance(a, carrier(b), out, vec);
    const pt_t pairs[4][2] = {
        {a.start, b.start}, {a.start, b.end}, {a.end, b.start}, {a.end, b.end}};
    for (const auto& pair : pairs) {
        if (pt_match(pair[0], pair[1])) {
            *out = 0.0;
            ptvec_set_pair(vec, pair[0], pair[1]);
            return ST_OK;
        }
    }
    const double d = pt_dist(a.centre.x, a.centre.y, b.centre.x, b.centre.y);
    if (a.radius + b.radius < d)
        return qvsct_arc_arc_apart_distance(a, b, out, vec);
    int32_t n = 0;
    pt_t pts[2];
    (void)qvsct_circle_circle_points(carrier(a), carrier(b), &n,
                                     pts); // one circle (0xF106) gives n 0, which is handled below
    if (n == 0 && qvsct_arc_arc_inner_distance(a, b, out, vec))
        return 0;
    if (n == 1 && qvsct_arc_arc_tangent_distance(a, b, out, vec))
        return 0;
    if (n == 2) {
        int32_t code = 2;
        (void)qvsct_arc_arc_relation(
            a, b, &code); // a relation that cannot be had keeps the code 2 (apart)
        if (code == 0 || code == 1) {
            *out = 0.0;
            qvsct_arc_arc_points_twice(a, b, vec);
            return ST_OK;
        }
    }
    return end_fallback(a, b, out, vec);
}

int32_t qvsct_arc_arc_distance_value(arc_t a, arc_t b, double* out) {
    return qvsct_arc_arc_distance(a, b, out, nullptr);
}
