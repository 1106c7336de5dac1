/*
 * Makes the two ends of an arc equally far from its centre when they differ by 1e-6 or more.
 * arc_fix_radii first tries arc_fix_large, which keeps the centre and moves the ends of arcs
 * sweeping over 300 degrees; other arcs keep their ends and get a new centre. arc_fix_radii_centre
 * goes straight to moving the centre. That step is undone if the bounding box shifts too far, and
 * a result of 1 reports this, while 0 covers both a repair and nothing to do.
 */
#include "engine/kernel/arc_radius_repair.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_box.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

constexpr double kLargeArc = 5.235987755982989; // 300 degrees

double to_start(const arc_t& a) {
    return pt_dist(a.start.x, a.start.y, a.centre.x, a.centre.y);
}

double to_end(const arc_t& a) {
    return pt_dist(a.end.x, a.end.y, a.centre.x, a.centre.y);
}

double sweep_of(const arc_t& a) {
    double s = 0.0;
    arc_sweep(&a, &s);
    return s;
}

template <typename Repair> int fix_radii(arc_t* arc, Repair repair) {
    if (arc == nullptr)
        return 0;
    const double d1 = to_start(*arc);
    const double d2 = to_end(*arc);
    if (std::fabs(d1 - d2) < 1e-6)
        return 0;
    return repair(arc, d1, d2);
}

} // namespace

// Compares each side separately and in both directions, so this is closeness of two boxes, not
// containment.
int box_within(const box_t& a, const box_t& b, double tol) {
    return std::fabs(a.xmin - b.xmin) <= tol && std::fabs(a.ymin - b.ymin) <= tol &&
                   std::fabs(a.xmax - b.xmax) <= tol && std::fabs(a.ymax - b.ymax) <= tol
               ? 1
               : 0;
}

void arc_refit(arc_t* arc) {
    if (pt_match(arc->start, arc->end)) {
        // The start, its mirror point through the centre and the equal end do not tell which way
        // round the arc runs, so the direction is saved and put back.
        const int32_t dir = arc->dir;
        const pt_t opposite = {2.0 * arc->centre.x - arc->start.x,
                               2.0 * arc->centre.y - arc->start.y};
        const pt_t start = arc->start;
        const pt_t end = arc->end;
        (void)arc_from_3pts(start, opposite, end,
                            arc); // points in a line leave a chord (radius -1)
        arc->dir = dir;
        return;
    }
    (void)arc_refit_3pts(arc, 1e-6); // an arc that cannot be refitted keeps its values
}

void arc_move_centre(arc_t* arc, double d1, double d2) {
    const double r = (d1 + d2) / 2.0;
    const double h = pt_dist(arc->start.x, arc->start.y, arc->end.x, arc->end.y) / 2.0;
    const pt_t m = {halfway(arc->start.x, arc->end.x), halfway(arc->start.y, arc->end.y)};
    pt_t centre = m;
    // A circle of radius r cannot span a chord of 2h unless r exceeds h, so otherwise the chord's
    // middle stays the centre and the arc becomes a half circle.
    if (!(h + 1e-6 >= r)) {
        if (sweep_of(*arc) > kLargeArc)
            return arc_refit(arc);
        // Distances of 4 and 6 give r = 5; with a chord of 6, h is 3 and the new centre lies k = 4
        // from the chord's middle.
        const double k = std::sqrt(r * r - h * h);
        double a = 0.0;
        (void)pt_angle(arc->start, arc->end, &a); // coincident points give the angle 0
        int32_t side = -1;
        pt_side(arc->centre, arc->start, arc->end, &side);
        // The new centre stays on the old centre's side of the chord.
        if (side == 1)
            pt_on_circle(m, k, a + K_PI_2, &centre);
        else if (side == 0)
            pt_on_circle(m, k, a - K_PI_2, &centre);
    }
    const arc_t old = *arc;
    (void)arc_make(old.start, old.end, centre, old.dir,
                   arc); // a degenerate arc stays a chord (radius -1)
}

int arc_move_centre_guarded(arc_t* arc, double d1, double d2) {
    const arc_t before = *arc;
    box_t b0{}, b1{};
    (void)arc_box(before, &b0); // a bad direction leaves the box empty
    arc_move_centre(arc, d1, d2);
    (void)arc_box(*arc, &b1);
    // The radius difference is also the allowed shift: with radii 4 and 6 each side of the box may
    // move by 2 before the old arc is restored.
    if (box_within(b0, b1, std::fabs(d2 - d1)))
        return 0;
    *arc = before;
    return 1;
}

int arc_fix_large(arc_t* arc, double d1, double d2, double limit) {
    const double sweep = sweep_of(*arc);
    if (arc->radius < 0.0 || sweep <= limit + 1e-6)
        return 0;
    double a0 = 0.0;
    (void)pt_angle(arc->centre, arc->start, &a0); // coincident points give the angle 0
    const double a1 = arc->dir == 1 ? a0 + sweep : a0 - sweep;
    // Takes the larger distance, and the start's when they are within 1e-6. The sweep was measured
    // before the ends move, so the arc keeps its angular extent.
    const double r = d2 - 1e-6 > d1 ? to_end(*arc) : to_start(*arc);
    pt_t start, end;
    pt_on_circle(arc->centre, r, a0, &start);
    pt_on_circle(arc->centre, r, a1, &end);
    const arc_t old = *arc;
    (void)arc_make(start, end, old.centre, old.dir,
                   arc); // a degenerate arc stays a chord (radius -1)
    return 1;
}

int arc_fix_radii_by(arc_t* arc, double d1, double d2) {
    if (arc_fix_large(arc, d1, d2, kLargeArc))
        return 0;
    return arc_move_centre_guarded(arc, to_start(*arc), to_end(*arc));
}

int arc_fix_radii(arc_t* arc) {
    return fix_radii(arc, arc_fix_radii_by);
}

int arc_fix_radii_centre(arc_t* arc) {
    return fix_radii(arc, arc_move_centre_guarded);
}
