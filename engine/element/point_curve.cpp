#include "engine/element/point_curve.h"

#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_distance.h"
#include "engine/element/position_tests.h"
#include "engine/element/segment_distance.h"

#include <cmath>

using namespace pair_helpers;

namespace {} // namespace

void arc_point_where(double px, double py, arc_t arc, int32_t* out) {
    const pt_t p = {px, py};
    if (pt_match(arc.start, p)) {
        *out = 1;
        return;
    }
    if (pt_match(arc.end, p)) {
        *out = 2;
        return;
    }
    if (arc.radius <= 0.0)
        return seg_point_where(px, py, arc.start.x, arc.start.y, arc.end.x, arc.end.y, out);
    // Ends that coincide make a whole circle, as the distances take it too.
    if (pt_match(arc.start, arc.end)) {
        *out = 0;
        return;
    }
    const bool reversed = arc.dir == -1;
    if (reversed)
        (void)arc_reverse(&arc); // a local arc is never null
    double s = ang_norm(arc.start_angle);
    double e = ang_norm(arc.end_angle);
    double a = ang_norm(pt_direction(arc.centre, p));
    while (e < s)
        e += K_2PI;
    while (a < s)
        a += K_2PI;
    if (std::fabs(s - a) < 1e-10)
        a += K_2PI;
    if (s <= a && a <= e) {
        *out = 0;
        return;
    }
    const double gap = K_2PI - (e - s);
    int32_t code = a - e < gap / 2.0 ? 4 : 3;
    if (reversed)
        code = 7 - code;
    *out = code;
}

void ptvec_set_pair(ptvec_t* vec, pt_t first, pt_t second) {
    if (vec == nullptr)
        return;
    ptvec_clear(vec);
    (void)ptvec_add(vec, first.x, first.y);   // a full vector keeps the points it has
    (void)ptvec_add(vec, second.x, second.y); // a full vector keeps the points it has
}

void pt_circle_distance(pt_t p, circle_t circle, double* out) {
    *out = 0.0;
    *out = std::fabs(pt_dist(p.x, p.y, circle.centre.x, circle.centre.y) - circle.radius);
}

int32_t qvsct_pt_circle_distance(pt_t p, circle_t circle, double* out, ptvec_t* vec) {
    *out = 0.0;
    if (!(circle.radius > 0.0))
        return kern_err_raise(ST_BAD_ARG);
    pt_circle_distance(p, circle, out);
    if (vec != nullptr) {
        pt_t q;
        pt_on_circle(circle.centre, circle.radius, pt_direction(circle.centre, p), &q);
        ptvec_set_pair(vec, p, q);
    }
    return 0;
}

int32_t qvsct_pt_circle_distance_value(pt_t p, circle_t circle, double* out) {
    return qvsct_pt_circle_distance(p, circle, out, nullptr);
}

void circle_point_where(pt_t p, circle_t circle, int32_t* out) {
    const double t = pt_dist(p.x, p.y, circle.centre.x, circle.centre.y) - circle.radius;
    if (std::fabs(t) < 1e-6)
        *out = 0;
    else
        *out = t > circle.radius ? 6 : 5;
}

void qvsct_pt_arc_distance(pt_t p, arc_t arc, double* out, ptvec_t* vec) {
    if (!(arc.radius > 0.0)) {
        pt_seg_nearest(p.x, p.y, arc.start.x, arc.start.y, arc.end.x, arc.end.y, out, vec);
        return;
    }
    // The circle distance fails only for a radius not above 0, ruled out above.
    if (pt_match(arc.start, arc.end)) {
        (void)qvsct_pt_circle_distance(p, carrier(arc), out, vec);
        return;
    }
    if (arc.dir != 1)
        (void)arc_reverse(&arc); // a local arc is never null
    const double a = pt_direction(arc.centre, p);
    if (arc_angle_within_strict(a, arc.start_angle, arc.end_angle)) {
        (void)qvsct_pt_circle_distance(p, carrier(arc), out, vec); // radius checked above
        *out = std::fabs(*out);
        return;
    }
    const double ds = pt_dist(arc.start.x, arc.start.y, p.x, p.y);
    const double de = pt_dist(arc.end.x, arc.end.y, p.x, p.y);
    const pt_t nearest = ds < de ? arc.start : arc.end;
    *out = ds < de ? ds : de;
    ptvec_set_pair(vec, p, nearest);
}

void qvsct_pt_arc_distance_value(pt_t p, arc_t arc, double* out) {
    qvsct_pt_arc_distance(p, arc, out, nullptr);
}

void arc_ccw_span(arc_t arc, double* lo, double* hi) {
    if (arc.dir == -1)
        (void)arc_reverse(&arc); // a local arc is never null
    *lo = ang_norm(arc.start_angle);
    *hi = ang_norm(arc.end_angle);
    while (*hi < *lo)
        *hi += K_2PI;
}

void arc_point_distance(pt_t p, arc_t arc, double* out) {
    if (arc.radius <= 0.0)
        return pt_seg_distance(p.x, p.y, arc.start.x, arc.start.y, arc.end.x, arc.end.y, out);
    *out = 0.0;
    if (pt_match(p, arc.start) || pt_match(p, arc.end))
        return;
    // A closed arc is a full circle, as the arc record treats it everywhere else.
    if (pt_match(arc.start, arc.end))
        return pt_circle_distance(p, carrier(arc), out);
    double a = 0.0;
    double b = 0.0;
    arc_ccw_span(arc, &a, &b);
    if (arc.dir == -1)
        (void)arc_reverse(&arc); // a local arc is never null
    const double toward = pt_direction(arc.centre, p);
    if (arc_angle_within(toward, a, b))
        return pt_circle_distance(p, carrier(arc), out);
    const double m = (a + b) / 2.0;
    const pt_t nearer = arc_angle_within(toward, m, m + K_PI) ? arc.end : arc.start;
    *out = pt_dist(p.x, p.y, nearer.x, nearer.y);
}
