#include "engine/gerber/rs_write_elem.h"

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/etext.h"
#include "engine/element/loop.h"
#include "engine/element/path.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_font.h"
#include "engine/gerber/rs_markers.h"
#include "engine/gerber/rs_write_coords.h"
#include "engine/gerber/rs_writer.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/arc_radius_repair.h"
#include "usrcl/geometric2/arc_sweep.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <vector>

namespace {

using usrcl::math::kPi;
constexpr int32_t kMaxChordPoints = 100000;

void write_polyline(rs_ctx_t* ctx, const pt_t* pts, int32_t count, bool close) {
    if (count < 1)
        return;
    (void)rs_move_to(ctx, pts[0].x, pts[0].y); // faults show when the output is finished
    for (int32_t k = 1; k < count; ++k)
        (void)rs_draw_to(ctx, pts[k].x, pts[k].y); // faults show when the output is finished
    if (close && count > 1)
        (void)rs_draw_to(ctx, pts[0].x, pts[0].y); // faults show when the output is finished
}

void write_line(rs_ctx_t* ctx, const line_t* line) {
    const bool continues = ctx->operation == 1 && !ctx->pos_stale &&
                           std::fabs(ctx->last_x - line->start.x) < 1e-6 &&
                           std::fabs(ctx->last_y - line->start.y) < 1e-6;
    if (!continues)
        // Faults show when the output is finished.
        (void)rs_move_to(ctx, line->start.x, line->start.y);
    (void)rs_draw_to(ctx, line->end.x, line->end.y);
}

void write_flash_point(rs_ctx_t* ctx, pt_t p) {
    (void)rs_write_flash(ctx, p.x, p.y); // faults show when the output is finished
    ctx->last_x = p.x;
    ctx->last_y = p.y;
    ctx->pos_stale = 0;
}

void write_rect(rs_ctx_t* ctx, const rect_t* r) {
    const double c = std::cos(r->angle);
    const double s = std::sin(r->angle);
    const bool turned = std::fabs(r->angle) >= 1e-6;
    const double w = r->width / 2;
    const double h = r->height / 2;
    pt_t pts[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    for (pt_t& p : pts) {
        if (turned)
            p = pt_t{p.x * c - p.y * s, p.x * s + p.y * c};
        p.x += r->centre.x;
        p.y += r->centre.y;
    }
    write_polyline(ctx, pts, 4, true);
}

void write_box(rs_ctx_t* ctx, const box_t* b) {
    const pt_t pts[4] = {
        {b->xmin, b->ymin}, {b->xmax, b->ymin}, {b->xmax, b->ymax}, {b->xmin, b->ymax}};
    write_polyline(ctx, pts, 4, true);
}

} // namespace

int32_t rs_write_arc_chords(rs_ctx_t* ctx, const arc_t* arc) {
    double tol = ctx->chord_tol < 1e-6 ? 0.001 : ctx->chord_tol;
    const double r = arc->radius > 0 ? arc->radius : 1.0;
    if (tol > r)
        tol = r;
    const double step = 2 * std::acos(1 - tol / r);
    int32_t count = 0;
    arc_to_points(*arc, step, &count, nullptr);
    std::vector<pt_t> pts;
    if (count > kMaxChordPoints) {
        // An arc of a huge radius: as many chords as a sane file holds.
        // Neither call can fail: the count is positive.
        (void)arc_to_points_n(*arc, kMaxChordPoints, &count, nullptr);
        pts.resize(static_cast<size_t>(count > 0 ? count : 0));
        (void)arc_to_points_n(*arc, kMaxChordPoints, &count, pts.data());
    } else {
        pts.resize(static_cast<size_t>(count > 0 ? count : 0));
        arc_to_points(*arc, step, &count, pts.data());
    }
    write_polyline(ctx, pts.data(), count, false);
    return 0;
}

namespace {

// Where the ends of an arc about `centre` lie at radii this far apart or more, its record's
// centre is moved to lie as far from both before it is written (arc_refit).
constexpr double kRefitRadii = 1e-6;

// An end within angle_rule::AXIS_TOL of the centre along both axes has no direction about it:
// arc_make gives the chord's record.
bool end_at_centre(pt_t end, pt_t centre) {
    return std::fabs(end.x - centre.x) < angle_rule::AXIS_TOL &&
           std::fabs(end.y - centre.y) < angle_rule::AXIS_TOL;
}

// A centred arc segment written from its ends and centre where rs_write_arc_elem would write
// arc_make's record of it just so: arcs written, both ends off the centre (the record's radius
// above 0), at radii within kRefitRadii (no refit) and offsets the format holds. Those are
// nearly all of a stored outline's arcs, whose record's angles and middle point (two arc
// tangents, a sine and a cosine) were a fifth of a save. False where the record is needed.
bool write_centred_arc(rs_ctx_t* ctx, const cseg_t& seg) {
    const pt_t start = cpath_real_pt(seg.x0, seg.y0);
    const pt_t end = cpath_real_pt(seg.x1, seg.y1);
    const pt_t centre = cpath_real_pt(seg.cx, seg.cy);
    if (!ctx->write_arcs || end_at_centre(start, centre) || end_at_centre(end, centre))
        return false;
    const double d1 = std::hypot(start.x - centre.x, start.y - centre.y);
    const double d2 = std::hypot(end.x - centre.x, end.y - centre.y);
    if (std::fabs(d1 - d2) >= kRefitRadii)
        return false;
    // (A refusal writes nothing: the record's way refuses the same offsets and takes chords.)
    return rs_write_arc(ctx, start, end, centre, seg.type == CSEG_CW_ARC ? -1 : 1, 0) == 0;
}

} // namespace

int32_t rs_write_arc_elem(rs_ctx_t* ctx, const arc_t* arc) {
    if (!ctx || !arc)
        return err_raise(ST_BAD_ARG);
    if (ctx->write_arcs && arc->radius > 0) {
        arc_t copy = *arc;
        const double d1 = std::hypot(copy.start.x - copy.centre.x, copy.start.y - copy.centre.y);
        const double d2 = std::hypot(copy.end.x - copy.centre.x, copy.end.y - copy.centre.y);
        const double sweep = usrcl::geometric::whole_turn_sweep(
            copy.dir == 1 ? copy.end_angle - copy.start_angle : copy.start_angle - copy.end_angle);
        if (std::fabs(d1 - d2) >= kRefitRadii && sweep <= 5 * kPi / 3)
            arc_refit(&copy);
        if (rs_write_arc(ctx, copy.start, copy.end, copy.centre, copy.dir, 0) == 0)
            return 0;
    }
    if (arc->radius <= 0) {
        const line_t line{arc->start, arc->end};
        write_line(ctx, &line);
        return 0;
    }
    return rs_write_arc_chords(ctx, arc);
}

int32_t rs_write_circle(rs_ctx_t* ctx, const circle_t* circle) {
    if (!ctx || !circle)
        return err_raise(ST_BAD_ARG);
    const pt_t at{circle->centre.x + circle->radius, circle->centre.y};
    const int32_t dir = circle->dir_code == 2 ? -1 : 1;
    if (ctx->write_arcs && rs_write_arc(ctx, at, at, circle->centre, dir, 0) == 0) {
        ctx->pos_stale = 1;
        return 0;
    }
    arc_t arc{};
    (void)arc_make(at, at, circle->centre, dir, &arc); // a degenerate arc stays a chord (radius -1)
    return rs_write_arc_chords(ctx, &arc);
}

namespace {

constexpr double kMarkerUnit = 10000.0; // marker outlines in 1/10000 mm

int32_t to_marker_units(double mm) {
    const double v = mm * kMarkerUnit;
    return static_cast<int32_t>(v >= 0 ? std::trunc(v + 0.5 + 1e-10) : std::trunc(v - 0.5 - 1e-10));
}

pt_t from_marker_units(ipt_t p) {
    return {p.x / kMarkerUnit, p.y / kMarkerUnit};
}

// A line, arc or circle of a marker outline or of the stroke font, written as it comes.
void write_outline_part(void* user, const rs_outline_part_t* part) {
    auto* ctx = static_cast<rs_ctx_t*>(user);
    if (part->kind == 2) {
        const line_t l{from_marker_units(part->start), from_marker_units(part->end)};
        write_line(ctx, &l);
    } else if (part->kind == 3) {
        arc_t arc{};
        if (arc_make(from_marker_units(part->start), from_marker_units(part->end),
                     from_marker_units(part->centre), part->dir, &arc) == 0)
            (void)rs_write_arc_elem(ctx, &arc); // faults show when the output is finished
    } else if (part->kind == 5) {
        const circle_t circle{1, from_marker_units(part->centre), part->radius / kMarkerUnit};
        (void)rs_write_circle(ctx, &circle); // faults show when the output is finished
    }
}

// A text of the element writer in the stroke font: start point and size in 1/10000 mm.
void write_text_at(rs_ctx_t* ctx, const char* text, pt_t pos, double size, double angle) {
    if (!text)
        return;
    font_settings_t settings;
    font_settings_init(&settings);
    settings.size = to_marker_units(size);
    settings.angle = angle;
    // Faults show when the output is finished.
    (void)rs_write_stroke_text(ctx, text, to_marker_units(pos.x), to_marker_units(pos.y),
                               &settings);
}

} // namespace

int32_t rs_write_elem(rs_ctx_t* ctx, const elem_t* element) {
    if (!ctx || !element)
        return err_raise(ST_BAD_ARG);
    const void* data = element->data;
    if (!data)
        return 0;
    switch (elem_kind(element->flags)) {
    case ELEM_POINT:
        write_flash_point(ctx, *static_cast<const pt_t*>(data));
        break;
    case ELEM_LINE:
        write_line(ctx, static_cast<const line_t*>(data));
        break;
    case ELEM_ARC:
        // Faults show when the output is finished.
        (void)rs_write_arc_elem(ctx, static_cast<const arc_t*>(data));
        break;
    case ELEM_CIRCLE:
        (void)rs_write_circle(ctx, static_cast<const circle_t*>(data));
        break;
    case ELEM_RECT:
    case ELEM_RECT2:
        write_rect(ctx, static_cast<const rect_t*>(data));
        break;
    case ELEM_PARRAY: {
        const auto* a = static_cast<const parray_t*>(data);
        write_polyline(ctx, a->pts, a->count, false);
        break;
    }
    case ELEM_BOX:
        write_box(ctx, static_cast<const box_t*>(data));
        break;
    case ELEM_PATH: {
        auto* path = static_cast<epath_t*>(element->data);
        for (elem_t* part = epath_first(path); part; part = epath_next(path))
            (void)rs_write_elem(ctx, part); // faults show when the output is finished
        break;
    }
    case ELEM_MARK: {
        const auto* m = static_cast<const mark_t*>(data);
        write_text_at(ctx, m->text, m->pos, m->size, m->angle);
        break;
    }
    case ELEM_TEXT: {
        const auto* t = static_cast<const etext_t*>(data);
        write_text_at(ctx, t->text, t->pos, t->height, t->angle);
        break;
    }
    default:
        break;
    }
    return 0;
}

int32_t rs_write_loop(rs_ctx_t* ctx, const loop_t* loop) {
    if (!ctx || !loop)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            (void)rs_write_elem(ctx, s->elem); // faults show when the output is finished
    return 0;
}

int32_t rs_write_gitem(rs_ctx_t* ctx, gitem_t* item) {
    if (!ctx || !item)
        return err_raise(ST_BAD_ARG);
    if (gitem_kind(item->code) == GI_IPATH && item->data) {
        rs_write_cpath(ctx, static_cast<const ipath_t*>(item->data));
        return 0;
    }
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it))
        (void)rs_write_elem(ctx, e); // faults show when the output is finished
    return 0;
}

int32_t rs_write_seg(rs_ctx_t* ctx, const cseg_t& seg) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    switch (seg.type) {
    case CSEG_POINT:
        write_flash_point(ctx, cpath_real_pt(seg.x0, seg.y0));
        return 0;
    case CSEG_LINE: {
        const line_t line{cpath_real_pt(seg.x0, seg.y0), cpath_real_pt(seg.x1, seg.y1)};
        write_line(ctx, &line);
        return 0;
    }
    case CSEG_CW_ARC:
    case CSEG_CCW_ARC:
        if (write_centred_arc(ctx, seg))
            return 0;
        break;
    default:
        break;
    }
    const arc_t arc = cpath_real_arc(seg);
    return rs_write_arc_elem(ctx, &arc);
}

void rs_write_cpath(rs_ctx_t* ctx, const ipath_t* path) {
    cpath_each_seg(path, [ctx](const cseg_t& seg) {
        (void)rs_write_seg(ctx, seg); // faults show when the output is finished
    });
}

int32_t rs_write_stroke_text(rs_ctx_t* ctx, const char* text, int32_t x, int32_t y,
                             const font_settings_t* settings) {
    if (!ctx || !text || !settings)
        return err_raise(ST_BAD_ARG);
    return font_draw_text(text, x, y, settings, write_outline_part, ctx);
}

int32_t rs_write_marker(rs_ctx_t* ctx, int32_t type, double x, double y, double size) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    return marker_outline(type, to_marker_units(x), to_marker_units(y), to_marker_units(size),
                          write_outline_part, ctx);
}
