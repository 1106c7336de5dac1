/*
 * Decides whether a round flash just touches another drawn shape by comparing a centre distance
 * with the sum of the half-widths. The pair test finds which element is a round flash and hands
 * its centre and radius to the disc test. That one measures the gap by element kind, with separate
 * rules for flashed apertures.
 */
#include "engine/kernel/flash_touch.h"

#include "engine/element/point_curve.h"
#include "engine/element/point_distance.h"
#include "engine/element/segment_distance.h"

#include <cmath>

namespace {

constexpr double kTouchEps = 1e-6;

// Overlap fails as well as separation: for a reach of 1.5, a gap of 1.5 touches but 1.4 does not.
bool touches(double gap, double reach) {
    return std::fabs(gap - reach) < kTouchEps;
}

// Distance from p to the axis-parallel box of half sizes (hx, hy) about q; 0 inside it. Corners
// count like edges, so a disc that meets a corner touches too.
double box_gap(pt_t p, pt_t q, double hx, double hy) {
    // Clamping at 0 drops an axis on which p lies within the box. For half sizes of 1 and p offset
    // by (4, 5), the gap is the length of (3, 4), which is 5.
    const double dx = std::fmax(std::fabs(p.x - q.x) - hx, 0.0);
    const double dy = std::fmax(std::fabs(p.y - q.y) - hy, 0.0);
    return pt_dist(0.0, 0.0, dx, dy);
}

int flash_touch(pt_t p, double r, pt_t q, const apt_t* a) {
    switch (a->type) {
    case APT_ROUND:
        return touches(pt_dist(p.x, p.y, q.x, q.y), r + a->size[0] / 2.0);
    case APT_SQUARE:
        return touches(box_gap(p, q, a->size[0] / 2.0, a->size[0] / 2.0), r);
    case APT_RECTANGLE:
        return touches(box_gap(p, q, a->size[0] / 2.0, a->size[1] / 2.0), r);
    default:
        return 0;
    }
}

bool is_round_flash(const elem_t* e, const apt_t* a) {
    return elem_kind(e->flags) == ELEM_POINT && a->type == APT_ROUND;
}

} // namespace

int apt_flash_touch_elem(pt_t p, double r, const elem_t* e, const apt_t* a) {
    if (!e || !e->data || !a)
        return 0;
    // Half the stroke width, used for lines, arcs and circles without looking at the aperture
    // type.
    const double h = a->size[0] / 2.0;
    double gap = 0.0;
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        return flash_touch(p, r, *static_cast<const pt_t*>(e->data), a);
    case ELEM_LINE: {
        const line_t* l = static_cast<const line_t*>(e->data);
        pt_seg_distance(p.x, p.y, l->start.x, l->start.y, l->end.x, l->end.y, &gap);
        break;
    }
    case ELEM_ARC:
        arc_point_distance(p, *static_cast<const arc_t*>(e->data), &gap);
        break;
    case ELEM_CIRCLE:
        pt_circle_distance(p, *static_cast<const circle_t*>(e->data), &gap);
        break;
    default:
        return 0;
    }
    return touches(gap, r + h);
}

int apt_flash_touch(const elem_t* e1, const apt_t* a1, const elem_t* e2, const apt_t* a2) {
    if (!e1 || !a1 || !e2 || !a2 || !e1->data || !e2->data)
        return 0;
    if (is_round_flash(e1, a1) &&
        apt_flash_touch_elem(*static_cast<const pt_t*>(e1->data), a1->size[0] / 2.0, e2, a2))
        return 1;
    // Reached also when both are round flashes and the first test failed; the roles are then
    // swapped.
    if (is_round_flash(e2, a2))
        return apt_flash_touch_elem(*static_cast<const pt_t*>(e2->data), a2->size[0] / 2.0, e1, a1);
    return 0;
}
