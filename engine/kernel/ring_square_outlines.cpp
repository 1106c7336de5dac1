/*
 * Builds outlines in per-thread arrays, so a result must be used or copied before a later call on
 * that thread reuses its array. For rings, apt_ring_of reduces the element to a middle circle and
 * a half width, and ring_circles turns these into an outer circle and a hole, passing what has no
 * ring to geo_apt_outline. For squares, points and lines yield four corners that closed_polygon
 * joins, while arc_square_outline assembles its own arcs and sides.
 */
#include "engine/kernel/ring_square_outlines.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_length.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cmath>

namespace {

constexpr double kPointEps = 1e-6;

int32_t ring_circles(const elem_t* e, const apt_t* apt, bool oriented, int32_t* count,
                     elem_t** out) {
    // Two arrays keep the elements of a plain result from being overwritten by an oriented call,
    // and the other way round.
    thread_local elem_t plain[2];
    thread_local elem_t orient[2];
    elem_t* array = oriented ? orient : plain;
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e)
        return 0;
    if (!apt) {
        // A shallow copy: the returned element still refers to the caller's data.
        array[0] = *e;
        *count = 1;
        *out = array;
        return 0;
    }
    double half = 0.0;
    const circle_t* ring = apt_ring_of(e, apt, &half);
    if (!ring)
        return geo_apt_outline(e, apt, count, out);
    const bool donut = apt->type == APT_DONUT;
    const int32_t outer_code = oriented || donut ? 1 : 3;
    const int32_t inner_code = oriented || donut ? 2 : 3;
    elem_set_tmp_circle_cr(&array[0], outer_code, ring->centre, ring->radius + half);
    *count = 1;
    // Radius 1 with half width 0.25 gives circles of 1.25 and 0.75; once the half width reaches
    // the radius, only the outer disc is left.
    if (ring->radius - half > kPointEps)
        elem_set_tmp_circle_cr(&array[(*count)++], inner_code, ring->centre, ring->radius - half);
    *out = array;
    return 0;
}

int32_t closed_polygon(const pt_t* c, int32_t* count, elem_t** out) {
    // Point, rectangle and line outlines all end up in this one array, so each of them replaces
    // the previous one's result.
    thread_local elem_t sides[4];
    for (int i = 0; i < 4; ++i)
        elem_set_tmp_line(&sides[i], c[i], c[(i + 1) % 4]);
    *count = 4;
    *out = sides;
    return 0;
}

} // namespace

const circle_t* apt_ring_of(const elem_t* e, const apt_t* apt, double* half) {
    // The returned pointer refers to this per-thread record, which the next successful call
    // refills.
    thread_local circle_t ring;
    if (half)
        *half = 0.0;
    if (!e || !e->data || !apt || !half)
        return nullptr;
    switch (elem_kind(e->flags)) {
    case ELEM_CIRCLE:
        ring = *static_cast<const circle_t*>(e->data);
        *half = apt->size[0] / 2.0;
        return &ring;
    case ELEM_ARC: {
        const arc_t* a = static_cast<const arc_t*>(e->data);
        // An open arc has no ring, so ring_circles falls back to the general outline for it.
        if (std::fabs(a->start.x - a->end.x) >= kPointEps ||
            std::fabs(a->start.y - a->end.y) >= kPointEps)
            return nullptr;
        ring = circle_t{a->dir == 1 ? 1 : 2, a->centre, a->radius};
        *half = apt->size[0] / 2.0;
        return &ring;
    }
    case ELEM_POINT:
        if (apt->type != APT_DONUT)
            return nullptr;
        // The sizes act as diameters, in either order: 4 and 2 give middle radius 1.5 and half
        // width 0.5, hence circles of radius 2 and 1.
        ring = circle_t{3, *static_cast<const pt_t*>(e->data), (apt->size[0] + apt->size[1]) / 4.0};
        *half = std::fabs(apt->size[1] - apt->size[0]) / 4.0;
        return &ring;
    default:
        return nullptr;
    }
}

int32_t apt_ring_circles(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** out) {
    return ring_circles(e, apt, false, count, out);
}

int32_t apt_ring_circles_oriented(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** out) {
    return ring_circles(e, apt, true, count, out);
}

int32_t apt_square_outline(const elem_t* e, double w, int32_t* count, elem_t** out) {
    if (!count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e || !e->data)
        return 0;
    const kern_kind_ops_t* row = kern_kind_ops(e->flags);
    // Kinds without a row or without a builder in it leave the count at 0 and report success.
    return row && row->square_outline ? row->square_outline(e->data, w, count, out) : 0;
}

int32_t pt_square_outline(const pt_t* p, double w, int32_t* count, elem_t** out) {
    return pt_rect_outline(p, w, w, count, out);
}

int32_t pt_rect_outline(const pt_t* p, double a, double b, int32_t* count, elem_t** out) {
    if (!p || !count || !out)
        return kern_err_raise(ST_BAD_ARG);
    const pt_t c[4] = {
        {p->x - a, p->y - b}, {p->x + a, p->y - b}, {p->x + a, p->y + b}, {p->x - a, p->y + b}};
    return closed_polygon(c, count, out);
}

int32_t line_square_outline(const line_t* line, double w, int32_t* count, elem_t** out) {
    if (!line || !count || !out)
        return kern_err_raise(ST_BAD_ARG);
    pt_t c[4];
    (void)line_offset_corners(line, 1, w, c); // line is not null
    return closed_polygon(c, count, out);
}

int32_t arc_square_outline(const arc_t* arc, double w, int32_t* count, elem_t** out) {
    thread_local elem_t parts[4];
    if (!arc || !count || !out)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    const double r = arc->radius;
    if (r <= kPointEps)
        return kern_err_raise(ST_BAD_STATE); // an arc without a circle has no sides to widen
    double length = 0.0;
    // A length w on radius r spans w / r radians, 0.1 for w = 1 and r = 10; the sign makes the
    // start move back and the end move on in either direction.
    arc_length(*arc, &length);
    // Lengthened by w along the circle at both ends, in the arc's own direction.
    const double c = w / r * (arc->dir == 1 ? 1.0 : -1.0);
    pt_t s{}, e{};
    pt_on_circle(arc->centre, r, arc->start_angle - c, &s);
    pt_on_circle(arc->centre, r, arc->end_angle + c, &e);
    arc_t longer{};
    (void)arc_make(s, e, arc->centre, arc->dir == 1 ? 1 : -1,
                   &longer); // a degenerate arc stays a chord (radius -1)
    // For r = 10 the circumference is about 62.83, so an arc of length 61 closes with w = 1,
    // because 63 exceeds it.
    const bool closed = K_2PI * r - kPointEps <= length + 2.0 * w;
    // Both ends move to the middle point, so the two straight sides fall on one seam.
    if (closed)
        (void)arc_make(longer.mid, longer.mid, arc->centre, longer.dir,
                       &longer); // a degenerate arc stays a chord (radius -1)
    const bool no_inner = w + kPointEps >= r;
    // Ordering the ends counter-clockwise lets the rest ignore the arc's direction.
    const pt_t q1 = longer.dir == 1 ? longer.start : longer.end;
    const pt_t q2 = longer.dir == 1 ? longer.end : longer.start;
    double a1 = 0.0, a2 = 0.0;
    (void)pt_angle(arc->centre, q1, &a1); // coincident points give the angle 0
    (void)pt_angle(arc->centre, q2, &a2); // coincident points give the angle 0
    // The inner corners start at the centre and stay there when no inner arc remains, which makes
    // the sides meet in the tip of a pie.
    pt_t o1{}, o2{}, i1 = arc->centre, i2 = arc->centre;
    pt_on_circle(q1, w, a1, &o1);
    pt_on_circle(q2, w, a2, &o2);
    if (!no_inner) {
        pt_on_circle(q1, w, a1 + K_PI, &i1);
        pt_on_circle(q2, w, a2 + K_PI, &i2);
    }
    // A closed arc without a hole is a full disc, and its outer circle alone bounds it.
    const bool sides = !(closed && no_inner);
    // The parts are added in loop order, each starting where the last one ended: outer arc, side
    // inwards, inner arc backwards, side outwards.
    elem_set_tmp_arc_cse(&parts[(*count)++], arc->centre, o1, o2, 1);
    if (sides)
        elem_set_tmp_line(&parts[(*count)++], o2, i2);
    if (!no_inner)
        elem_set_tmp_arc_cse(&parts[(*count)++], arc->centre, i2, i1, -1);
    if (sides)
        elem_set_tmp_line(&parts[(*count)++], i1, o1);
    *out = parts;
    return 0;
}
