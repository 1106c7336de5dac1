#include "engine/kernel/apt_stroke_outline.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/local_frame.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/point_vector.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/pt_toward.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace {

using usrcl::math::kPi;
constexpr double kWidthEps = 1e-6;
constexpr int32_t kMaxParts = 6;

struct parts_t {
    elem_t slots[kMaxParts];
    int32_t count;

    void line(pt_t a, pt_t b) { elem_set_tmp_line(&slots[count++], a, b); }
    void arc(pt_t centre, pt_t from, pt_t to, int32_t dir) {
        elem_set_tmp_arc_cse(&slots[count++], centre, from, to, dir);
    }
};

parts_t& stroke_parts() {
    thread_local parts_t parts;
    return parts;
}

// The point at distance d from `from` towards `to` (the arc's ends lie away from its centre).
pt_t toward(pt_t from, pt_t to, double d) {
    pt_t out = from;
    (void)pt_toward(from, to, d, &out); // points closer than 1e-6 keep `from`
    return out;
}

bool along_axis(const line_t& l) {
    return std::fabs(l.start.x - l.end.x) < kWidthEps || std::fabs(l.start.y - l.end.y) < kWidthEps;
}

// The rectangle through the four offset points of the line, without extension (type 21), or
// lengthened by h at both ends (a square along an axis).
void line_rectangle(parts_t* p, const line_t& l, double h, int extend) {
    pt_t c[4];
    (void)line_offset_corners(&l, extend, h, c); // the line is never null
    for (int i = 0; i < 4; ++i)
        p->line(c[i], c[(i + 1) % 4]);
}

// Where the band's inner side closes when the arc is narrower than the stroke: a crossing of the
// circles of radius h about both ends, the one farther from the centre; the centre without one.
pt_t closed_inner_point(const arc_t& a, double h) {
    ptvec_t crossings{};
    circle_circle_points(a.start, h, a.end, h, &crossings);
    pt_t best = a.centre;
    double best_far = -1;
    for (int32_t i = 0; i < crossings.count; ++i) {
        const pt_t q = *crossings.pts[i];
        const double far = std::fabs(q.x - a.centre.x) + std::fabs(q.y - a.centre.y);
        if (far > best_far) {
            best = q;
            best_far = far;
        }
    }
    return best;
}

// An open arc drawn with a flat-ended stroke of half width h.
void arc_band(parts_t* p, const arc_t& a, double h) {
    const double rho = pt_dist(a.centre.x, a.centre.y, a.start.x, a.start.y);
    if (!(rho > 0))
        return;
    const pt_t so = toward(a.centre, a.start, rho + h);
    const pt_t eo = toward(a.centre, a.end, rho + h);
    const bool inner = rho - kWidthEps > h;
    const pt_t si = inner ? toward(a.centre, a.start, rho - h) : closed_inner_point(a, h);
    const pt_t ei = inner ? toward(a.centre, a.end, rho - h) : si;
    if (a.dir < 0) {
        if (inner)
            p->arc(a.centre, si, ei, -1);
        p->line(ei, eo);
        p->arc(a.centre, eo, so, 1);
        p->line(so, si);
    } else {
        p->line(si, so);
        p->arc(a.centre, so, eo, 1);
        p->line(eo, ei);
        if (inner)
            p->arc(a.centre, ei, si, -1);
    }
}

bool elem_is_closed_arc(const elem_t* e) {
    const auto* a = static_cast<const arc_t*>(e->data);
    return pt_match(a->start, a->end);
}

} // namespace

int32_t apt_stroke_parts(const elem_t* e, const apt_t* apt, int32_t* count, elem_t** parts) {
    if (!count || !parts)
        return err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e)
        return ST_OK;
    parts_t& p = stroke_parts();
    p.count = 0;
    *parts = p.slots;
    const uint32_t kind = elem_kind(e->flags);
    const double h = apt ? apt->size[0] / 2 : 0;
    const bool thin_stroke = apt && apt->type == APT_STROKE && apt->size[0] < kWidthEps &&
                             (kind == ELEM_LINE || kind == ELEM_ARC);
    if (!apt || thin_stroke) {
        p.slots[p.count++] = *e;
    } else if (kind == ELEM_POINT && apt->size[0] < kWidthEps) {
        return ST_OK;
    } else if (kind == ELEM_LINE && h > kWidthEps && apt->type != APT_ROUND &&
               (apt->type == APT_STROKE ||
                (apt->type == APT_SQUARE && along_axis(*static_cast<const line_t*>(e->data))))) {
        line_rectangle(&p, *static_cast<const line_t*>(e->data), h, apt->type == APT_SQUARE);
    } else if (kind == ELEM_ARC && apt->type == APT_STROKE && h > kWidthEps &&
               !elem_is_closed_arc(e)) {
        arc_band(&p, *static_cast<const arc_t*>(e->data), h);
    } else {
        // Round lines, circles and full-circle arcs are the kernel's exact outlines.
        return geo_apt_outline(e, apt, count, parts);
    }
    *count = p.count;
    return ST_OK;
}

int32_t apt_arc_band_parts(const arc_t* arc, double h, int32_t* count, elem_t** parts) {
    if (!count || !parts)
        return err_raise(ST_BAD_ARG);
    parts_t& p = stroke_parts();
    p.count = 0;
    *parts = p.slots;
    if (arc)
        arc_band(&p, *arc, h);
    *count = p.count;
    return ST_OK;
}

int32_t apt_stroke_parts_turned(const elem_t* e, const apt_t* apt, double angle, int32_t* count,
                                elem_t** parts) {
    if (!count || !parts)
        return err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e)
        return ST_OK;
    double a = std::fmod(angle, 2 * kPi);
    if (a < 0)
        a += 2 * kPi;
    if (std::fabs(a - 2 * kPi) < 1e-10)
        a = 0;
    const bool turnable = apt && (apt->type == APT_SQUARE || apt->type == APT_RECTANGLE);
    if (elem_kind(e->flags) != ELEM_LINE || !turnable || a < kWidthEps)
        return apt_stroke_parts(e, apt, count, parts);
    const auto* world = static_cast<const line_t*>(e->data);
    pt_t toward{};
    pt_on_circle(world->start, 1.0, a, &toward);
    lframe_t frame{};
    (void)frame_from_pts(&frame, &world->start, &toward); // toward lies 1 away from the start
    line_t local{};
    frame_line_to_local(&frame, world, &local);
    const elem_t in_frame{ELEM_LINE, &local};
    const int32_t status = apt_stroke_parts(&in_frame, apt, count, parts);
    for (int32_t i = 0; i < *count; ++i)
        frame_elem_to_world(&frame, &(*parts)[i]);
    return status;
}
