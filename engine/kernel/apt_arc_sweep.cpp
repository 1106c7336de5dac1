/*
 * Builds the outlines swept by an aperture along arcs, circles and rectangles, using the
 * aperture's first size as the pen width. The parts functions append to a collector, and the
 * functions taking an array run them through apt_parts_into. A width below kPointEps passes the
 * shape on without thickening it. Arcs alone look at the aperture type; circles and rectangles are
 * swept round whatever it is.
 */
#include "engine/kernel/apt_arc_sweep.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_reverse.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_line_sweep.h"
#include "engine/kernel/apt_stroke_outline.h"
#include "engine/kernel/round_pen_outline.h"

namespace {

constexpr double kPointEps = 1e-6;

} // namespace

void arc_sweep_round(apt_parts_t* parts, const arc_t& arc, double w) {
    const double rho = arc.radius;
    const double m = w / 2;
    if (!(rho > 0))
        return;
    // The inner edge has radius rho - m, which vanishes once the half width reaches the arc's
    // radius. With rho 5, a pen of 4 leaves edges at 7 and 3, while a pen of 10 comes here.
    if (m >= rho - kPointEps) {
        arc_t clockwise = arc;
        if (clockwise.dir != -1)
            (void)arc_reverse(&clockwise); // a local arc is never null
        int32_t n = 0;
        elem_t* pen = nullptr;
        (void)pen_arc(&clockwise, w, &n, &pen); // the arc and outputs are never null
        out_elems(parts, pen, n);
        return;
    }
    // The o points lie outward from the arc's centre and the i points inward. With centre (0, 0),
    // rho 5, w 4 and start angle 0, so is (7, 0) and si is (3, 0).
    pt_t so, si, eo, ei;
    pt_on_circle(arc.start, m, arc.start_angle, &so);
    pt_on_circle(arc.start, m, arc.start_angle + K_PI, &si);
    pt_on_circle(arc.end, m, arc.end_angle, &eo);
    pt_on_circle(arc.end, m, arc.end_angle + K_PI, &ei);
    // Each arc starts where the previous one ended, and both orders run the outer edge in
    // direction 1 and the inner edge in -1, so the loop winds the same way for either arc
    // direction. Keep the end caps at 1, or they would bulge into the band.
    if (arc.dir == -1) {
        out_arc(parts, si, ei, arc.centre, -1);
        out_arc(parts, ei, eo, arc.end, 1);
        out_arc(parts, eo, so, arc.centre, 1);
        out_arc(parts, so, si, arc.start, 1);
    } else {
        out_arc(parts, si, so, arc.start, 1);
        out_arc(parts, so, eo, arc.centre, 1);
        out_arc(parts, eo, ei, arc.end, 1);
        out_arc(parts, ei, si, arc.centre, -1);
    }
}

void apt_arc_sweep_parts(const arc_t* arc, const apt_t* apt, apt_parts_t* parts) {
    if (!arc || !apt)
        return;
    const double w = apt->size[0];
    if (w < kPointEps) {
        const elem_t self{ELEM_ARC, const_cast<arc_t*>(arc)};
        out_elems(parts, &self, 1);
        return;
    }
    if (apt->type != APT_NO_SHAPE) {
        arc_sweep_round(parts, *arc, w);
        return;
    }
    // The flat-ended band is the stroke outline's.
    int32_t n = 0;
    // The band takes half the width, whereas arc_sweep_round takes the full width and halves it
    // itself.
    elem_t* band = nullptr;
    (void)apt_arc_band_parts(arc, w / 2, &n, &band); // the arc and outputs are never null
    out_elems(parts, band, n);
}

void apt_circle_sweep_parts(const circle_t* circle, const apt_t* apt, apt_parts_t* parts) {
    if (!circle || !apt)
        return;
    const double w = apt->size[0];
    // A circle whose code is not 3 keeps its own code and radius; the pen width is not added.
    if (w < kPointEps || circle->dir_code != 3) {
        out_circle(parts, circle->dir_code, circle->centre, circle->radius);
        return;
    }
    // Both half circles swept by a round pen cover the kernel's ring exactly: one loop for the
    // outer circle and the hole, joined along a slit.
    int32_t n = 0;
    elem_t* ring = nullptr;
    // With radius 10 and w 4 the ring runs from 8 to 12. If the builder fails, no parts are added.
    if (circle_thick_outline(circle, w / 2, &n, &ring) == ST_OK)
        out_elems(parts, ring, n);
}

void apt_rect_sweep_parts(const rect_t* rect, const apt_t* apt, apt_parts_t* parts) {
    if (!rect || !apt)
        return;
    const double w = apt->size[0];
    if (w < kPointEps || rect->code != 3) {
        out_rect(parts, *rect);
        return;
    }
    pt_t c[4];
    rect_corners(*rect, c);
    // The index wraps so that the fourth side returns to the first corner. Each side is swept
    // separately, so the outlines overlap at the corners and are not merged here.
    for (int i = 0; i < 4; ++i)
        line_sweep_round(parts, c[i], c[(i + 1) % 4], w);
}

// A null arc or aperture is no error here: it adds no parts, and the status depends only on count
// and out. The circle and rectangle versions behave alike.
int32_t apt_arc_sweep(const arc_t* arc, const apt_t* apt, int32_t capacity, int32_t* count,
                      elem_t* out) {
    return apt_parts_into(out, capacity, count,
                          [&](apt_parts_t* parts) { apt_arc_sweep_parts(arc, apt, parts); });
}

int32_t apt_circle_sweep(const circle_t* circle, const apt_t* apt, int32_t capacity, int32_t* count,
                         elem_t* out) {
    return apt_parts_into(out, capacity, count,
                          [&](apt_parts_t* parts) { apt_circle_sweep_parts(circle, apt, parts); });
}

int32_t apt_rect_sweep(const rect_t* rect, const apt_t* apt, int32_t capacity, int32_t* count,
                       elem_t* out) {
    return apt_parts_into(out, capacity, count,
                          [&](apt_parts_t* parts) { apt_rect_sweep_parts(rect, apt, parts); });
}
