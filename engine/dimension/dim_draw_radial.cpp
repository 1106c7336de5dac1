#include "engine/dimension/dim_draw_radial.h"

#include "engine/dimension/dim_pen.h"
#include "engine/dimension/dim_text.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elist.h"
#include "engine/element/point_distance.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-10;

pt_t along(pt_t p, pt_t u, double length) {
    return {p.x + length * u.x, p.y + length * u.y};
}

pt_t reversed(pt_t u) {
    return {-u.x, -u.y};
}

} // namespace

void dim_draw_radial(elist_t* list, const dim_work_t& work) {
    const dim_style_t& style = work.style;
    const dim_pen_t pen{list, &style};
    const pt_t c = work.p0;
    const pt_t e = work.p1;
    const double r = pt_dist(c.x, c.y, e.x, e.y);
    double a = 0;
    (void)pt_angle_about(c, e, &a); // coincident points give the angle 0
    const pt_t u{std::cos(a), std::sin(a)};
    const bool diameter = work.type == DIM_DIAMETER;
    pt_t s = c;
    if (diameter)
        pt_on_circle(c, r, a + K_PI, &s);
    (void)dim_pen_line(pen, s, e); // out of memory is recorded by the allocator

    // A radius has no arrowhead at the centre.
    const bool arrow1 = diameter && (style.flags & DIMF_ARROW1);
    const bool arrow2 = (style.flags & DIMF_ARROW2) != 0;
    if (style.flags & DIMF_OUTSIDE) {
        if (arrow1) {
            (void)dim_pen_line(
                pen, s,
                along(s, u, -style.outside_ext));     // out of memory is recorded by the allocator
            (void)dim_pen_arrow(pen, s, reversed(u)); // out of memory is recorded by the allocator
        }
        if (arrow2) {
            (void)dim_pen_line(
                pen, e,
                along(e, u, style.outside_ext)); // out of memory is recorded by the allocator
            (void)dim_pen_arrow(pen, e, u);      // out of memory is recorded by the allocator
        }
        return;
    }
    if (arrow1)
        (void)dim_pen_arrow(pen, s, u); // out of memory is recorded by the allocator
    if (arrow2)
        (void)dim_pen_arrow(pen, e, reversed(u)); // out of memory is recorded by the allocator
}

void dim_draw_radius(elist_t* list, const dim_work_t& work) {
    dim_draw_radial(list, work);
}

void dim_draw_angle(elist_t* list, const dim_work_t& work) {
    const dim_style_t& style = work.style;
    const dim_pen_t pen{list, &style};
    const pt_t c = work.p0;
    double a1 = 0;
    double a2 = 0;
    dim_angle_sweep(c, work.p1, work.p2, &a1, &a2);
    arc_t arc{};
    // An end on the vertex defines no arc.
    if (arc_make(work.p1, work.p2, c, 1, &arc) != 0 || arc.radius < 1e-6)
        return;
    // The arc lies at the nearer point's distance; both ends sit on it, where the arrows point.
    pt_t tip1{};
    pt_t tip2{};
    pt_on_circle(c, arc.radius, a1, &tip1);
    pt_on_circle(c, arc.radius, a2, &tip2);
    const bool outside = (style.flags & DIMF_OUTSIDE) != 0;
    const double run_on = outside ? style.outside_ext / arc.radius : 0.0;
    arc.start_angle = ang_norm(a1 - run_on);
    arc.end_angle = ang_norm(a2 + run_on);
    pt_on_circle(c, arc.radius, a1 - run_on, &arc.start);
    pt_on_circle(c, arc.radius, a2 + run_on, &arc.end);
    pt_on_circle(c, arc.radius, (a1 + a2) / 2, &arc.mid);
    // A sweep of nothing draws no arc (the record would stand for the whole circle).
    if (a2 - a1 > kTiny || outside)
        (void)elist_append(list, ELEM_ARC, &arc); // out of memory is recorded as the last status

    const double quarter = outside ? -K_PI / 2 : K_PI / 2;
    if (style.flags & DIMF_ARROW1)
        (void)dim_pen_arrow_at(pen, tip1,
                               a1 + quarter); // out of memory is recorded by the allocator
    if (style.flags & DIMF_ARROW2)
        (void)dim_pen_arrow_at(pen, tip2,
                               a2 - quarter); // out of memory is recorded by the allocator
}

void dim_draw_leader(elist_t* list, const dim_work_t& work) {
    const dim_pen_t pen{list, &work.style};
    (void)dim_pen_line(pen, work.p0, work.p1); // out of memory is recorded by the allocator
    (void)dim_pen_line(pen, work.p1, work.p2); // out of memory is recorded by the allocator
    // Coincident points leave the direction 0: the arrow then opens towards +x.
    double a = 0;
    (void)pt_angle(work.p0, work.p1, &a);    // coincident points give the angle 0
    (void)dim_pen_arrow_at(pen, work.p0, a); // out of memory is recorded by the allocator
}
