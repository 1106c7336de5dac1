/*
 * Computes the clearance between two segments, a segment and an arc, or two arcs. Each public pair
 * function first tests for contact and then answers false; otherwise it gathers candidate
 * distances (end to end, end to perpendicular foot, points facing each other along a line of
 * centres) and keeps the smallest. Arc cases rest on one tool, the crossing of an arc's circle
 * with a line from a centre, which tells whether a direction falls within the sweep. The two
 * collector classes differ on negative values: Candidates keeps them, ClearanceCandidates drops
 * them.
 */
#include "Utils/geom_clearance.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_advanced.h"
#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/checked_divide.h"

#include <algorithm>
#include <cmath>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

namespace {

// A line parameter, not a length: on a segment 1000 long it allows 0.1 beyond an end, on one 10
// long only 0.001.
constexpr double kParameterSnap = 0.0001;
// An absolute distance, in the units of the coordinates.
constexpr double kFacingTolerance = 0.0001;

double distance(const dpoint2& a, const dpoint2& b) {
    return calc_distance(a.x(), a.y(), b.x(), b.y());
}

// dist(Q, segment): the short distance of a point to the segment.
double to_segment(const dpoint2& q, const dline2& segment) {
    double d = 0.0;
    geom_short_distance(segment.point0().x(), segment.point0().y(), segment.point1().x(),
                        segment.point1().y(), q.x(), q.y(), d);
    return d;
}

// Accepts a full turn in either direction, but only when the difference equals kTwoPi exactly; any
// other sweep goes down the arc branches.
bool is_full_circle(double s, double e) {
    return std::fabs(e - s) == kTwoPi;
}

// The crossings of an arc's circle with a line: q1 at the smaller line parameter t1, q2 at t2;
// s1 and s2 their arc parameters.
struct ArcLineCrossing {
    dpoint2 q1, q2;
    double s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    bool found = false;

    // found is tested first because the parameters start at 0, which is itself a valid unit
    // parameter; a failed crossing would otherwise look like one at the arc's start.
    bool first_on_arc() const { return found && is_unit_parameter(s1); }
    bool second_on_arc() const { return found && is_unit_parameter(s2); }
    // Adds the line's own extent to the test. The on_arc forms ignore it, so they answer for a
    // direction, however short or long the line is.
    bool first_on_both() const { return first_on_arc() && is_unit_parameter(t1); }
    bool second_on_both() const { return second_on_arc() && is_unit_parameter(t2); }
};

// For a line from the arc's centre to a point p, q1 falls behind the centre and q2 on p's side,
// with t2 = radius / distance(centre, p). second_on_arc() therefore tells whether the arc covers
// the direction of p, and t2 > 1 means that p is inside the circle.
ArcLineCrossing cross_snapped(const darc2& arc, const dline2& line) {
    ArcLineCrossing c;
    c.found = intersect_arc_line_snapped(arc, line, c.q1, c.q2, c.s1, c.s2, c.t1, c.t2);
    return c;
}

// The candidate list of a clearance: the first candidate, then every strictly smaller one.
class Candidates {
public:
    void add(double d) {
        // The first value is taken whatever it is, so the initial 0 of best_ never competes as a
        // candidate.
        if (!any_ || d < best_)
            best_ = d;
        any_ = true;
    }
    bool any() const { return any_; }
    double best() const { return best_; }

private:
    double best_ = 0.0;
    bool any_ = false;
};

// Perpendicular distance of a point to a segment, when the foot lies on it.
void add_perpendicular(const dline2& segment, const dpoint2& p, Candidates& out) {
    // A foot beyond the segment adds nothing; the callers cover that case with the distances
    // between ends.
    double fx = 0, fy = 0, h = 0;
    if (check_vertline(segment.point0().x(), segment.point0().y(), segment.point1().x(),
                       segment.point1().y(), p.x(), p.y(), fx, fy, h))
        out.add(h);
}

// Same test as above, but the list keeps each distance instead of only the smallest.
void add_perpendicular(const dline2& segment, const dpoint2& p, std::vector<double>& out) {
    double fx = 0, fy = 0, h = 0;
    if (check_vertline(segment.point0().x(), segment.point0().y(), segment.point1().x(),
                       segment.point1().y(), p.x(), p.y(), fx, fy, h))
        out.push_back(h);
}

// Segments that cross or touch, an end of either one included.
bool segments_meet(const dline2& a, const dline2& b) {
    // t belongs to a and u to b, and both must fall within 0 to 1 after snapping. Parallel
    // segments have no parameters and never count as meeting, even when they overlap on one line;
    // their distance of 0 then comes from the end and perpendicular candidates.
    double t = 0, u = 0;
    return geom_line2_cross_params(a, b, t, u) &&
           is_unit_parameter(snap_unit_parameter(t, kParameterSnap)) &&
           is_unit_parameter(snap_unit_parameter(u, kParameterSnap));
}

// Segment to arc, the foot of the perpendicular from the centre outside the segment.
void segment_arc_foot_outside(const dline2& seg, const darc2& arc, Candidates& out) {
    const dpoint2& c = arc.center;
    // A full circle covers each direction, so the segment's point nearest to the centre decides.
    // With centre (0, 0), radius 1 and a segment from (2, 1) to (4, 1), that is 2.236 - 1 = 1.236.
    if (is_full_circle(arc.angle0(), arc.angle1())) {
        out.add(to_segment(c, seg) - arc.radius);
        return;
    }
    for (const dpoint2& p : {seg.point0(), seg.point1()}) {
        // Looks from the centre towards this end of the segment. An end on the centre itself has
        // no direction and is passed over.
        const ArcLineCrossing x = cross_snapped(arc, dline2(c, p));
        if (!x.found)
            continue;
        if (x.second_on_arc()) {
            out.add(distance(c, p) - arc.radius);
        } else {
            // The arc does not cover this direction, so its two ends stand in for it.
            out.add(distance(p, arc.point0()));
            out.add(distance(p, arc.point1()));
        }
    }
}

// Segment to arc, the foot on the segment inside the circle.
void segment_arc_foot_inside(const dline2& seg, const darc2& arc, Candidates& out) {
    const dpoint2& c = arc.center;
    // Within the circle the gap to the outline shrinks as the distance from the centre grows, and
    // along a segment that distance is greatest at an end. So the ends are tried and not the foot:
    // with radius 5 and an end 3 from the centre, the gap is 2.
    for (const dpoint2& p : {seg.point0(), seg.point1()}) {
        const ArcLineCrossing x = cross_snapped(arc, dline2(c, p));
        if (!x.found)
            continue;
        if (x.second_on_arc()) {
            out.add(arc.radius - distance(c, p));
        } else {
            out.add(to_segment(arc.point0(), seg));
            out.add(to_segment(arc.point1(), seg));
        }
    }
}

// Full circle (centre c, radius rc) against an arc: the gap of the circles, the arc's point
// facing the circle, and the arc's ends, each measured from the circle's outline.
double circle_to_arc(const dpoint2& c, double rc, const darc2& arc) {
    Candidates out;
    const double gap = distance(c, arc.center) - rc - arc.radius;
    if (gap > 0.0)
        out.add(gap);
    // q2 is the point of the arc's circle in the direction of c; it counts only if the sweep
    // covers it.
    const ArcLineCrossing x = cross_snapped(arc, dline2(arc.center, c));
    if (x.second_on_arc())
        out.add(distance(c, x.q2) - rc);
    // These two are added without a condition, so best() below always has a candidate.
    out.add(distance(c, arc.point0()) - rc);
    out.add(distance(c, arc.point1()) - rc);
    return out.best();
}

double circle_to_circle(const dpoint2& c1, double r1, const dpoint2& c2, double r2) {
    const double d = distance(c1, c2);
    if (c1.x() == c2.x() && c1.y() == c2.y())
        return std::fabs(r1 - r2);
    // The caller has already returned for circles that cross, so here one lies inside the other:
    // radii 5 and 2 with centres 1 apart leave 5 - 1 - 2 = 2.
    if (r1 + r2 >= d)
        return (std::max(r1, r2) - d) - std::min(r1, r2);
    return d - r1 - r2;
}

// The smallest candidate that is not negative.
class ClearanceCandidates {
public:
    void add(double d) {
        // Several formulas of the arc pair go negative when the arcs are not placed as the formula
        // assumes; refusing them here lets the callers add without checking the placement. A NaN
        // fails the comparison too.
        if (d >= 0.0 && (!any_ || d < best_)) {
            best_ = d;
            any_ = true;
        }
    }
    double best() const { return best_; }

private:
    double best_ = 0.0;
    bool any_ = false;
};

// The first crossing of the line with the arc that lies on the arc and within the line.
bool first_on_both(const ArcLineCrossing& x, bool second_first, dpoint2& q) {
    const bool first = x.first_on_both();
    const bool second = x.second_on_both();
    // Both crossings may qualify. second_first prefers q2 and falls back to q1; without it q1 wins
    // and q2 is taken only when q1 fails. q stays untouched when neither qualifies.
    if (second_first ? second : !first && second) {
        q = x.q2;
        return true;
    }
    if (first) {
        q = x.q1;
        return true;
    }
    return false;
}

// Two arcs, the larger one (big) and the other (small), seen along their line of centres.
// Returns false when the centres coincide, so that only the end point pairs remain.
bool facing_candidates(const darc2& big, const darc2& small, ClearanceCandidates& out) {
    const dpoint2& cb = big.center;
    const dpoint2& cs = small.center;
    // The line runs from the big centre to the small one, so the second crossing is the big
    // circle's point on the small arc's side.
    const ArcLineCrossing centre_line = cross_snapped(big, dline2(cb, cs));
    if (!centre_line.found)
        return false;
    const double d = distance(cb, cs);
    const double rb = big.radius;
    const double rs = small.radius;
    if (!centre_line.second_on_arc() || d >= rb) {
        // The small circle's centre lies outside the big circle, or the big arc turns away.
        for (const dpoint2& a : {big.point0(), big.point1()}) {
            dpoint2 q;
            // Measures from an end of the big arc straight towards the small centre, up to where
            // that line meets the small arc.
            if (first_on_both(cross_snapped(small, dline2(cs, a)), false, q))
                out.add(distance(a, q));
        }
        dpoint2 gb, gs, nb, ns;
        // Each call needs the output of the one before, so the order matters. The gap counts only
        // when both facing points coincide with the nearest points of their arcs, that is, when
        // both sweeps reach them. For overlapping circles d - rb - rs is negative and is dropped.
        if (geom_arcs_facing_points(big, small, gb, gs) && geom_arc_closest_point(big, gb, nb) &&
            geom_arc_closest_point(small, gs, ns) && distance(gb, nb) < kFacingTolerance &&
            distance(gs, ns) < kFacingTolerance)
            out.add(d - rb - rs);
        return true;
    }
    // The small circle's centre lies inside the big circle, which faces it with its point m.
    const dpoint2 m = centre_line.q2;
    const double reach = rb + rs;
    const dpoint2 small_ends[2] = {small.point0(), small.point1()};
    const double small_angles[2] = {small.angle0(), small.angle1()};
    for (int k = 0; k < 2; ++k) {
        // Extends the small arc's radius through its end to the length rb + rs; where this line
        // meets the big arc, the distance back to the end is a candidate.
        const dpoint2 far = cs + usrcl::geometric::polar_unit(small_angles[k]) * reach;
        dpoint2 q;
        if (first_on_both(cross_snapped(big, dline2(cs, far)), k == 1, q))
            out.add(distance(small_ends[k], q));
    }
    const ArcLineCrossing towards_m = cross_snapped(small, dline2(cb, m));
    // The gap between the two outlines at m: radii 10 and 2 with centres 3 apart give 10 - 2 - 3 =
    // 5. It is negative, and so dropped, when the small circle reaches past the big one.
    if (towards_m.second_on_both() || towards_m.first_on_both())
        out.add(rb - rs - d);
    for (const dpoint2& b : small_ends) {
        // A crossing within the line from the big centre to b means that b lies on or outside the
        // big circle. Ends inside it are left to add_inner_ends.
        const ArcLineCrossing x = cross_snapped(big, dline2(cb, b));
        if (x.second_on_both() || x.first_on_both())
            out.add(distance(cb, b) - rb);
    }
    return true;
}

// An end of one arc inside the other's circle, projected radially onto the other arc.
void add_inner_ends(const darc2& arc, const darc2& other, ClearanceCandidates& out) {
    for (const dpoint2& b : {other.point0(), other.point1()}) {
        const ArcLineCrossing x = cross_snapped(arc, dline2(arc.center, b));
        // t2 beyond 1 means the end lies inside the circle. With radius 5 and an end 4 from the
        // centre, t2 = 1.25 and the candidate is 1. An end on the centre gives no crossing and
        // adds nothing.
        if (x.second_on_arc() && !is_unit_parameter(x.t2))
            out.add(distance(b, x.q2));
    }
}

double arc_to_arc(const darc2& a, const darc2& b) {
    ClearanceCandidates out;
    add_inner_ends(a, b, out);
    add_inner_ends(b, a, out);
    // facing_candidates expects the larger arc first; with equal radii a takes that place. Its
    // result can be ignored, because the end pairs below are added in either case.
    if (a.radius >= b.radius)
        facing_candidates(a, b, out);
    else
        facing_candidates(b, a, out);
    // These four distances are never negative, so the collector is sure to hold a value when
    // best() is read.
    for (const dpoint2& p : {a.point0(), a.point1()})
        for (const dpoint2& q : {b.point0(), b.point1()})
            out.add(distance(p, q));
    return out.best();
}

} // namespace

double geom_point_segment_distance(const double& px, const double& py, const double& x1,
                                   const double& y1, const double& x2, const double& y2,
                                   int& code) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Must come first: a zero length would make the division at the end fail.
    if (length == 0.0) {
        code = kSegmentPoint;
        return std::hypot(px - x1, py - y1);
    }
    // The projection onto the segment falls at or before its start; the next test does the same
    // from the other end. A foot exactly on an end is thus reported as that end, not as interior.
    if (dx * (px - x1) + dy * (py - y1) <= 0.0) {
        code = kSegmentStart;
        return std::hypot(px - x1, py - y1);
    }
    if (-dx * (px - x2) - dy * (py - y2) <= 0.0) {
        code = kSegmentEnd;
        return std::hypot(px - x2, py - y2);
    }
    code = kSegmentInterior;
    // The cross product divided by the length is the height over the line. For the segment (0, 0)
    // to (10, 0) and the point (3, 4) it is 40 / 10 = 4.
    return std::fabs(dx * (py - y1) - dy * (px - x1)) / length;
}

bool geom_line2_cross_params(const dline2& a, const dline2& b, double& t, double& u) {
    const dpoint2 da = a.point1() - a.point0();
    const dpoint2 db = b.point1() - b.point0();
    const double det = db.x() * da.y() - da.x() * db.y();
    double inverse = 0.0;
    // Parallel lines and zero-length input make det 0 and end here, with t and u untouched.
    if (!usrcl::math::checked_divide(1.0, det, inverse))
        return false;
    const dpoint2 w = b.point0() - a.point0();
    // Solves a0 + t da = b0 + u db for the unbounded lines, so values outside 0 to 1 are normal.
    // With a from (0, 0) to (4, 0) and b from (1, -1) to (1, 3), det is -16 and both t and u are
    // 0.25.
    t = (db.x() * w.y() - db.y() * w.x()) * inverse;
    u = (da.x() * w.y() - da.y() * w.x()) * inverse;
    return true;
}

bool geom_segment_distances(const double& x1, const double& y1, const double& x2, const double& y2,
                            const double& x3, const double& y3, const double& x4, const double& y4,
                            std::vector<double>& candidates) {
    const dline2 a(x1, y1, x2, y2);
    const dline2 b(x3, y3, x4, y4);
    if (segments_meet(a, b)) {
        // Contact empties the whole list, including entries the caller had before the call.
        // Without contact the function only appends: four end distances, then up to four
        // perpendicular ones.
        candidates.clear();
        return false;
    }
    candidates.push_back(calc_distance(x1, y1, x3, y3));
    candidates.push_back(calc_distance(x1, y1, x4, y4));
    candidates.push_back(calc_distance(x2, y2, x3, y3));
    candidates.push_back(calc_distance(x2, y2, x4, y4));
    add_perpendicular(a, b.point0(), candidates);
    add_perpendicular(b, a.point1(), candidates);
    add_perpendicular(a, b.point1(), candidates);
    add_perpendicular(b, a.point0(), candidates);
    return true;
}

bool geom_segment_pair_distance(const dline2& a, const dline2& b, double& result) {
    if (segments_meet(a, b)) {
        result = 0.0;
        return false;
    }
    // Two segments that do not cross are nearest at an end of at least one of them, so end pairs
    // and perpendiculars from the ends are enough.
    Candidates out;
    for (const dpoint2& p : {a.point0(), a.point1()})
        for (const dpoint2& q : {b.point0(), b.point1()})
            out.add(distance(p, q));
    add_perpendicular(a, b.point0(), out);
    add_perpendicular(b, a.point1(), out);
    add_perpendicular(a, b.point1(), out);
    add_perpendicular(b, a.point0(), out);
    result = out.best();
    return true;
}

bool geom_segment_min_distance(const TutilsLine& a, const TutilsLine& b, double& distance) {
    // The parameter named distance hides the helper of the same name inside this function.
    return geom_segment_pair_distance(exchange_segment(a), exchange_segment(b), distance);
}

bool geom_segment_arc_distance(const double& x1, const double& y1, const double& x2,
                               const double& y2, const double& cx, const double& cy,
                               const double& r, const double& s, const double& e, double& result) {
    const dline2 seg(x1, y1, x2, y2);
    const darc2 arc(dpoint2(cx, cy), r, s, e);
    const ArcLineCrossing crossing = cross_snapped(arc, seg);
    if (crossing.found) {
        result = 0.0;
        // Both conditions must hold for the same crossing: on the arc's sweep and within the
        // segment. A circle crossed only outside the sweep or beyond the segment goes on to the
        // candidates.
        if (crossing.first_on_both() || crossing.second_on_both())
            return false;
    }
    double fx = 0, fy = 0, h = 0;
    const bool foot_on_segment = check_vertline(x1, y1, x2, y2, cx, cy, fx, fy, h);
    Candidates out;
    // This has to be asked before h is compared, because check_vertline leaves h at 0 when there
    // is no foot, which would pass as a foot inside the circle.
    if (!foot_on_segment) {
        segment_arc_foot_outside(seg, arc, out);
    } else if (h <= r) {
        segment_arc_foot_inside(seg, arc, out);
    } else {
        const ArcLineCrossing towards_foot =
            cross_snapped(arc, dline2(arc.center, dpoint2(fx, fy)));
        // The foot is the segment's nearest point to the centre, so if the arc covers its
        // direction no other pair is closer and h - r is final: 5 - 2 = 3 for a foot 5 away and
        // radius 2.
        if (towards_foot.second_on_arc()) {
            result = h - r;
            return true;
        }
        // The arc turns away from the foot, so its ends are measured against the segment.
        out.add(std::fmin(to_segment(arc.point0(), seg), to_segment(arc.point1(), seg)));
    }
    // best() would answer 0 for an empty collector, which reads like contact, so any() is asked
    // first.
    if (!out.any())
        return false;
    result = out.best();
    return true;
}

bool geom_arc_arc_distance(const double& c1x, const double& c1y, const double& r1, const double& s1,
                           const double& e1, const double& c2x, const double& c2y, const double& r2,
                           const double& s2, const double& e2, int& kind, double& result) {
    const darc2 a(dpoint2(c1x, c1y), r1, s1, e1);
    const darc2 b(dpoint2(c2x, c2y), r2, s2, e2);
    result = 0.0;
    double s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    // The parameters are paired by crossing: s1a with s1b, s2a with s2b. A first crossing only on
    // a and a second only on b is no contact. They are read only after the call succeeds, and on
    // contact kind is left as it was.
    if (geom_arcs_cross_params_snapped(a, b, s1a, s2a, s1b, s2b) &&
        ((is_unit_parameter(s1a) && is_unit_parameter(s1b)) ||
         (is_unit_parameter(s2a) && is_unit_parameter(s2b))))
        return false;
    const bool first_full = is_full_circle(s1, e1);
    const bool second_full = is_full_circle(s2, e2);
    if (first_full && second_full) {
        kind = kTwoCircles;
        result = circle_to_circle(a.center, r1, b.center, r2);
    } else if (first_full) {
        kind = kFirstIsCircle;
        result = circle_to_arc(a.center, r1, b);
    } else if (second_full) {
        kind = kSecondIsCircle;
        // circle_to_arc takes the full circle first, hence the swapped arguments; the distance
        // itself does not depend on the order.
        result = circle_to_arc(b.center, r2, a);
    } else {
        kind = kTwoArcs;
        result = arc_to_arc(a, b);
    }
    return true;
}

} // namespace cutils
