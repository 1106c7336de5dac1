/*
 * Measures the gap between a segment and an arc or circle line by trying cases in order, the first
 * that applies giving the result. For an arc these are a degenerate segment, crossings, a
 * perpendicular gap and finally the end points. For a circle, the segment's nearest and farthest
 * distances from the centre tell outside, crossing and inside apart. The point vector is filled
 * alongside the distance, and the value variants do without it.
 */
#include "engine/element/line_curve_distance.h"

#include "engine/element/angles.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/line_curve_points.h"
#include "engine/element/line_eq.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/segment_distance.h"

#include <cmath>

using namespace pair_helpers;

namespace {

// The foot lies on the segment's line, so being inside the bounding box means lying between the
// ends, which count as inside.
bool in_box_of(const line_t& seg, pt_t p) {
    return std::fmin(seg.start.x, seg.end.x) <= p.x && p.x <= std::fmax(seg.start.x, seg.end.x) &&
           std::fmin(seg.start.y, seg.end.y) <= p.y && p.y <= std::fmax(seg.start.y, seg.end.y);
}

// Step 3: where the perpendicular from the centre meets the segment and the arc faces it, the
// gap is the centre's distance minus the radius.
bool facing_gap(const line_t& seg, const arc_t& arc, double* out, ptvec_t* vec) {
    line_eq_t eq{};
    (void)line_eq_from_pts(
        seg.start.x, seg.start.y, seg.end.x, seg.end.y,
        &eq); // a segment of zero length gives the zero line, whose foot is checked below
    pt_t foot{};
    (void)line_eq_foot(arc.centre.x, arc.centre.y, eq.a, eq.b, eq.c,
                       &foot); // a zero line gives the origin, which in_box_of checks
    if (!in_box_of(seg, foot))
        return false;
    // An arc with another direction has its angles swapped, so that the range test gets both kinds
    // in the same sense: one running from a quarter turn back to 0 is tested as 0 to a quarter
    // turn.
    const double lo = arc.dir == 1 ? arc.start_angle : arc.end_angle;
    const double hi = arc.dir == 1 ? arc.end_angle : arc.start_angle;
    const double a = pt_direction(arc.centre, foot);
    // Matching arc ends are taken as a full turn, so the angle test is skipped.
    if (!pt_match(arc.start, arc.end) && !arc_angle_within(a, lo, hi))
        return false;
    double d = 0.0;
    pt_seg_distance(arc.centre.x, arc.centre.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &d);
    // With the centre 5 away and radius 3 the gap is 2. Zero or less means the segment reaches the
    // circle's inside, where this formula does not hold, and the caller goes on to the end points.
    const double gap = d - arc.radius;
    if (!(gap > 0.0))
        return false;
    *out = gap;
    ptvec_set_pair(vec, foot, on_circle(arc.centre, arc.radius, a));
    return true;
}

} // namespace

void ptvec_set_twice(ptvec_t* vec, int32_t n, const pt_t* pts) {
    if (vec == nullptr)
        return;
    ptvec_clear(vec);
    // Doubling makes each meeting point a pair of its own, matching the segment point and curve
    // point layout used for a positive distance.
    for (int32_t i = 0; i < n; ++i) {
        (void)ptvec_add(vec, pts[i].x, pts[i].y); // a full vector keeps the points it has
        (void)ptvec_add(vec, pts[i].x, pts[i].y); // a full vector keeps the points it has
    }
}

int32_t qvsct_line_arc_distance(line_t seg, arc_t arc, double* out, ptvec_t* vec) {
    // This must come first, because a segment without length has no direction for the steps below.
    if (pt_match(seg.start, seg.end)) {
        qvsct_pt_arc_distance(seg.start, arc, out, vec);
        return ST_OK;
    }
    int32_t count = 0;
    pt_t pts[2];
    (void)qvsct_line_arc_points(seg, arc, &count, pts); // no crossing leaves count 0
    if (count > 0) {
        *out = 0.0;
        ptvec_set_twice(vec, count, pts);
        return ST_OK;
    }
    if (facing_gap(seg, arc, out, vec))
        return 0;
    // Without a crossing or a facing gap, the minimum involves an end of the arc or of the
    // segment, so these four distances cover the rest.
    const candidate candidates[] = {
        point_to_segment(arc.start, seg, true), point_to_segment(arc.end, seg, true),
        point_to_arc(seg.start, arc, false), point_to_arc(seg.end, arc, false)};
    take_nearest(candidates, out, vec);
    return 0;
}

int32_t qvsct_line_arc_distance_value(line_t seg, arc_t arc, double* out) {
    return qvsct_line_arc_distance(seg, arc, out, nullptr);
}

int32_t qvsct_line_circle_distance(line_t seg, circle_t c, double* out, ptvec_t* vec) {
    ptvec_clear(vec);
    *out = 0.0;
    // The negated test also rejects a NaN radius; the distance is already 0 and the vector cleared
    // by then.
    if (!(c.radius > 0.0))
        return kern_err_raise(ST_BAD_STATE);
    double d = 0.0;
    ptvec_t nearest{};
    pt_seg_nearest(c.centre.x, c.centre.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y, &d,
                   &nearest);
    const pt_t s = *nearest.pts[1];
    // The segment's nearest point is on or outside the circle, so no other point of it can be
    // closer. Touching gives 0 here, with a pair instead of a doubled point.
    if (d - c.radius >= 0.0) {
        *out = d - c.radius;
        ptvec_set_pair(vec, s, on_circle(c.centre, c.radius, pt_direction(c.centre, s)));
        return 0;
    }
    const double ds = pt_dist(seg.start.x, seg.start.y, c.centre.x, c.centre.y);
    const double de = pt_dist(seg.end.x, seg.end.y, c.centre.x, c.centre.y);
    // The nearest point is inside while an end is on or beyond the circle, so the segment must
    // meet it. The distance stays at the 0 set above, and the meeting points are computed just
    // when a vector wants them.
    if (ds >= c.radius || de >= c.radius) {
        if (vec != nullptr) {
            int32_t count = 0;
            pt_t pts[2];
            (void)qvsct_line_circle_points(seg, c, &count, pts); // no crossing leaves count 0
            ptvec_set_twice(vec, count, pts);
        }
        return 0;
    }
    // The segment lies inside: its farther end is nearest to the circle line.
    const pt_t farther = ds < de ? seg.end : seg.start;
    *out = c.radius - pt_dist(farther.x, farther.y, c.centre.x, c.centre.y);
    ptvec_set_pair(vec, farther, on_circle(c.centre, c.radius, pt_direction(c.centre, farther)));
    return 0;
}

// Follows the same three cases without building points; a crossing matches neither branch and
// keeps the initial 0.
int32_t qvsct_line_circle_distance_value(line_t seg, circle_t c, double* out) {
    *out = 0.0;
    if (!(c.radius > 0.0))
        return kern_err_raise(ST_BAD_STATE);
    double d = 0.0;
    pt_seg_distance_base(c.centre.x, c.centre.y, seg.start.x, seg.start.y, seg.end.x, seg.end.y,
                         &d);
    if (d - c.radius >= 0.0) {
        *out = d - c.radius;
        return 0;
    }
    const double ds = pt_dist(seg.start.x, seg.start.y, c.centre.x, c.centre.y);
    const double de = pt_dist(seg.end.x, seg.end.y, c.centre.x, c.centre.y);
    // Both ends inside means the whole segment is inside, and its farther end is closest to the
    // circle line: radius 5 with ends 1 and 3 from the centre gives 2.
    if (ds < c.radius && de < c.radius)
        *out = c.radius - std::fmax(ds, de);
    return 0;
}
