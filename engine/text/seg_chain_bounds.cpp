/*
 * Computes cheap upper limits on distance that stand in for measuring each piece of a run. The
 * strip box functions work in order: strip_box_start fixes a frame, strip_box_add widens the
 * extents in it, and strip_box_within turns the corners back into plain coordinates and measures
 * them against a new chord. The two arc functions keep no state; their caller adds the gap to a
 * reach already measured. All three tests allow for rounding on the cautious side, so a false
 * result means undecided, not too far.
 */
#include "engine/text/seg_chain_bounds.h"

#include "engine/element/angles.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/segment_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double magnitude(pt_t p) {
    return std::max(std::fabs(p.x), std::fabs(p.y));
}

// Room left for the rounding of the few products, square roots and arc tangents that stand
// between a bound and the distances it bounds, at coordinates of size `scale`: far above their
// error, far below any tolerance the chain is used with.
double rounding_room(double scale) {
    // The fixed part covers coordinates near zero and the relative part large ones; they are equal
    // at a scale of 1000, giving 2e-9.
    return 1e-9 + 1e-12 * scale;
}

// How far the circle's ends lie from the arc's end points, which the distance measures to
// outside the span.
double end_mismatch(const arc_t& arc) {
    const double at_start = pt_dist(arc.centre.x, arc.centre.y, arc.start.x, arc.start.y);
    const double at_end = pt_dist(arc.centre.x, arc.centre.y, arc.end.x, arc.end.y);
    return std::fabs(at_start - arc.radius) + std::fabs(at_end - arc.radius);
}

} // namespace

void strip_box_start(strip_box_t* box, pt_t from, pt_t to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len = std::hypot(dx, dy);
    const double inf = std::numeric_limits<double>::infinity();
    box->origin = from;
    // A unit direction keeps t and h true lengths, comparable with a distance limit.
    box->dir = len > 0.0 ? pt_t{dx / len, dy / len} : pt_t{1.0, 0.0};
    // Inverted infinite extents let the first point set both ends, and mark the box as empty for
    // strip_box_within.
    box->t0 = inf;
    box->t1 = -inf;
    box->h0 = inf;
    box->h1 = -inf;
}

void strip_box_add(strip_box_t* box, pt_t p) {
    const double dx = p.x - box->origin.x;
    const double dy = p.y - box->origin.y;
    const double t = dx * box->dir.x + dy * box->dir.y;
    // Positive to the left of dir: with origin (0, 0) and dir (0, 1), the point (-2, 5) gives t =
    // 5 and h = 2.
    const double h = dy * box->dir.x - dx * box->dir.y;
    box->t0 = std::min(box->t0, t);
    box->t1 = std::max(box->t1, t);
    box->h0 = std::min(box->h0, h);
    box->h1 = std::max(box->h1, h);
}

bool strip_box_within(const strip_box_t& box, pt_t s, pt_t e, double limit) {
    if (!(box.t0 <= box.t1 && box.h0 <= box.h1))
        return true; // no points
    const double scale = magnitude(box.origin) + std::max(std::fabs(box.t0), std::fabs(box.t1)) +
                         std::max(std::fabs(box.h0), std::fabs(box.h1)) + magnitude(s) +
                         magnitude(e);
    const double bound = limit - rounding_room(scale);
    for (double t : {box.t0, box.t1})
        for (double h : {box.h0, box.h1}) {
            const double x = box.origin.x + t * box.dir.x - h * box.dir.y;
            const double y = box.origin.y + t * box.dir.y + h * box.dir.x;
            double d = 0.0;
            pt_seg_distance(x, y, s.x, s.y, e.x, e.y, &d);
            // Written as a negation so that a NaN distance also refuses.
            if (!(d < bound))
                return false;
        }
    return true;
}

bool arc_gap_bound(const arc_t& a, const arc_t& b, double* gap) {
    if (!(a.radius > 0.0 && b.radius > 0.0) || a.dir != b.dir)
        return false;
    // Compared exactly, since any offset between the ends would add a distance that the gap does
    // not include.
    if (a.start.x != b.start.x || a.start.y != b.start.y || a.end.x != b.end.x ||
        a.end.y != b.end.y)
        return false;
    double lo_a = 0.0;
    double hi_a = 0.0;
    double lo_b = 0.0;
    double hi_b = 0.0;
    arc_ccw_span(a, &lo_a, &hi_a);
    arc_ccw_span(b, &lo_b, &hi_b);
    const double sweep_a = hi_a - lo_a;
    const double sweep_b = hi_b - lo_b;
    // The angle between the followers changes linearly along the sweep: largest at an end.
    const double turn_lo = std::remainder(lo_a - lo_b, K_2PI);
    const double turn_hi = turn_lo + (sweep_a - sweep_b);
    const double turn = std::max(std::fabs(turn_lo), std::fabs(turn_hi));
    const double shift = pt_dist(a.centre.x, a.centre.y, b.centre.x, b.centre.y);
    const double scale = a.radius + b.radius + magnitude(a.centre) + magnitude(b.centre) +
                         magnitude(a.start) + magnitude(a.end);
    *gap = shift + std::fabs(a.radius - b.radius) + b.radius * turn + end_mismatch(a) +
           end_mismatch(b) + rounding_room(scale);
    // An overflowed or NaN gap decides nothing, so *gap counts only on true.
    return std::isfinite(*gap);
}

bool arc_chord_gap(const arc_t& arc, double* gap) {
    if (!(arc.radius > 0.0))
        return false;
    double lo = 0.0;
    double hi = 0.0;
    arc_ccw_span(arc, &lo, &hi);
    const double sweep = hi - lo;
    if (!(sweep <= K_PI))
        return false;
    // The sagitta r(1 - cos(sweep/2)) equals 2r·sin²(sweep/4), which avoids subtracting nearly
    // equal numbers on flat arcs; radius 10 over half a turn gives 10.
    const double half = std::sin(sweep / 4.0);
    const double scale =
        arc.radius + magnitude(arc.centre) + magnitude(arc.start) + magnitude(arc.end);
    *gap = 2.0 * arc.radius * half * half + 2.0 * end_mismatch(arc) + rounding_room(scale);
    return std::isfinite(*gap);
}
