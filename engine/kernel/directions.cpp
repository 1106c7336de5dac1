/*
 * Turns a point on a line, arc or circle into travel angles in radians. Lines take them from their
 * end points; arcs and circles take the direction from centre to point and turn it a quarter
 * either way. The elem_ functions pick the handler from the kern_kind_ops table by flags and leave
 * 0 where there is none. The range tests work apart from these: they bring three angles onto one
 * ascending stretch and then compare them.
 */
#include "engine/kernel/directions.h"

#include "engine/element/angles.h"
#include "engine/element/point_match.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cmath>

namespace {

// A quarter turn either side of the radial direction, the forward one by the travel sense.
void tangents(double radial, bool ccw, double* back, double* fwd) {
    *back = ccw ? radial - K_PI_2 : radial + K_PI_2;
    *fwd = ccw ? radial + K_PI_2 : radial - K_PI_2;
}

// Steps 1 and 2 shared by both range tests; returns the lifted a and e.
void lift_range(double& a, double s, double& e) {
    // s must already be normalised, as both callers see to. With s = 270, e = 90 and a = 0
    // degrees, e becomes 450 and a 360, so s < a < e holds across the direction 0. The 1e-10 slack
    // keeps an angle that rounding left just under s from moving up a whole turn.
    a = ang_norm(a);
    e = ang_norm(e);
    while (s - 1e-10 > e)
        e += K_2PI;
    while (s - 1e-10 > a)
        a += K_2PI;
}

} // namespace

void line_dirs_at(line_t line, pt_t, double* back, double* fwd) {
    *back = pt_direction(line.end, line.start);
    *fwd = pt_direction(line.start, line.end);
}

void arc_dirs_at(arc_t arc, pt_t p, double* back, double* fwd) {
    tangents(pt_direction(arc.centre, p), arc.dir == 1, back, fwd);
}

void circle_dirs_at(circle_t circle, pt_t p, double* back, double* fwd) {
    tangents(pt_direction(circle.centre, p), circle.dir_code != 2, back, fwd);
}

void elem_dirs_at(uint32_t flags, const void* data, pt_t p, double* back, double* fwd) {
    *back = 0.0;
    *fwd = 0.0;
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->dirs_at)
        ops->dirs_at(data, p, back, fwd);
}

void line_tangent_at(const line_t* line, pt_t p, double* out) {
    if (out == nullptr)
        return;
    *out = 0.0;
    if (line == nullptr)
        return;
    // At the start itself there is no direction to p, so the end stands in for it.
    if (pt_match(line->start, p, 1e-10))
        p = line->end;
    (void)pt_angle_tol(line->start, p, out, 1e-10); // coincident points give the angle 0
}

void arc_tangent_at(const arc_t* arc, pt_t p, double* out) {
    if (out == nullptr)
        return;
    *out = 0.0;
    double a = 0.0;
    (void)pt_angle_tol(arc->centre, p, &a, 1e-10); // coincident points give the angle 0
    *out = arc->dir == -1 ? a - K_PI_2 : a + K_PI_2;
}

// A circle's tangent is that of the closed arc it draws.
void circle_tangent_at(const circle_t* c, pt_t p, double* out) {
    const pt_t s = {c->centre.x + c->radius, c->centre.y};
    // arc_tangent_at reads only the centre and dir, so one seam point can serve as start, middle
    // and end.
    const arc_t whole = {s, s, s, c->centre, c->radius, c->dir_code == 2 ? -1 : 1, 0.0, 0.0};
    arc_tangent_at(&whole, p, out);
}

int32_t elem_tangent_at(const elem_t* elem, pt_t p, double* out) {
    if (out == nullptr)
        return 0;
    *out = 0.0;
    if (elem == nullptr)
        return 0;
    if (const kern_kind_ops_t* ops = kern_kind_ops(elem->flags); ops && ops->tangent_at)
        ops->tangent_at(elem->data, p, out);
    return 0;
}

void pt_side_alt(pt_t p, pt_t a, pt_t b, int32_t* out) {
    pt_side(p, a, b, out);
}

int angle_in_range(double a, double s, double e) {
    s = ang_norm(s);
    lift_range(a, s, e);
    if (std::fabs(s - e) < 1e-10 || std::fabs(a - s) < 1e-10 || std::fabs(a - e) < 1e-10)
        return 1;
    return s < a && a < e ? 1 : 0;
}

int angle_in_range_open(double a, double s, double e) {
    s = ang_norm(s);
    lift_range(a, s, e);
    if (std::fabs(s - e) < 1e-10)
        return 1;
    // The equal-ends test comes first, so a full turn has no excluded ends.
    if (std::fabs(a - s) < 1e-10 || std::fabs(a - e) < 1e-10)
        return 0;
    return s < a && a < e ? 1 : 0;
}
