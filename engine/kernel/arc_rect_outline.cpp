#include "engine/kernel/arc_rect_outline.h"

#include "engine/element/angles.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

constexpr double kPointEps = 1e-6;

struct corners_t {
    pt_t outer; // the corner farthest out along the quadrant's diagonal
    pt_t cw;    // one step clockwise from it
    pt_t ccw;   // one step counter-clockwise from it
};

corners_t quadrant_corners(int32_t quadrant, pt_t h) {
    switch (quadrant) {
    case 1:
        return {{h.x, h.y}, {h.x, -h.y}, {-h.x, h.y}};
    case 2:
        return {{-h.x, h.y}, {h.x, h.y}, {-h.x, -h.y}};
    case 3:
        return {{-h.x, -h.y}, {-h.x, h.y}, {h.x, -h.y}};
    default:
        return {{h.x, -h.y}, {-h.x, -h.y}, {h.x, h.y}};
    }
}

pt_t add(pt_t p, pt_t d) {
    return {p.x + d.x, p.y + d.y};
}

pt_t sub(pt_t p, pt_t d) {
    return {p.x - d.x, p.y - d.y};
}

// Lines of zero length (a zero half size) are left out.
void outline_add_line(elem_t* out, int32_t* n, pt_t p, pt_t q) {
    if (pt_match(p, q, kPointEps))
        return;
    elem_set_tmp_line(&out[(*n)++], p, q);
}

void outline_add_arc(elem_t* out, int32_t* n, const arc_t& arc) {
    elem_set_tmp_arc(&out[(*n)++], arc);
}

// One closed counter-clockwise loop around a counter-clockwise arc within one quadrant.
void arc_rect_outline_q(const arc_t& arc, const corners_t& k, int32_t* n, elem_t* out) {
    const pt_t s = arc.start;
    const pt_t e = arc.end;
    outline_add_line(out, n, sub(s, k.outer), add(s, k.cw));
    outline_add_line(out, n, add(s, k.cw), add(s, k.outer));
    arc_t outer = arc;
    (void)elem_move_data(ELEM_ARC, &outer, k.outer.x, k.outer.y); // an arc always moves
    outline_add_arc(out, n, outer);
    outline_add_line(out, n, add(e, k.outer), add(e, k.ccw));
    outline_add_line(out, n, add(e, k.ccw), sub(e, k.outer));
    arc_t inner = arc;
    (void)elem_move_data(ELEM_ARC, &inner, -k.outer.x, -k.outer.y); // an arc always moves
    (void)arc_reverse(&inner);                                      // a local arc is never null
    outline_add_arc(out, n, inner);
}

} // namespace

int32_t arc_mid_quadrant(const arc_t* arc, int32_t* quadrant) {
    if (!arc || !quadrant)
        return kern_err_raise(ST_BAD_ARG);
    double start = ang_norm(arc->start_angle);
    double end = ang_norm(arc->end_angle);
    if (arc->dir == 1)
        while (end < start)
            end += K_2PI;
    else
        while (start < end)
            start += K_2PI;
    const double m = ang_norm((start + end) / 2.0);
    *quadrant = m < K_PI_2 ? 1 : m < K_PI ? 2 : m < 3.0 * K_PI_2 ? 3 : 4;
    return 0;
}

int32_t arc_rect_outline_ccw(const arc_t* arc, const pt_t* half, int32_t* count, elem_t* out) {
    // A piece that stays within one quadrant keeps one outer corner; so the arc is outlined
    // piece by piece, each piece by the corners of its own quadrant.
    int32_t pieces = 0;
    arc_t* piece = nullptr;
    const int32_t status = arc_split_quadrants(arc, &pieces, &piece);
    if (status != 0)
        return status;
    for (int32_t i = 0; i < pieces; ++i) {
        int32_t quadrant = 0;
        (void)arc_mid_quadrant(&piece[i], &quadrant); // the piece and output are never null
        arc_rect_outline_q(piece[i], quadrant_corners(quadrant, *half), count, out);
    }
    return 0;
}

int32_t arc_rect_outline_cw(const arc_t* arc, const pt_t* half, int32_t* count, elem_t* out) {
    arc_t turned = *arc;
    (void)arc_reverse(&turned); // a local arc is never null
    return arc_rect_outline_ccw(&turned, half, count, out);
}

int32_t arc_rect_outline(const arc_t* arc, const pt_t* half, int32_t* count, elem_t** out) {
    thread_local elem_t outline[ARC_RECT_OUTLINE_MAX];
    if (!count)
        return kern_err_raise(ST_BAD_ARG);
    *count = 0;
    if (!arc || !half || !out)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t status = arc->dir == 1 ? arc_rect_outline_ccw(arc, half, count, outline)
                                         : arc_rect_outline_cw(arc, half, count, outline);
    *out = outline;
    return status;
}
