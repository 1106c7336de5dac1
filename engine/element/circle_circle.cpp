#include "engine/element/circle_circle.h"

#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

using namespace pair_helpers;

namespace {

int32_t same_centre_answer(const circle_t& a, const circle_t& b) {
    return std::fabs(a.radius - b.radius) < 1e-6 ? QVSCT_SAME_CIRCLE : 0;
}

void add_polar(ptvec_t* vec, pt_t centre, double r, double angle) {
    pt_t p;
    pt_on_circle(centre, r, angle, &p);
    (void)ptvec_add(vec, p.x, p.y); // a full vector keeps the points it has
}

} // namespace

int32_t qvsct_circle_circle_points(circle_t a, circle_t b, int32_t* count, pt_t points[2]) {
    *count = 0;
    if (!(a.radius > 0.0) || !(b.radius > 0.0))
        return kern_err_raise(ST_BAD_ARG);
    if (pt_match(a.centre, b.centre))
        return same_centre_answer(a, b);
    int32_t relation = 0;
    if (int32_t st = qvsct_circle_circle_boxes(a, b, &relation))
        return st;
    if (relation == 3)
        return 0;
    const double r1 = a.radius * a.radius;
    const double r2 = b.radius * b.radius;
    const double u = b.centre.x - a.centre.x;
    const double w = b.centre.y - a.centre.y;
    const double d = u * u + w * w;
    const double g = r2 - r1;
    if (d < 1e-13)
        return same_centre_answer(a, b);
    // Apart, nested or touching is decided on gaps in millimetres against the point tolerance,
    // so the answer holds at board scale and for tiny circles alike.
    const double centres = std::sqrt(d);
    const double outer_gap = centres - (a.radius + b.radius);
    const double inner_gap = std::fabs(a.radius - b.radius) - centres;
    if (outer_gap > 1e-6 || inner_gap > 1e-6)
        return 0;
    // Four times d times the squared half chord.
    const double e = std::fmax(2.0 * (r1 + r2) * d - d * d - g * g, 0.0);
    const double k = 0.5 / d;
    const double t = 0.5 - g * k;
    const pt_t h = {a.centre.x + u * t, a.centre.y + w * t};
    if (outer_gap >= -1e-6 || inner_gap >= -1e-6) {
        *count = 1;
        points[0] = h;
        return 0;
    }
    const double q = std::sqrt(e) * k;
    *count = 2;
    points[0] = {h.x - w * q, h.y + u * q};
    points[1] = {h.x + w * q, h.y - u * q};
    return 0;
}

int32_t qvsct_circle_circle_boxes(circle_t a, circle_t b, int32_t* relation) {
    box_t box_a;
    box_t box_b;
    circle_extent(a.centre, a.radius, &box_a);
    circle_extent(b.centre, b.radius, &box_b);
    box_relation(box_a, box_b, relation);
    return ST_OK;
}

int32_t qvsct_circle_circle_relation(circle_t a, circle_t b, int32_t* code) {
    *code = 2;
    int32_t relation = 0;
    if (int32_t st = qvsct_circle_circle_boxes(a, b, &relation))
        return st;
    if (relation == 3)
        return 0;
    int32_t count = 0;
    pt_t points[2];
    (void)qvsct_circle_circle_points(
        a, b, &count, points); // no points (also for one circle) leaves the code as it is
    if (count > 0)
        *code = 0;
    return 0;
}

int32_t qvsct_circle_circle_distance(circle_t a, circle_t b, double* out, ptvec_t* vec) {
    *out = 0.0;
    ptvec_clear(vec);
    if (!(a.radius > 0.0) || !(b.radius > 0.0))
        return kern_err_raise(ST_BAD_STATE);
    const double d = pt_dist(a.centre.x, a.centre.y, b.centre.x, b.centre.y);
    if (a.radius + b.radius < d) {
        *out = d - (a.radius + b.radius);
        if (vec != nullptr) {
            add_polar(vec, a.centre, a.radius, pt_direction(a.centre, b.centre));
            add_polar(vec, b.centre, b.radius, pt_direction(b.centre, a.centre));
        }
        return 0;
    }
    const double small = std::fmin(a.radius, b.radius);
    const double big = std::fmax(a.radius, b.radius);
    if (d + small > big) {
        if (vec != nullptr) {
            int32_t count = 0;
            pt_t points[2];
            (void)qvsct_circle_circle_points(
                a, b, &count, points); // both radii are checked above; one circle leaves count 0
            for (int32_t i = 0; i < count; ++i) {
                (void)ptvec_add(vec, points[i].x,
                                points[i].y); // a full vector keeps the points it has
                (void)ptvec_add(vec, points[i].x,
                                points[i].y); // a full vector keeps the points it has
            }
        }
        return 0;
    }
    // One circle lies inside the other: both nearest points lie on the ray from the larger
    // circle's centre through the smaller's.
    *out = big - (d + small);
    if (vec != nullptr) {
        const bool b_larger = a.radius <= b.radius;
        const double angle =
            b_larger ? pt_direction(b.centre, a.centre) : pt_direction(a.centre, b.centre);
        add_polar(vec, a.centre, a.radius, angle);
        add_polar(vec, b.centre, b.radius, angle);
    }
    return 0;
}

int32_t qvsct_circle_circle_distance_value(circle_t a, circle_t b, double* out) {
    return qvsct_circle_circle_distance(a, b, out, nullptr);
}
