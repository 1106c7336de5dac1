#pragma once

// Whether a point lies on an arc as its position test answers it (`arc_point_where` giving 0, 1
// or 2: on the sweep or at an end), without that test's arc tangent where the answer is clear.
// The test lifts the point's direction about the centre (the axis rule, else atan2) into the
// sweep's turn from the normalised start angle and compares it with the normalised end angle.
// Here the direction comes from atan's series after one reduction, within 2e-8 of atan2, and
// the sweep's angles are taken exactly as the test takes them; where the direction's offset
// from the start lies RBLD_SPAN_MARGIN or more from 0, from a whole turn and from the sweep's
// own offset, both forms answer alike. Points at an end and closed arcs are answered as the
// test's first steps answer them; chords, a direction under the axis rule, anything not finite
// and offsets within the margin are asked of the test itself. The rebuild asks this of every
// candidate crossing of a line with an arc.

#include "engine/element/angles.h"
#include "engine/element/elem_records.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"

#include <cmath>
#include <cstdint>

// Far above the series' remainder (below 2e-8 rad), the test's snaps of 1e-10 rad near the
// start and near a whole turn, and the roundings of the offsets (a few 1e-16 of a turn).
constexpr double RBLD_SPAN_MARGIN = 1e-6;
// atan is taken from its series directly below this, else from pi/4 and the series of
// (t - 1) / (t + 1): either way of an argument no larger than tan(pi/8) in size, whose
// remainder after the u^15 term is below |u|^17 / 17 < 2e-8.
constexpr double RBLD_ATAN_FOLD = 0.4142;
// The position test's codes on the arc lie below this.
constexpr int32_t RBLD_CODE_OFF = 3;

// atan(t) for t in [0, 1] within 2e-8: the alternating series to its u^15 term.
inline double rbld_atan_unit(double t) {
    const bool folded = t > RBLD_ATAN_FOLD;
    const double u = folded ? (t - 1.0) / (t + 1.0) : t;
    const double v = u * u;
    double sum = -1.0 / 15.0;
    sum = sum * v + 1.0 / 13.0;
    sum = sum * v - 1.0 / 11.0;
    sum = sum * v + 1.0 / 9.0;
    sum = sum * v - 1.0 / 7.0;
    sum = sum * v + 1.0 / 5.0;
    sum = sum * v - 1.0 / 3.0;
    sum = sum * v + 1.0;
    const double a = u * sum;
    return folded ? K_PI / 4 + a : a;
}

// atan2(dy, dx) within 2e-8 (and a few roundings), for finite components not both 0.
inline double rbld_direction_near(double dx, double dy) {
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    double a = ay <= ax ? rbld_atan_unit(ay / ax) : K_PI_2 - rbld_atan_unit(ax / ay);
    if (dx < 0)
        a = K_PI - a;
    return dy < 0 ? -a : a;
}

// The position test itself: on the arc or at an end.
inline bool rbld_arc_holds_by_test(const arc_t& arc, pt_t p) {
    int32_t code = 7;
    arc_point_where(p.x, p.y, arc, &code);
    return code < RBLD_CODE_OFF;
}

inline bool rbld_arc_holds(const arc_t& arc, pt_t p) {
    if (pt_match(arc.start, p) || pt_match(arc.end, p))
        return true;
    if (!(arc.radius > 0.0))
        return rbld_arc_holds_by_test(arc, p); // a chord's codes
    if (pt_match(arc.start, arc.end))
        return true; // a closed arc is its whole circle
    const double dx = p.x - arc.centre.x;
    const double dy = p.y - arc.centre.y;
    // The axis rule's directions are exact quarter turns, not atan2's: left to the test.
    if (!(std::fabs(dx) >= angle_rule::AXIS_TOL && std::fabs(dy) >= angle_rule::AXIS_TOL &&
          std::fabs(dx) + std::fabs(dy) < HUGE_VAL))
        return rbld_arc_holds_by_test(arc, p);
    const bool reversed = arc.dir == -1;
    const double s = angle_rule::norm(reversed ? arc.end_angle : arc.start_angle);
    double e = angle_rule::norm(reversed ? arc.start_angle : arc.end_angle);
    while (e < s)
        e += K_2PI;
    const double sweep = e - s;
    double offset = rbld_direction_near(dx, dy) - s; // in (-3pi, pi]
    while (offset < 0)
        offset += K_2PI;
    if (!(offset >= RBLD_SPAN_MARGIN && offset <= K_2PI - RBLD_SPAN_MARGIN &&
          std::fabs(offset - sweep) >= RBLD_SPAN_MARGIN))
        return rbld_arc_holds_by_test(arc, p); // near an end of the sweep, or not a number
    return offset < sweep;
}
