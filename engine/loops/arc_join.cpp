// Joining two overlapping arcs of one circle at a common point.

#include "engine/loops/arc_join.h"

#include "engine/element/arc_queries.h"
#include "engine/element/elem_move.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kWideSweep = 270.000001 * usrcl::math::kPi / 180.0;

pt_t arc_end_point(const arc_t* a, int32_t end) {
    return end ? a->end : a->start;
}

void arc_move_end(arc_t* a, int32_t end, pt_t p) {
    if (end)
        arc_set_end_fit(a, p.x, p.y);
    else
        arc_set_start_fit(a, p.x, p.y);
}

} // namespace

int arcs_same_circle(const arc_t* a, const arc_t* b, double tol) {
    pt_t c{(a->centre.x + b->centre.x) / 2, (a->centre.y + b->centre.y) / 2};
    double r = (a->radius + b->radius) / 2;
    pt_t am, bm;
    arc_mid_point(a, &am);
    arc_mid_point(b, &bm);
    for (pt_t p : {a->start, am, a->end, b->start, bm, b->end})
        if (!(std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r) < tol + 1e-6))
            return 0;
    return 1;
}

int pt_on_arc_inside(const arc_t* arc, pt_t p) {
    if (!(arc->radius > 1e-10))
        return 0;
    double sweep = 0, at = 0;
    arc_sweep(arc, &sweep);
    arc_angle_from_start(arc, p.x, p.y, &at);
    double eps = 1e-6 / arc->radius;
    return at > eps && at < sweep - eps ? 1 : 0;
}

void arcs_meet(arc_t* a, int32_t a_end, arc_t* b, int32_t b_end) {
    double sa = 0, sb = 0;
    arc_sweep(a, &sa);
    arc_sweep(b, &sb);
    pt_t pa = arc_end_point(a, a_end), pb = arc_end_point(b, b_end);
    if (sa < kWideSweep && sb < kWideSweep) {
        // The chord's middle lies inside the circle by the overlap's sagitta; the meeting point
        // is carried out onto the mean circle so that neither arc is bent by the join.
        pt_t c{(a->centre.x + b->centre.x) / 2, (a->centre.y + b->centre.y) / 2};
        double r = (a->radius + b->radius) / 2;
        pt_t m{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
        double d = std::hypot(m.x - c.x, m.y - c.y);
        if (d > 1e-10)
            m = {c.x + (m.x - c.x) * r / d, c.y + (m.y - c.y) * r / d};
        arc_move_end(a, a_end, m);
        arc_move_end(b, b_end, m);
    } else if (sa < sb) {
        arc_move_end(a, a_end, pb);
    } else {
        arc_move_end(b, b_end, pa);
    }
}

int lbld_join_arcs(arc_t* a, arc_t* b, double tol) {
    if (!arcs_same_circle(a, b, tol))
        return 0;
    bool same_dir = a->dir == b->dir;
    bool start_in = pt_on_arc_inside(b, a->start) != 0;
    bool end_in = pt_on_arc_inside(b, a->end) != 0;
    if (!start_in && !end_in)
        return 0;
    if (start_in && end_in) {
        // Both ends of a inside b: b covers a unless a runs round the rest of the circle.
        pt_t am;
        arc_mid_point(a, &am);
        if (pt_on_arc_inside(b, am))
            return 0;
    }
    if (end_in)
        arcs_meet(a, 1, b, same_dir ? 0 : 1);
    else
        arcs_meet(a, 0, b, same_dir ? 1 : 0);
    return 1;
}
