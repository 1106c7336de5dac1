#include "engine/kernel/round_pen_outline.h"

#include "engine/base/status.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/element_distance.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_match.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_parts.h"
#include "engine/kernel/length_at.h"
#include "engine/kernel/offset_ends.h"
#include "engine/kernel/pt_toward.h"

namespace {

constexpr double kZero = 1e-10;
constexpr int32_t kPenParts = 4;
constexpr int32_t kPenArrays = 4;

apt_parts_t next_pen_array() {
    thread_local elem_t ring[kPenArrays][kPenParts];
    thread_local int32_t next = 0;
    elem_t* array = ring[next];
    next = (next + 1) % kPenArrays;
    return apt_parts_of(array, kPenParts);
}

bool close_ends(pt_t a, pt_t b) {
    return pt_match_incl(a, b, kZero);
}

// A full turn of radius rho drawn with half width m: the outer circle, and while a hole remains
// a seam along the radius, the inner circle clockwise and the seam back.
void full_turn(apt_parts_t* parts, const arc_t& arc, double m) {
    const double rho = arc.radius;
    pt_t outer = arc.start, inner = arc.start;
    // the start lies on the circle, away from the centre
    (void)pt_toward(arc.centre, arc.start, rho + m, &outer);
    out_arc(parts, outer, outer, arc.centre, 1);
    if (m + 1e-6 > rho)
        return;
    // the start lies on the circle, away from the centre
    (void)pt_toward(arc.centre, arc.start, rho - m, &inner);
    out_line(parts, outer, inner);
    out_arc(parts, inner, inner, arc.centre, -1);
    out_line(parts, inner, outer);
}

// An open arc (direction d): the inner arc, the cap about the end, the outer arc back and the
// cap about the start; the inner arc vanishes where the pen covers the centre.
void open_arc(apt_parts_t* parts, const arc_t& arc, double m) {
    const int32_t d = arc.dir == -1 ? -1 : 1;
    pt_t* p = nullptr;
    arc_offset_start(offset_side_t{d, m}, &arc, &p);
    const pt_t si = *p;
    arc_offset_end(offset_side_t{d, m}, &arc, &p);
    const pt_t ei = *p;
    arc_offset_start(offset_side_t{-d, m}, &arc, &p);
    const pt_t so = *p;
    arc_offset_end(offset_side_t{-d, m}, &arc, &p);
    const pt_t eo = *p;
    if (!close_ends(si, ei))
        out_arc(parts, si, ei, arc.centre, d);
    out_arc(parts, ei, eo, arc.end, -d);
    if (!close_ends(eo, so))
        out_arc(parts, eo, so, arc.centre, -d);
    out_arc(parts, so, si, arc.start, -d);
}

} // namespace

int32_t pen_arc(const arc_t* arc, double width, int32_t* count, elem_t** parts) {
    if (!count || !parts)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    apt_parts_t out = next_pen_array();
    *parts = out.out;
    const double m = width / 2;
    if (!arc || width < kZero || !(arc->radius > 0))
        return ST_OK;
    if (close_ends(arc->start, arc->end))
        full_turn(&out, *arc, m);
    else
        open_arc(&out, *arc, m);
    *count = out.count;
    return ST_OK;
}

int32_t pen_outline(const elem_t* e, double width, int32_t* count, elem_t** parts) {
    if (!count || !parts)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!e || !e->data || width < kZero)
        return ST_OK;
    const double m = width / 2;
    const uint32_t kind = elem_kind(e->flags);
    if (kind == ELEM_ARC)
        return pen_arc(static_cast<const arc_t*>(e->data), width, count, parts);
    apt_parts_t out = next_pen_array();
    *parts = out.out;
    pt_t at{};
    if (kind == ELEM_POINT) {
        at = *static_cast<const pt_t*>(e->data);
    } else if (kind == ELEM_LINE) {
        const line_t& line = *static_cast<const line_t*>(e->data);
        if (!close_ends(line.start, line.end)) {
            // The kernel's stadium: both sides and half-circle caps, counter-clockwise.
            elem_t* band = nullptr;
            if (const int32_t status = line_thick_outline(&line, 0, m, &band))
                return status;
            out_elems(&out, band, 4);
            *count = out.count;
            return ST_OK;
        }
        at = line.start;
    } else {
        return ST_OK;
    }
    const pt_t right{at.x + m, at.y};
    out_arc(&out, right, right, at, 1);
    *count = out.count;
    return ST_OK;
}

int32_t pen_first_hit(const elem_t* a, double width, const elem_t* b, pt_t** point,
                      double* distance) {
    thread_local pt_t hit;
    if (!a || !b || !point || !distance)
        return kern_err_raise(ST_BAD_ARG);
    *point = nullptr;
    const int32_t status = qvsct_distance(a->flags, a->data, b->flags, b->data, distance);
    if (status != ST_OK || *distance > width / 2 + 1e-6)
        return status;
    int32_t n = 0;
    elem_t* parts = nullptr;
    if (const int32_t status = pen_outline(a, width, &n, &parts))
        return status;
    double first = 0;
    for (int32_t i = 0; i < n; ++i) {
        ptvec_t shared{};
        qvsct_common_ends(&parts[i], b, &shared);
        for (int32_t k = 0; k < shared.count; ++k) {
            double before = 0, after = 0;
            geo_length_at(b->flags, b->data, *shared.pts[k], &before, &after);
            if (!*point || before < first) {
                hit = *shared.pts[k];
                first = before;
                *point = &hit;
            }
        }
    }
    return ST_OK;
}
