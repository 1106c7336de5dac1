#include "engine/dimension/dim_draw_linear.h"

#include "engine/dimension/dim_pen.h"
#include "engine/dimension/dim_place.h"
#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/point_distance.h"
#include "engine/element/xform.h"

#include <cmath>

namespace {

// A linear dimension in its own frame: u runs along the dimension line, v across it. `first`
// and `second` are the measured points, `v_line` the dimension line's position across.
struct linear_t {
    pt_t first;
    pt_t second;
    double v_line;
};

// How the frame maps into the drawing: exchanged axes, then a turn about `pivot`.
struct frame_t {
    bool swap;
    pt_t pivot;
    double angle;

    pt_t point(double u, double v) const {
        pt_t p = swap ? pt_t{v, u} : pt_t{u, v};
        if (angle != 0.0)
            pt_rotate_about(pivot.x, pivot.y, p.x, p.y, angle, &p);
        return p;
    }
    pt_t direction(double du, double dv) const {
        pt_t d = swap ? pt_t{dv, du} : pt_t{du, dv};
        if (angle != 0.0)
            vec_rotate(d.x, d.y, angle, &d);
        return d;
    }
};

void draw_linear(elist_t* list, const dim_style_t& style, const linear_t& dim,
                 const frame_t& frame) {
    const dim_pen_t pen{list, &style};
    const double v = dim.v_line;
    // Extension lines start ext_gap off the point and pass the dimension line by ext_over.
    auto extension = [&](pt_t p) {
        const double s = p.y <= v ? 1.0 : -1.0;
        (void)dim_pen_line(
            pen, frame.point(p.x, p.y + s * style.ext_gap),
            frame.point(p.x, v + s * style.ext_over)); // out of memory is recorded by the allocator
    };
    if (style.flags & DIMF_EXT1)
        extension(dim.first);
    if (style.flags & DIMF_EXT2)
        extension(dim.second);

    const double u0 = dim.first.x;
    const double u1 = dim.second.x;
    // Outside mode: the line runs on and the arrows point inwards from outside the span.
    const bool outside = (style.flags & DIMF_OUTSIDE) != 0;
    const double run_on = outside ? style.outside_ext : 0.0;
    const double tail = outside ? -1.0 : 1.0;
    (void)dim_pen_line(pen, frame.point(u0 - run_on, v),
                       frame.point(u1 + run_on, v)); // out of memory is recorded by the allocator
    if (style.flags & DIMF_ARROW1)
        (void)dim_pen_arrow(pen, frame.point(u0, v),
                            frame.direction(tail, 0)); // out of memory is recorded by the allocator
    if (style.flags & DIMF_ARROW2)
        (void)dim_pen_arrow(
            pen, frame.point(u1, v),
            frame.direction(-tail, 0)); // out of memory is recorded by the allocator
}

} // namespace

void dim_draw_horizontal(elist_t* list, const dim_work_t& work) {
    draw_linear(list, work.style, {work.p0, work.p1, work.p2.y}, {false, {0, 0}, 0.0});
}

void dim_draw_vertical(elist_t* list, const dim_work_t& work) {
    const linear_t dim{{work.p0.y, work.p0.x}, {work.p1.y, work.p1.x}, work.p2.x};
    draw_linear(list, work.style, dim, {true, {0, 0}, 0.0});
}

void dim_draw_aligned(elist_t* list, const dim_work_t& work) {
    const pt_t p0 = work.p0;
    double phi = 0;
    (void)pt_angle_about(p0, work.p1, &phi); // coincident points give the angle 0
    const double r = pt_dist(p0.x, p0.y, work.p1.x, work.p1.y);
    const double h = dim_offset(p0, work.p1, work.p2);
    draw_linear(list, work.style, {p0, {p0.x + r, p0.y}, p0.y + h}, {false, p0, phi});
}
