/*
 * Finds the point of an element nearest to a given point and tests whether a point lies on an
 * element within 1e-6. elem_nearest_point and elem_closest_point first store the given point as
 * the answer, then look up the kind's row and let its routine overwrite it, so a kind without a
 * routine answers with the given point itself. The nearest routines keep the answer on segments
 * and arcs, while the closest ones work on the whole line or circle unless `clip` is set. A path
 * is answered by running elem_closest_point on its parts in turn.
 */
#include "engine/element/elem_nearest.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_distance.h"
#include "engine/element/kern_err.h"
#include "engine/element/line_eq.h"
#include "engine/element/path.h"
#include "engine/element/point_distance.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

double dist(pt_t a, pt_t b) {
    return pt_dist(a.x, a.y, b.x, b.y);
}

// Each axis is compared on its own, so the tolerance is a square around the point and not a
// circle.
bool same(pt_t a, double x, double y) {
    return std::fabs(a.x - x) < 1e-6 && std::fabs(a.y - y) < 1e-6;
}

// The end of the segment nearer to p; the end on a tie.
pt_t nearer_end(pt_t start, pt_t end, pt_t p) {
    return dist(start, p) < dist(end, p) ? start : end;
}

// Foot of the perpendicular from (x, y) on the line through the segment: the crossing of that
// line with the line through (x, y) whose normal is the segment's direction.
int32_t foot_on_line(const line_t& line, double x, double y, pt_t* out) {
    // For the segment (0,0)-(4,0) and the point (1,3), `across` has the normal (4,0) and is the
    // line x = 1, which meets the segment's line at (1,0). The first step that fails ends the
    // chain and gives its status.
    line_eq_t through{}, across{};
    int32_t st = line_eq_from_pts(line.start.x, line.start.y, line.end.x, line.end.y, &through);
    if (st == ST_OK)
        st = line_eq_normal(x, y, line.end.x - line.start.x, line.end.y - line.start.y, &across);
    if (st == ST_OK)
        st = line_eq_intersect(through.a, through.b, through.c, across.a, across.b, across.c, out);
    return st;
}

pt_t circle_point_towards(pt_t centre, double r, pt_t p) {
    double a = 0;
    (void)pt_angle(centre, p, &a); // coincident points give the angle 0
    pt_t out{};
    pt_on_circle(centre, r, a, &out);
    return out;
}

// The best part of a path: the first closer than 1e-6 at once, otherwise the nearest, the
// earlier one among parts within 1e-6 of each other.
int32_t path_closest_point(epath_t* path, double x, double y, pt_t* out) {
    // Negative means no part has been measured yet; a path without parts leaves `out` as it came.
    double best = -1;
    for (elem_t* part = epath_first(path); part; part = epath_next(path)) {
        pt_t p{};
        (void)elem_closest_point(1, part, x, y,
                                 &p); // parts of a path are never null; p stays 0 otherwise
        const double d = pt_dist(p.x, p.y, x, y);
        // A later part must be nearer by at least 1e-6 to win: after 5.0, a distance of 4.9999995
        // does not replace the earlier part.
        if (best < 0 || best - 1e-6 >= d) {
            best = d;
            *out = p;
        }
        if (d < 1e-6)
            break;
    }
    return ST_OK;
}

} // namespace

// A null element or a distance that cannot be measured counts as not on the element.
int32_t elem_has_point(const elem_t* e, double px, double py) {
    double d = 0;
    return e && qvsct_point_distance(e->flags, e->data, {px, py}, &d) == ST_OK && d < 1e-6;
}

int32_t pt_on_seg(const line_t* line, pt_t p) {
    double d = 0;
    pt_seg_distance(p.x, p.y, line->start.x, line->start.y, line->end.x, line->end.y, &d);
    return d < 1e-6;
}

// Only the rim counts, from either side: with radius 5 a point 3 from the centre is not on it.
int32_t pt_on_circle_edge(const circle_t* circle, pt_t p) {
    return std::fabs(dist(circle->centre, p) - circle->radius) < 1e-6;
}

void line_nearest_point(const line_t* line, pt_t p, pt_t* out) {
    // The nearer end may be chosen from the foot instead of p, since both ends gain the same
    // squared offset between p and the line.
    pt_t foot{};
    if (foot_on_line(*line, p.x, p.y, &foot) != ST_OK) { // a segment without length
        *out = line->start;
        return;
    }
    *out = pt_on_seg(line, foot) ? foot : nearer_end(line->start, line->end, foot);
}

void arc_nearest_point(const arc_t* arc, pt_t p, pt_t* out) {
    // The arc builders mark a degenerate arc with radius -1; it has no usable circle and is
    // treated as its chord.
    if (arc->radius <= 0) {
        line_t chord{arc->start, arc->end};
        return line_nearest_point(&chord, p, out);
    }
    if (same(arc->start, p.x, p.y) || same(arc->end, p.x, p.y)) {
        *out = p;
        return;
    }
    // Reversing works in place, so it is done on a copy and the caller's record stays as it is.
    arc_t a = *arc;
    if (a.dir != 1)            // taken counter-clockwise
        (void)arc_reverse(&a); // a local arc is never null
    double theta = 0;
    (void)pt_angle(a.centre, p, &theta); // coincident points give the angle 0
    // Equal start and end angles are taken as a full turn, where every direction lies on the arc.
    if (std::fabs(a.start_angle - a.end_angle) < 1e-6 ||
        arc_angle_within(theta, a.start_angle, a.end_angle)) {
        pt_on_circle(a.centre, a.radius, theta, out);
        return;
    }
    // Off the arc, the end nearer by angle wins. `mu` is the arc's middle angle, and directions up
    // to a half turn past it belong to the end. For an arc from 0 to 90 degrees `mu` is 45: 200
    // degrees lies 155 past it and gives the end, 300 lies 255 past it and gives the start.
    const double s = ang_norm(a.start_angle);
    double e = ang_norm(a.end_angle);
    while (e < s)
        e += K_2PI;
    const double mu = (s + e) / 2;
    double t = ang_norm(theta);
    while (t < mu)
        t += K_2PI;
    *out = t - mu <= K_PI ? a.end : a.start;
}

void circle_nearest_point(const circle_t* circle, pt_t p, pt_t* out) {
    *out = circle_point_towards(circle->centre, circle->radius, p);
}

namespace kind_nearest {

void line(const void* data, pt_t p, pt_t* out) {
    line_nearest_point(static_cast<const line_t*>(data), p, out);
}

void arc(const void* data, pt_t p, pt_t* out) {
    arc_nearest_point(static_cast<const arc_t*>(data), p, out);
}

void circle(const void* data, pt_t p, pt_t* out) {
    circle_nearest_point(static_cast<const circle_t*>(data), p, out);
}

} // namespace kind_nearest

int32_t elem_nearest_point(const elem_t* e, double px, double py, pt_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = {px, py};
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    if (ops && ops->nearest)
        ops->nearest(e->data, {px, py}, out);
    return ST_OK;
}

// Unlike line_nearest_point, a segment without length gives the failing status here and leaves
// `out` untouched.
int32_t line_closest_point(int clip, const line_t* line, double x, double y, pt_t* out) {
    pt_t foot{};
    int32_t st = foot_on_line(*line, x, y, &foot);
    if (st != ST_OK)
        return st;
    *out = foot;
    if (clip) {
        int32_t where = 0;
        // The foot already lies on the segment's line, so comparing it with the segment's box is
        // enough to tell whether it falls between the ends.
        pt_in_box(std::fmin(line->start.x, line->end.x), std::fmin(line->start.y, line->end.y),
                  std::fmax(line->start.x, line->end.x), std::fmax(line->start.y, line->end.y),
                  foot.x, foot.y, &where);
        if (where == 2)
            *out = nearer_end(line->start, line->end, foot);
    }
    return ST_OK;
}

void arc_closest_point(int clip, const arc_t* arc, double x, double y, pt_t* out) {
    double theta = 0;
    (void)pt_angle(arc->centre, {x, y}, &theta); // coincident points give the angle 0
    pt_on_circle(arc->centre, arc->radius, theta, out);
    if (clip) {
        // The angle test runs counter-clockwise from its first angle to its second, so a clockwise
        // arc passes its end first.
        const bool on = arc->dir == 1 ? arc_angle_within(theta, arc->start_angle, arc->end_angle)
                                      : arc_angle_within(theta, arc->end_angle, arc->start_angle);
        if (!on)
            *out = nearer_end(arc->start, arc->end, *out);
    }
}

void circle_closest_point(const circle_t* circle, double x, double y, pt_t* out) {
    *out = circle_point_towards(circle->centre, circle->radius, {x, y});
}

namespace kind_closest {

int32_t point(const void* data, int, double, double, pt_t* out) {
    *out = *static_cast<const pt_t*>(data);
    return ST_OK;
}

// A line whose foot cannot be computed leaves (x, y).
int32_t line(const void* data, int clip, double x, double y, pt_t* out) {
    (void)line_closest_point(clip, static_cast<const line_t*>(data), x, y, out);
    return ST_OK;
}

int32_t arc(const void* data, int clip, double x, double y, pt_t* out) {
    arc_closest_point(clip, static_cast<const arc_t*>(data), x, y, out);
    return ST_OK;
}

int32_t circle(const void* data, int, double x, double y, pt_t* out) {
    circle_closest_point(static_cast<const circle_t*>(data), x, y, out);
    return ST_OK;
}

// A path gives its walk's status.
int32_t path(const void* data, int, double x, double y, pt_t* out) {
    // The clip setting is not used, as the walk always clips to each part. The cast is needed
    // because the walk takes a path that is not const.
    return path_closest_point(static_cast<epath_t*>(const_cast<void*>(data)), x, y, out);
}

} // namespace kind_closest

int32_t elem_closest_point(int clip, const elem_t* e, double x, double y, pt_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = {x, y};
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    const elem_kind_ops_t* ops = elem_kind_ops(e->flags);
    return ops && ops->closest ? ops->closest(e->data, clip, x, y, out) : ST_OK;
}
