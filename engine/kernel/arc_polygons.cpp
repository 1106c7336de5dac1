#include "engine/kernel/arc_polygons.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/midpoint.h"

#include <cmath>

namespace {

using generate_fn = void (*)(const arc_t*, int32_t, pt_t*);

// Start and end angles seen from the centre, the end raised above the start.
void sweep_angles(const arc_t* arc, double* s, double* e) {
    (void)pt_angle(arc->centre, arc->start, s); // coincident points give the angle 0
    (void)pt_angle(arc->centre, arc->end, e);   // coincident points give the angle 0
    *s = ang_norm(*s);
    *e = ang_norm(*e);
    while (*e < *s)
        *e += K_2PI;
}

void polygon(const arc_t* arc, int32_t n, int32_t min_n, int32_t* count, pt_t* points,
             generate_fn ccw, generate_fn cw) {
    if (count == nullptr)
        return;
    *count = 0;
    if (arc == nullptr || n < min_n)
        return;
    if (arc->radius < 0.0) {
        points[0] = arc->start;
        points[1] = {halfway(arc->start.x, arc->end.x), halfway(arc->start.y, arc->end.y)};
        points[2] = arc->end;
        *count = 3;
        return;
    }
    (arc->dir == -1 ? cw : ccw)(arc, n, points);
    *count = n + 1;
}

// The clockwise arc generated counter-clockwise from its reversed copy, then turned around.
void reversed(const arc_t* arc, int32_t n, pt_t* points, generate_fn ccw) {
    arc_t copy = *arc;
    (void)arc_reverse(&copy); // a local arc is never null
    ccw(&copy, n, points);
    pts_reverse(n + 1, points);
}

} // namespace

void arc_tangent_corner(const arc_t* arc, double a, double b, pt_t* out) {
    pt_on_circle(arc->centre, arc->radius / std::cos((b - a) / 2.0), (a + b) / 2.0, out);
}

void arc_outer_polygon_ccw(const arc_t* arc, int32_t n, pt_t* points) {
    double s = 0.0, e = 0.0;
    sweep_angles(arc, &s, &e);
    const double w = (e - s) / (n - 1);
    points[0] = arc->start;
    for (int32_t k = 1; k < n; ++k)
        arc_tangent_corner(arc, s + (k - 1) * w, s + k * w, &points[k]);
    points[n] = arc->end;
}

// Inner points at n equal steps of the sweep, so that every side is one chord and the end is
// reached once.
void arc_inner_polygon_ccw(const arc_t* arc, int32_t n, pt_t* points) {
    double s = 0.0, e = 0.0;
    sweep_angles(arc, &s, &e);
    const double w = (e - s) / n;
    points[0] = arc->start;
    for (int32_t k = 1; k < n; ++k)
        pt_on_circle(arc->centre, arc->radius, s + k * w, &points[k]);
    points[n] = arc->end;
}

void arc_outer_polygon_cw(const arc_t* arc, int32_t n, pt_t* points) {
    reversed(arc, n, points, arc_outer_polygon_ccw);
}

void arc_inner_polygon_cw(const arc_t* arc, int32_t n, pt_t* points) {
    reversed(arc, n, points, arc_inner_polygon_ccw);
}

void arc_outer_polygon(const arc_t* arc, int32_t n, int32_t* count, pt_t* points) {
    polygon(arc, n, 2, count, points, arc_outer_polygon_ccw, arc_outer_polygon_cw);
}

void arc_inner_polygon(const arc_t* arc, int32_t n, int32_t* count, pt_t* points) {
    polygon(arc, n, 1, count, points, arc_inner_polygon_ccw, arc_inner_polygon_cw);
}
