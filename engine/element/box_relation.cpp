/*
 * Classifies how two axis-aligned boxes lie to each other, in doubles with a 1e-6 margin or in
 * exact integers, and derives corners, sides and scale factors from them. The relation functions
 * test separation first, then containment each way, and let what remains fall through to overlap,
 * so the order of the tests decides the answer. The sweep tests give a coarser answer for a walk
 * along one axis.
 */
#include "engine/element/box_relation.h"

#include "engine/base/status.h"
#include "engine/element/elem_reverse.h"

#include <cmath>

namespace {

constexpr double EPS = 1e-6;

bool strictly_inside(const box_t& in, const box_t& out) {
    // A shared side rules containment out: with out.xmin 0 and in.xmin 0.0000005 the first test
    // fails, and box_relation goes on to equal or overlap.
    return in.xmin > out.xmin + EPS && in.ymin > out.ymin + EPS && in.xmax < out.xmax - EPS &&
           in.ymax < out.ymax - EPS;
}

bool strictly_inside(const ibox_t& in, const ibox_t& out) {
    // Identical integer boxes fail this both ways, which is why ibox_relation reports them as
    // overlapping.
    return in.min.x > out.min.x && in.min.y > out.min.y && in.max.x < out.max.x &&
           in.max.y < out.max.y;
}

double extent_ratio(double a, double b) {
    // The guard keeps a flat or inverted box from being a divisor. Extents 2 and 5 give 2.5.
    return a >= 1e-6 ? b / a : 1;
}

} // namespace

void box_relation(box_t a, box_t b, int32_t* out) {
    // Sides at 1 and 1.0000005 still meet, because 1.0000005 - EPS is below 1. A NaN side makes
    // the whole test false, so such boxes count as apart.
    const bool meet = a.xmin < b.xmax + EPS && a.ymin < b.ymax + EPS && b.xmin - EPS < a.xmax &&
                      b.ymin - EPS < a.ymax;
    if (!meet)
        *out = BOX_APART;
    else if (strictly_inside(a, b))
        *out = BOX_A_IN_B;
    else if (strictly_inside(b, a))
        *out = BOX_B_IN_A;
    else if (std::fabs(a.xmin - b.xmin) < EPS && std::fabs(a.ymin - b.ymin) < EPS &&
             std::fabs(a.xmax - b.xmax) < EPS && std::fabs(a.ymax - b.ymax) < EPS)
        *out = BOX_EQUAL;
    else
        *out = BOX_OVERLAP;
}

void ibox_relation(const ibox_t& a, const ibox_t& b, int32_t* out) {
    if (b.max.x < a.min.x || b.max.y < a.min.y || a.max.x < b.min.x || a.max.y < b.min.y)
        *out = BOX_APART;
    else if (strictly_inside(a, b))
        *out = BOX_A_IN_B;
    else if (strictly_inside(b, a))
        *out = BOX_B_IN_A;
    else
        *out = BOX_OVERLAP;
}

void box_corners(box_t box, pt_t out[4]) {
    out[0] = {box.xmin, box.ymin};
    out[1] = {box.xmax, box.ymin};
    out[2] = {box.xmax, box.ymax};
    out[3] = {box.xmin, box.ymax};
}

void ibox_corners(const ibox_t& box, ipt_t out[4]) {
    out[0] = box.min;
    out[1] = {box.max.x, box.min.y};
    out[2] = box.max;
    out[3] = {box.min.x, box.max.y};
}

int32_t box_sweep_x(const box_t& a, const box_t& b) {
    // Being past B along the axis wins over being apart across it. A box B lying wholly after A is
    // not singled out, so 0 does not prove contact.
    if (a.xmin >= b.xmax + EPS)
        return 2;
    return a.ymax <= b.ymin - EPS || a.ymin >= b.ymax + EPS ? 1 : 0;
}

int32_t box_sweep_y(const box_t& a, const box_t& b) {
    if (a.ymin >= b.ymax + EPS)
        return 2;
    return a.xmax <= b.xmin - EPS || a.xmin >= b.xmax + EPS ? 1 : 0;
}

int32_t box_sweep_x_w(const box_t& a, const box_t& b, double width) {
    // Each box grows by half the width, so the gap must exceed the full width: with width 4, sides
    // at 6 and 10 give 8 > 8, which is false.
    const double m = width / 2;
    if (a.xmin - m > b.xmax + m)
        return 2;
    return b.ymin - m > a.ymax + m || a.ymin - m > b.ymax + m ? 1 : 0;
}

int32_t box_sweep_y_w(const box_t& a, const box_t& b, double width) {
    const double m = width / 2;
    if (a.ymin - m > b.ymax + m)
        return 2;
    return b.xmin - m > a.xmax + m || a.xmin - m > b.xmax + m ? 1 : 0;
}

int32_t ibox_sweep_x(const ibox_t& a, const ibox_t& b) {
    if (b.max.x < a.min.x)
        return 2;
    return a.max.y < b.min.y || b.max.y < a.min.y ? 1 : 0;
}

int32_t ibox_sweep_x_w(const ibox_t& a, const ibox_t& b, int32_t width) {
    // In 64 bits, so that a margin near the coordinate limits cannot overflow.
    const int64_t m = width / 2;
    // The halved width is truncated: widths 4 and 5 both give a margin of 2, so the gap must
    // exceed 4.
    if (int64_t{b.max.x} + m < int64_t{a.min.x} - m)
        return 2;
    return int64_t{a.max.y} + m < int64_t{b.min.y} - m ||
                   int64_t{b.max.y} + m < int64_t{a.min.y} - m
               ? 1
               : 0;
}

void pt_in_box(double xmin, double ymin, double xmax, double ymax, double x, double y,
               int32_t* out) {
    *out = 2;
    if (xmin - EPS <= x && x <= xmax + EPS && ymin - EPS <= y && y <= ymax + EPS) {
        // Tested only within the widened box; otherwise a distant point in line with a side would
        // count as border.
        const bool border = std::fabs(x - xmin) < EPS || std::fabs(x - xmax) < EPS ||
                            std::fabs(y - ymin) < EPS || std::fabs(y - ymax) < EPS;
        *out = border ? 0 : 1;
    }
}

int32_t box_differs(const box_t* a, const box_t* b, double tolerance) {
    if (!a && !b)
        return 0;
    if (!a || !b)
        return 1;
    return std::fabs(a->xmin - b->xmin) > tolerance || std::fabs(a->ymin - b->ymin) > tolerance ||
                   std::fabs(a->xmax - b->xmax) > tolerance ||
                   std::fabs(a->ymax - b->ymax) > tolerance
               ? 1
               : 0;
}

void box_edges(box_t box, int32_t* count, elem_t** elems) {
    pt_t c[4];
    box_corners(box, c);
    // Consecutive corners share a side, and the last one joins the first, so the corner order must
    // stay a walk round the box.
    corner_sides(c, count, elems);
}

void box_scale_to(const box_t* a, const box_t* b, double* sx, double* sy) {
    double x = 1, y = 1;
    if (a && b) {
        x = extent_ratio(a->xmax - a->xmin, b->xmax - b->xmin);
        y = extent_ratio(a->ymax - a->ymin, b->ymax - b->ymin);
    }
    if (sx)
        *sx = x;
    if (sy)
        *sy = y;
}

void box_from_centre(double x, double y, double width, double height, box_t* out) {
    if (out)
        *out = {x - width / 2, y - height / 2, x + width / 2, y + height / 2};
}
