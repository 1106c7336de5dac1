#include "engine/text/axis_scale.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/etext.h"
#include "engine/element/path_ops.h"
#include "engine/kernel/tagged_lists.h"
#include "engine/text/seg_chain.h"
#include "engine/text/seg_cleanup.h"
#include "usrcl/math/pi.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace {

using usrcl::math::kPi;

void scale_pt(const xscale_t& s, pt_t* p) {
    p->x = s.origin_x + (p->x - s.origin_x) * s.factor_x;
    p->y = s.origin_y + (p->y - s.origin_y) * s.factor_y;
}

// The factor that lengths (radii, text sizes) take: the larger one in size, so that a negative
// factor (a mirror) never gives a negative radius, which the engine would read as a line.
double larger_factor(const xscale_t& s) {
    const double fx = std::fabs(s.factor_x);
    const double fy = std::fabs(s.factor_y);
    return fx > fy ? fx : fy;
}

// A mirror (exactly one negative factor) turns an arc's sweep round: the direction flips and the
// end angles are taken afresh about the new centre.
void mirror_arc_sweep(const xscale_t& s, arc_t* arc) {
    if ((s.factor_x < 0) == (s.factor_y < 0))
        return;
    arc->dir = -arc->dir;
    (void)pt_angle_about(arc->centre, arc->start,
                         &arc->start_angle); // coincident points give the angle 0
    (void)pt_angle_about(arc->centre, arc->end,
                         &arc->end_angle); // coincident points give the angle 0
    arc->start_angle = ang_norm(arc->start_angle);
    arc->end_angle = ang_norm(arc->end_angle);
}

// Scales the record of the temporary copy e in place; false for a kind without a rule.
bool scale_record(const xscale_t& s, elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_POINT:
        scale_pt(s, static_cast<pt_t*>(e->data));
        return true;
    case ELEM_LINE: {
        auto* line = static_cast<line_t*>(e->data);
        scale_pt(s, &line->start);
        scale_pt(s, &line->end);
        return true;
    }
    case ELEM_ARC: {
        auto* arc = static_cast<arc_t*>(e->data);
        for (pt_t* p : {&arc->start, &arc->mid, &arc->end, &arc->centre})
            scale_pt(s, p);
        arc->radius *= larger_factor(s);
        mirror_arc_sweep(s, arc);
        return true;
    }
    case ELEM_CIRCLE: {
        auto* circle = static_cast<circle_t*>(e->data);
        scale_pt(s, &circle->centre);
        circle->radius *= larger_factor(s);
        if ((s.factor_x < 0) != (s.factor_y < 0))
            circle->dir_code = circle->dir_code == 2 ? 1 : 2; // a mirror turns it the other way
        return true;
    }
    case ELEM_RECT:
    case ELEM_RECT2: {
        auto* rect = static_cast<rect_t*>(e->data);
        scale_pt(s, &rect->centre);
        rect->width *= s.factor_x;
        rect->height *= s.factor_y;
        return true;
    }
    case ELEM_BOX: {
        auto* box = static_cast<box_t*>(e->data);
        pt_t low{box->xmin, box->ymin};
        pt_t high{box->xmax, box->ymax};
        scale_pt(s, &low);
        scale_pt(s, &high);
        *box = box_t{low.x, low.y, high.x, high.y};
        return true;
    }
    case ELEM_TEXT: {
        auto* text = static_cast<etext_t*>(e->data);
        const double f = larger_factor(s);
        scale_pt(s, &text->pos);
        for (double* v : {&text->height, &text->width, &text->pitch, &text->line_gap, &text->extra})
            *v *= f;
        return true;
    }
    case ELEM_PATH:
        epath_scale(static_cast<epath_t*>(e->data), s.origin_x, s.origin_y, s.factor_x, s.factor_y);
        return true;
    default:
        return false;
    }
}

// The arc itself, or a circle as the closed arc from its point on the +x side.
bool curve_as_arc(const elem_t& e, arc_t* out) {
    if (elem_kind(e.flags) == ELEM_ARC) {
        *out = *static_cast<const arc_t*>(e.data);
        return true;
    }
    if (elem_kind(e.flags) != ELEM_CIRCLE)
        return false;
    const auto* c = static_cast<const circle_t*>(e.data);
    const pt_t p{c->centre.x + c->radius, c->centre.y};
    (void)arc_make(p, p, c->centre, c->dir_code == 2 ? -1 : 1,
                   out); // a degenerate arc stays a chord (radius -1)
    out->start_angle = 0.0;
    out->end_angle = 0.0;
    return true;
}

// The scaled chords go into a segment chain, which merges them back into lines and arcs within
// the tolerance set; the chain's result is appended to out.
int32_t refit_chords(const pt_t* pts, int32_t count, const xscale_t& s, const tol_t& tol,
                     uelist_t* out) {
    schain_t chain;
    (void)schain_init(&chain); // a local chain is never null
    int32_t status = ST_OK;
    for (int32_t i = 1; i < count && status == ST_OK; ++i) {
        elem_t* chord = nullptr;
        line_t line{pts[i - 1], pts[i]};
        status = elem_scale_tmp(ELEM_LINE, &line, &s, &chord);
        if (status == ST_OK)
            status = schain_add(&chain, chord, nullptr);
    }
    tol_t smooth_tol = tol; // the passes write line_tol while they run
    if (status == ST_OK)
        status = schain_smooth(&chain, &smooth_tol);
    if (status == ST_OK)
        status = schain_to_uelist(&chain, out);
    (void)schain_clear(&chain); // a local chain is never null
    return status;
}

int32_t append_scaled_curve(const arc_t& arc, const xscale_t& s, const tol_t& tol, double step_deg,
                            uelist_t* out) {
    const double step = step_deg * kPi / 180.0;
    int32_t count = 0;
    arc_to_points(arc, step, &count, nullptr); // count first, so the buffer is exactly big enough
    if (count < 2)
        return ST_OK;
    if (count > INT32_MAX / static_cast<int32_t>(sizeof(pt_t)))
        return err_raise(ST_NO_MEMORY);
    auto* pts = static_cast<pt_t*>(mem_alloc(count * static_cast<int32_t>(sizeof(pt_t))));
    if (pts == nullptr)
        return err_raise(ST_NO_MEMORY);
    arc_to_points(arc, step, &count, pts);
    const int32_t status = refit_chords(pts, count, s, tol, out);
    mem_release(pts);
    return status;
}

} // namespace

int32_t xscale_init(xscale_t* scale) {
    if (scale == nullptr)
        return err_raise(ST_BAD_ARG);
    *scale = xscale_t{0.0, 0.0, 1.0, 1.0};
    return ST_OK;
}

int32_t elem_scale_tmp(uint32_t flags, const void* data, const xscale_t* scale, elem_t** out) {
    if (out != nullptr)
        *out = nullptr;
    if (scale == nullptr || data == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    elem_t* copy = elem_tmp_copy(flags, data);
    if (copy == nullptr || copy->data == nullptr)
        return err_raise(ST_RANGE);
    if (!scale_record(*scale, copy))
        return err_raise(ST_RANGE);
    *out = copy;
    return ST_OK;
}

int32_t arc_flatten_scaled(const elem_t* elem, const tol_t* tol, const xscale_t* scale,
                           double step_deg, uelist_t* out) {
    if (elem == nullptr || tol == nullptr || scale == nullptr || out == nullptr)
        return err_raise(ST_BAD_ARG);
    (void)uelist_clear(out); // out is not null
    (void)uelist_init(out);  // out is not null
    arc_t arc;
    if (!curve_as_arc(*elem, &arc))
        return uelist_append(out, elem, nullptr, nullptr);
    if (step_deg < 1e-6)
        step_deg = 1.0;
    return append_scaled_curve(arc, *scale, *tol, step_deg, out);
}
