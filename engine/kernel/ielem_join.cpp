/*
 * Closes the gap between the end of one integer line or arc and the start of the next by moving
 * both to a common corner. The corner is a crossing of the two elements where that is well
 * defined, and otherwise the middle of the gap. Nearness, a small turn and a line grazing an arc
 * are the cases that lead to the middle. The corner is worked out from both elements before either
 * is changed.
 */
#include "engine/kernel/ielem_join.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ielem_pair_distance.h"
#include "engine/element/ielem_real.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/integer_pairs.h"
#include "engine/element/kern_err.h"
#include "engine/element/midpoint.h"
#include "engine/kernel/intersection_dispatch.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kTwoDegrees = 0.03490658503988659;
constexpr double kTenDegrees = 10.0 * K_PI / 180.0;
// Both limits are in the integer coordinates' own units. A gap up to the first is near outright,
// one from the second upwards is not, and between them direction and distance decide.
constexpr int32_t kTouchUnits = 10;
constexpr int32_t kNearUnits = 1000;

bool joinable(uint32_t kind) {
    return kind == ELEM_LINE || kind == ELEM_ARC;
}

double turn(double a, double b) {
    double d = 0.0;
    ang_dist(a, b, &d);
    return d;
}

// The direction in which an element arrives at its end.
double arrival_dir(uint32_t kind, const void* elem) {
    double d = 0.0;
    ielem_end_dir(kind, elem, &d);
    // The end direction looks back into the element, so half a turn makes it the direction of
    // travel, comparable with the leaving direction of the next element.
    return d + K_PI;
}

double leaving_dir(uint32_t kind, const void* elem) {
    double d = 0.0;
    ielem_start_dir(kind, elem, &d);
    return d;
}

// Where the carriers of two elements of which at least one is an arc cross.
int32_t carrier_points(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2,
                       ipt_t pts[2]) {
    // The crossing is computed on real-valued copies, and the points found are converted back to
    // integer ones. The caller's array must hold two.
    ireal_t a{}, b{};
    ielem_real_copy(kind1, e1, &a);
    ielem_real_copy(kind2, e2, &b);
    int32_t count = 0;
    int32_t flags[2] = {};
    pt_t found[2] = {};
    if (const int32_t status =
            qvsct_points_flag(kind1, a.e.data, kind2, b.e.data, &count, found, flags))
        return status;
    for (int32_t i = 0; i < count; ++i)
        pt_to_ipt(found[i], &pts[i]);
    return count;
}

ipt_t line_line_corner(const iline_t& a, const iline_t& b, ipt_t gap_a, ipt_t gap_b) {
    // Lines within two degrees of each other cross far away or not at all, so they take the middle
    // of the gap: ends at (0, 0) and (10, 0) meet at (5, 0).
    if (turn(leaving_dir(ELEM_LINE, &a), leaving_dir(ELEM_LINE, &b)) > kTwoDegrees) {
        int32_t count = 0, code = 0;
        ipt_t p{};
        if (iseg_iseg_points_flag(a.start, a.end, b.start, b.end, &count, &p, &code) == ST_OK &&
            count == 1)
            return p;
    }
    return ipt_halfway(gap_a, gap_b);
}

// A line meeting an arc almost along its carrier: the carrier crossing is far off or
// ill-defined, so the middle of the gap serves.
bool grazing(uint32_t kind1, const void* e1, const void* e2) {
    const bool line_first = kind1 == ELEM_LINE;
    const auto& line = *static_cast<const iline_t*>(line_first ? e1 : e2);
    const auto& arc = *static_cast<const iarc_t*>(line_first ? e2 : e1);
    // The joint is the arc's end that faces the line: its start when the line comes first, its end
    // when the line follows.
    const ipt_t joint = line_first ? arc.start : arc.end;
    if (ipt_collinear3(line.start, line.end, joint) != 0)
        return false;
    const double line_dir = leaving_dir(ELEM_LINE, &line);
    // Both directions are taken in the sense of travel, so a smooth passage between line and arc
    // gives a turn near 0 whichever comes first.
    const double arc_dir = line_first ? leaving_dir(ELEM_ARC, &arc) : arrival_dir(ELEM_ARC, &arc);
    return turn(line_dir, arc_dir) < kTenDegrees;
}

ipt_t arc_corner(uint32_t kind1, const void* e1, uint32_t kind2, const void* e2, ipt_t gap_a,
                 ipt_t gap_b) {
    ipt_t pts[2] = {};
    const int32_t count =
        ijoin_is_near(kind1, e1, kind2, e2) ? 0 : carrier_points(kind1, e1, kind2, e2, pts);
    if (count == 0)
        return ipt_halfway(gap_a, gap_b);
    // Only a mixed pair may be tested here, because the grazing test casts one element to a line
    // and the other to an arc.
    if (kind1 != kind2 && grazing(kind1, e1, e2))
        return ipt_halfway(gap_a, gap_b);
    if (count == 1)
        return pts[0];
    // Of two crossings, the one nearer the arc's angle at the joint.
    const bool arc_first = kind1 == ELEM_ARC;
    // With two arcs the first one decides, by its end angle. If that is 0.1 and the crossings lie
    // at 0.2 and 3.0 radians from its centre, the first crossing wins; a tie also keeps the first.
    const auto& arc = *static_cast<const iarc_t*>(arc_first ? e1 : e2);
    const double at = arc_first ? arc.end_angle : arc.start_angle;
    double a0 = 0.0, a1 = 0.0;
    (void)ipt_angle(arc.centre.x, arc.centre.y, pts[0].x, pts[0].y,
                    &a0); // a zero vector gives the angle 0
    (void)ipt_angle(arc.centre.x, arc.centre.y, pts[1].x, pts[1].y,
                    &a1); // a zero vector gives the angle 0
    return turn(a1, at) < turn(a0, at) ? pts[1] : pts[0];
}

int32_t set_end(uint32_t kind, void* elem, ipt_t p) {
    if (kind == ELEM_LINE)
        return iline_set_end(static_cast<iline_t*>(elem), p.x, p.y);
    return iarc_set_end_fit(static_cast<iarc_t*>(elem), p.x, p.y);
}

int32_t set_start(uint32_t kind, void* elem, ipt_t p) {
    if (kind == ELEM_LINE)
        return iline_set_start(static_cast<iline_t*>(elem), p.x, p.y);
    return iarc_set_start_fit(static_cast<iarc_t*>(elem), p.x, p.y);
}

} // namespace

// Returns 0 for collinear and 1 otherwise, the reverse of a truth value. For (0, 0), (2, 2), (5,
// 5) the cross product is 10 - 10 = 0; with (5, 6) as third point it is 12 - 10 = 2. If a and b
// coincide the result is 0.
int32_t ipt_collinear3(ipt_t a, ipt_t b, ipt_t c) {
    if ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y))
        return 0;
    const double cross = static_cast<double>(b.x - a.x) * (static_cast<double>(c.y) - a.y) -
                         static_cast<double>(b.y - a.y) * (static_cast<double>(c.x) - a.x);
    return std::fabs(cross) < 1e-6 ? 0 : 1;
}

int ijoin_is_near(uint32_t kind1, const void* elem1, uint32_t kind2, const void* elem2) {
    ipt_t end{}, start{};
    (void)ielem_end(kind1, elem1, &end);     // unknown kinds leave (0, 0)
    (void)ielem_start(kind2, elem2, &start); // unknown kinds leave (0, 0)
    const int32_t gap = ipt_dist(end.x, end.y, start.x, start.y);
    if (gap <= kTouchUnits)
        return 1;
    if (gap >= kNearUnits)
        return 0;
    // In the middle range, elements that run on in nearly the same direction count as near.
    if (turn(arrival_dir(kind1, elem1), leaving_dir(kind2, elem2)) < kTenDegrees)
        return 1;
    // Failing that, it is enough that the first element's end lies within 10 units of the second
    // element, or the second's start within 10 units of the first.
    int32_t d = 0;
    if (ielem_point_distance(kind2, elem2, end.x, end.y, &d) == ST_OK && d <= kTouchUnits)
        return 1;
    return ielem_point_distance(kind1, elem1, start.x, start.y, &d) == ST_OK && d <= kTouchUnits;
}

int32_t ielem_join(uint32_t kind1, void* elem1, uint32_t kind2, void* elem2) {
    kind1 = elem_kind(kind1);
    kind2 = elem_kind(kind2);
    // The kinds are checked before the pointers, so an unsupported kind reports a bad state even
    // if a pointer is null.
    if (!joinable(kind1) || !joinable(kind2))
        return kern_err_raise(ST_BAD_STATE);
    if (!elem1 || !elem2)
        return kern_err_raise(ST_BAD_ARG);
    ipt_t end{}, start{};
    (void)ielem_end(kind1, elem1, &end);     // unknown kinds leave (0, 0)
    (void)ielem_start(kind2, elem2, &start); // unknown kinds leave (0, 0)
    if (end.x == start.x && end.y == start.y)
        return ST_OK;
    const ipt_t corner = kind1 == ELEM_LINE && kind2 == ELEM_LINE
                             ? line_line_corner(*static_cast<const iline_t*>(elem1),
                                                *static_cast<const iline_t*>(elem2), end, start)
                             : arc_corner(kind1, elem1, kind2, elem2, end, start);
    // Both ends are set even if the first call fails, and the first failure is the one returned.
    // An error therefore does not mean that both elements are unchanged.
    const int32_t st = set_end(kind1, elem1, corner);
    const int32_t st2 = set_start(kind2, elem2, corner);
    return st != ST_OK ? st : st2;
}

int32_t ielem_pair_join(uint32_t kind1, void* elem1, uint32_t kind2, void* elem2) {
    return ielem_join(kind1, elem1, kind2, elem2);
}
