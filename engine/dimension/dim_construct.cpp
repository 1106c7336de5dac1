#include "engine/dimension/dim_construct.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/kern_err.h"
#include "engine/element/line_eq.h"
#include "engine/element/point_distance.h"

namespace {

constexpr int32_t kNoVertex = -1;
constexpr int32_t kTooFewPoints = -2;

// The direction of p seen from the vertex, brought into [q, q + 2pi).
double direction_from(pt_t vertex, pt_t p, double q) {
    return q + ang_norm(pt_direction(vertex, p) - q);
}

} // namespace

int32_t dim_circle_pick(pt_t centre, double radius, pt_t pick, pt_t out[3]) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    double angle = 0;
    (void)pt_angle_about(centre, pick, &angle); // coincident points give the angle 0
    out[0] = centre;
    pt_on_circle(centre, radius, angle, &out[1]);
    out[2] = pick;
    return ST_OK;
}

int32_t dim_angle_from_lines(pt_t a1, pt_t a2, pt_t b1, pt_t b2, pt_t pick, pt_t out[3]) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    line_eq_t la{};
    line_eq_t lb{};
    pt_t vertex{};
    if (line_eq_from_pts(a1.x, a1.y, a2.x, a2.y, &la) != ST_OK ||
        line_eq_from_pts(b1.x, b1.y, b2.x, b2.y, &lb) != ST_OK ||
        line_eq_intersect(la.a, la.b, la.c, lb.a, lb.b, lb.c, &vertex) != ST_OK)
        return kNoVertex;

    const circle_t circle{1, vertex, pt_dist(vertex.x, vertex.y, pick.x, pick.y)};
    pt_t candidates[4];
    int32_t na = 0;
    int32_t nb = 0;
    if (circle.radius > 0.0) {
        (void)line_eq_circle_points(la.a, la.b, la.c, circle, &na,
                                    candidates); // the radius is checked above
        (void)line_eq_circle_points(lb.a, lb.b, lb.c, circle, &nb,
                                    candidates + na); // the radius is checked above
    }
    const int32_t n = na + nb;
    if (n < 2)
        return kTooFewPoints;

    // Counter-clockwise from the candidate furthest round from the pick direction to the
    // nearest one, the arc sweeps over the pick direction.
    const double q = pt_direction(vertex, pick);
    int32_t most = 0;
    int32_t least = 0;
    double most_dir = direction_from(vertex, candidates[0], q);
    double least_dir = most_dir;
    for (int32_t i = 1; i < n; ++i) {
        const double d = direction_from(vertex, candidates[i], q);
        if (d > most_dir) {
            most_dir = d;
            most = i;
        }
        if (d < least_dir) {
            least_dir = d;
            least = i;
        }
    }
    out[0] = vertex;
    out[1] = candidates[most];
    out[2] = candidates[least];
    return ST_OK;
}
