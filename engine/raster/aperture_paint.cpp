/*
 * Paints elements with an aperture into the cells of the context's grid. rpaint_elem_any breaks
 * paths and rectangles into single elements, and rpaint_elem_one paints one of them, turning a
 * flash into a ring or a stroke where its aperture allows it. Circles become arcs, arcs become
 * chords, and chords are painted as line strokes; other flashes become discs, boxes or filled
 * outlines. Painters take clear, where 0 paints and non-zero erases, while the outline fillers
 * take value with the opposite sense, 1 for dark. A non-zero status ends the work at once and is
 * passed up, with what was already painted left in the grid.
 */
#include "engine/raster/aperture_paint.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/loop.h"
#include "engine/element/sflash.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/shape.h"
#include "engine/raster/corner_repair.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/outline_fill.h"
#include "engine/raster/paint_fills.h"
#include "engine/raster/pen_cells.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The tolerance holds for x and y apart, not for the distance between the points.
bool same_pt(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// A missing aperture counts as a pen of width 0.
double size0(const apt_t* apt) {
    return apt ? apt->size[0] : 0.0;
}

apt_t round_pen(double size) {
    apt_t pen{};
    apt_to_pen(&pen, APT_ROUND, size);
    return pen;
}

// Turned squares, rectangles and oblongs are not axis-parallel boxes or strokes: their exact
// outline is filled instead.
bool turned(const apt_t* apt) {
    return std::fabs(apt->angle) > 1e-9;
}

ipt_t to_grid(const rast_t* grid, pt_t p) {
    return {rast_x_to_grid(grid, p.x), rast_y_to_grid(grid, p.y)};
}

// The span builders return their list straight into this call; a null list is taken as out of
// memory, so callers need no check of their own.
int32_t paint_spans(rpaint_t* ctx, const spanlist_t* spans, int32_t clear) {
    return spans ? rast_paint_spans(ctx->grid, spans, clear) : ST_NO_MEMORY;
}

// The full arc of a circle from (cx + r, cy) round to itself, clockwise for direction code 2.
arc_t circle_arc(const circle_t* c) {
    const pt_t start{c->centre.x + c->radius, c->centre.y};
    arc_t arc{};
    (void)arc_make(start, start, c->centre, c->dir_code == 2 ? -1 : 1,
                   &arc); // a closed arc is made whole; its radius is set below either way
    arc.radius = c->radius;
    // The point half way round lies opposite the start, whichever way the arc runs: with centre
    // (5, 5) and radius 2 the arc starts at (7, 5) and mid is (3, 5).
    arc.mid = {c->centre.x - c->radius, c->centre.y};
    return arc;
}

// Outline parts walked into closed loops, each filled as a polygon of its own: a loop ends
// with the part that returns within 1e-6 to its first point (a part closed on itself is a loop
// alone), and a loop still open at the end is filled as it is.
int32_t fill_loops(rpaint_t* ctx, int32_t count, const elem_t* parts, int32_t value) {
    rpoly_t* poly = rpaint_poly(ctx);
    if (!poly)
        return ST_NO_MEMORY;
    bool open = false;
    pt_t first{};
    int32_t status = 0;
    for (int32_t k = 0; k < count && status == 0; ++k) {
        pt_t s{}, e{};
        const bool ends = outline_part_ends(parts[k], &s, &e);
        if (!open) {
            // The loop's first point is kept when it opens, since a later part can close it only
            // by coming back there. For a square of four lines, the loop opens at part 0 and
            // closes at part 3.
            status = poly_begin(&poly->fill, ctx->grid, value);
            open = true;
            first = s;
        }
        if (status == 0)
            status = poly_add_elem(&poly->fill, &parts[k]);
        // A part without ends of its own, for which outline_part_ends gives false, closes its loop
        // at once.
        if (!ends || same_pt(e, first)) {
            // The polygon is ended even if adding the part failed, so a begun polygon does not
            // stay open; the earlier error then wins over the result of the ending.
            const int32_t end = poly_end(&poly->fill);
            status = status ? status : end;
            open = false;
        }
    }
    // Reached by a loop that never came back to its start, and also when a part failed in
    // mid-loop, so that here too the polygon is ended.
    if (open) {
        const int32_t end = poly_end(&poly->fill);
        status = status ? status : end;
    }
    return status;
}

// The item's outline at the flash point: a flash item's aperture outline about its element
// moved there (a circle flash without aperture is its disc), a path item's closed loop moved
// there.
int32_t fill_shape_item(rpaint_t* ctx, const shape_item_t* item, pt_t at, int32_t value) {
    // Holds copies owned by this function. The aperture's own shape must stay where it is, because
    // the next flash moves it from the same origin to another point.
    std::vector<elem_t> moved;
    auto add_moved = [&](const elem_t* e) {
        elem_t copy{};
        if (!e || !e->data || elem_copy(e->flags, e->data, &copy) != 0)
            return false;
        elem_move(&copy, at.x, at.y);
        moved.push_back(copy);
        return true;
    };
    int32_t status = 0;
    if (item->type == SITEM_FLASH && item->data) {
        const auto* flash = static_cast<const sflash_t*>(item->data);
        if (add_moved(&flash->elem)) {
            // An item of type APT_NONE carries no aperture, so null is passed and the outline
            // comes from the element alone.
            const apt_t* apt = flash->apt.type == APT_NONE ? nullptr : &flash->apt;
            int32_t n = 0;
            elem_t* parts = nullptr;
            if (geo_apt_outline(&moved[0], apt, &n, &parts) == 0 && n > 0 && parts)
                status = fill_loops(ctx, n, parts, value);
        }
    } else if (item->type == SITEM_PATH && item->data) {
        const auto* loop = static_cast<const loop_t*>(item->data);
        for (const seg_t* s = loop->head; s; s = s->next)
            add_moved(s->elem);
        rpoly_t* poly = rpaint_poly(ctx);
        if (!poly)
            status = ST_NO_MEMORY;
        else if (!moved.empty()) {
            status = poly_begin(&poly->fill, ctx->grid, value);
            for (size_t i = 0; i < moved.size() && status == 0; ++i)
                status = poly_add_elem(&poly->fill, &moved[i]);
            const int32_t end = poly_end(&poly->fill);
            status = status ? status : end;
        }
    }
    // The branches above keep their errors in status and do not return early, so the copies are
    // freed on failure too.
    for (elem_t& e : moved)
        elem_free_data(e.flags, e.data);
    return status;
}

// The pen kind of the stroke recorder: 1 round, 2 square, 3 rectangle.
int32_t pen_kind(const apt_t* apt) {
    // A missing aperture and the types not tested here are stroked with a round pen.
    if (apt && apt->type == APT_SQUARE)
        return 2;
    if (apt && apt->type == APT_RECTANGLE)
        return 3;
    return 1;
}

int32_t paint_oblong_flash(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t clear) {
    const double w = apt->size[0], h = apt->size[1];
    if (std::fabs(w - h) < 1e-6) {
        const apt_t disc = round_pen(w);
        return rpaint_flash_apt_pol(ctx, at, &disc, clear);
    }
    // The line is shorter than the oblong by the pen's width, as the round ends supply the rest.
    // For 6 by 2, half is 2: the line runs from x - 2 to x + 2, and the pen of width 2 reaches to
    // x - 3 and x + 3.
    const double half = (std::max(w, h) - std::min(w, h)) / 2;
    line_t line{at, at};
    if (w > h) {
        line.start.x -= half;
        line.end.x += half;
    } else {
        line.start.y -= half;
        line.end.y += half;
    }
    const apt_t pen = round_pen(std::min(w, h));
    return rpaint_line_pol(ctx, &line, &pen, clear);
}

int32_t paint_donut_flash(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t clear) {
    rast_t* grid = ctx->grid;
    // A disc counted in cells is round only on square cells; on others both circles are filled
    // from their exact outlines.
    if (!rast_cells_square(grid)) {
        const apt_t outer = round_pen(apt->size[0]), inner = round_pen(apt->size[1]);
        if (const int32_t status = rpaint_flash_outline(ctx, at, &outer, clear))
            return status;
        return rpaint_flash_outline(ctx, at, &inner, clear ? 0 : 1);
    }
    const ipt_t c = to_grid(grid, at);
    const int32_t ro = std::max(1, rast_len_cells(grid, apt->size[0]) / 2);
    const int32_t ri = std::max(1, rast_len_cells(grid, apt->size[1]) / 2);
    if (const int32_t status = paint_spans(ctx, spans_disc(ctx, c, ro), clear))
        return status;
    // The hole must come after the outer disc, in the opposite polarity; the other way round, the
    // disc would cover it.
    return paint_spans(ctx, spans_disc(ctx, c, ri), clear ? 0 : 1);
}

int32_t paint_box_flash(rpaint_t* ctx, pt_t at, int32_t hx, int32_t hy, int32_t clear) {
    const ipt_t c = to_grid(ctx->grid, at);
    // At least one cell to each side, so a box smaller than the grid can show keeps its corners
    // one cell away from the centre and does not vanish.
    hx = std::max(hx, 1);
    hy = std::max(hy, 1);
    return paint_spans(ctx, spans_box(ctx, {c.x - hx, c.y - hy}, {c.x + hx, c.y + hy}), clear);
}

} // namespace

void apt_to_pen(apt_t* apt, int32_t type, double size) {
    // Saved first because the reset below wipes the whole record. Of the old aperture just aux
    // survives; angle and shape are gone, so the pen is never taken for a turned or custom one.
    const int32_t aux = apt->aux;
    *apt = apt_t{};
    apt->type = type;
    apt->aux = aux;
    apt->size[0] = size;
    apt->size[1] = size;
}

// Mode 1 accepts a line of no length, mode 2 needs at least 1e-6 in x or y, and other modes accept
// nothing. A line from (3, 3) to (3, 3) gives 1 in mode 1 and 0 in mode 2.
int32_t line_is_drawable(const elem_t* elem, int32_t mode) {
    if (!elem || elem_kind(elem->flags) != ELEM_LINE || !elem->data)
        return 0;
    if (mode == 1)
        return 1;
    const auto* l = static_cast<const line_t*>(elem->data);
    return mode == 2 &&
                   (std::fabs(l->end.x - l->start.x) >= 1e-6 ||
                    std::fabs(l->end.y - l->start.y) >= 1e-6)
               ? 1
               : 0;
}

// True for a closed arc whose pen reaches its centre. The 1e-6 lets the exact fit count: a pen of
// 4 on radius 2 gives 2.000001 > 2. A thinner pen leaves a hole, so the arc must then be stroked.
int32_t arc_disc_test(const arc_t* arc, const apt_t* apt) {
    return same_pt(arc->start, arc->end) && size0(apt) / 2 + 1e-6 > arc->radius ? 1 : 0;
}

// ---- strokes ------------------------------------------------------------------------------

int32_t rpaint_line_pol(rpaint_t* ctx, const line_t* line, const apt_t* apt, int32_t clear) {
    if (!ctx || !line)
        return err_raise(ST_BAD_ARG);
    rast_t* grid = ctx->grid;
    if (!grid)
        return 0;
    const iseg_t seg{to_grid(grid, line->start), to_grid(grid, line->end)};
    const int32_t kind = pen_kind(apt);
    const int32_t w = rast_pen_cells(grid, size0(apt), ctx, clear);
    // Only a rectangle has a height of its own. Kind 3 is given just for an aperture that is
    // there, so reading its second size needs no null test.
    const int32_t h = kind == 3 ? rast_pen_cells(grid, apt->size[1], ctx, clear) : w;
    const spanlist_t* spans = kind == 1 ? stroke_round(ctx, seg, w) : stroke_rect(ctx, seg, w, h);
    if (const int32_t status = paint_spans(ctx, spans, clear))
        return status;
    // Strokes are recorded after they were painted, and erasing ones not at all. The recorder gets
    // the widths in cells, as used for the painting, not the aperture's sizes.
    if (clear == 0)
        stroke_rec_add(ctx, kind, w, h, seg);
    return 0;
}

int32_t rpaint_line(rpaint_t* ctx, const line_t* line, const apt_t* apt) {
    return rpaint_line_pol(ctx, line, apt, 0);
}

int32_t rpaint_arc_pol(rpaint_t* ctx, const arc_t* arc, const apt_t* apt, int32_t clear) {
    if (!ctx || !arc)
        return err_raise(ST_BAD_ARG);
    if (!ctx->grid)
        return 0;
    // The disc has to reach the outer edge of the stroke: pen 4 on radius 1 gives a diameter of 4
    // + 2 = 6, which is the radius 1 plus half the pen, taken twice.
    if (arc_disc_test(arc, apt)) {
        // The pen covers the centre: the stroke is one disc.
        const apt_t disc = round_pen(size0(apt) + 2 * arc->radius);
        return rpaint_flash_apt_pol(ctx, arc->centre, &disc, clear);
    }
    std::vector<pt_t> pts;
    if (const int32_t status = rast_arc_points(ctx->grid, arc, &pts))
        return status;
    const apt_t pen = round_pen(size0(apt)); // any aperture is stroked round along an arc
    // Neighbouring chords share a point, where the round pen fills the joint. Written as i + 1 <
    // size, the test also holds for an empty list, where size - 1 would wrap round.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const line_t chord{pts[i], pts[i + 1]};
        if (const int32_t status = rpaint_line_pol(ctx, &chord, &pen, clear))
            return status;
    }
    return 0;
}

int32_t rpaint_arc(rpaint_t* ctx, const arc_t* arc, const apt_t* apt) {
    return rpaint_arc_pol(ctx, arc, apt, 0);
}

int32_t rpaint_circle_pol(rpaint_t* ctx, const circle_t* circle, const apt_t* apt,
                          int32_t clear) {
    if (!ctx || !circle)
        return err_raise(ST_BAD_ARG);
    // The arc starts and ends at the same point, so a circle drawn with a wide pen also passes
    // arc_disc_test and becomes one disc.
    const arc_t arc = circle_arc(circle);
    return rpaint_arc_pol(ctx, &arc, apt, clear);
}

int32_t rpaint_circle(rpaint_t* ctx, const circle_t* circle, const apt_t* apt) {
    return rpaint_circle_pol(ctx, circle, apt, 0);
}

// ---- flashes ------------------------------------------------------------------------------

int32_t rpaint_flash_cell(rpaint_t* ctx, pt_t at, int32_t clear) {
    if (!ctx || !ctx->grid)
        return 0;
    const ipt_t c = to_grid(ctx->grid, at);
    return rast_paint_run(ctx->grid, c.y, c.x, c.x, clear);
}

int32_t rpaint_flash_loops(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t value) {
    if (!ctx || !ctx->grid || !apt)
        return 0;
    // The element points to the parameter at, so it must not be kept beyond this call.
    elem_t point{ELEM_POINT, &at};
    int32_t n = 0;
    elem_t* parts = nullptr;
    // An aperture that yields no outline paints nothing and is not reported as an error.
    if (geo_apt_outline(&point, apt, &n, &parts) != 0 || n <= 0 || !parts)
        return 0;
    return fill_loops(ctx, n, parts, value);
}

int32_t rpaint_flash_outline(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t clear) {
    return rpaint_flash_loops(ctx, at, apt, clear ? 0 : 1);
}

int32_t rpaint_flash_custom(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t clear) {
    if (!ctx || !ctx->grid || !apt || !apt->shape)
        return 0;
    for (const shape_item_t* item = apt->shape->head; item; item = item->next) {
        // Items are filled in list order, so a later one overrides those before it. Erasing swaps
        // both polarities: a dark disc with a clear hole is filled with 1 then 0 normally, and
        // with 0 then 1 when clear is set.
        const int32_t dark = item->polarity != SHAPE_CLEAR ? 1 : 0;
        if (const int32_t status = fill_shape_item(ctx, item, at, clear ? 1 - dark : dark))
            return status;
    }
    return 0;
}

int32_t rpaint_flash_apt_pol(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t clear) {
    if (!ctx || !ctx->grid || !apt)
        return 0;
    rast_t* grid = ctx->grid;
    const bool square = rast_cells_square(grid) != 0;
    switch (apt->type) {
    case APT_NONE:
        return rpaint_flash_cell(ctx, at, clear);
    case APT_ROUND:
        if (!square)
            return rpaint_flash_outline(ctx, at, apt, clear);
        return paint_spans(ctx, spans_disc(ctx, to_grid(grid, at), rast_len_cells(grid, apt->size[0]) / 2),
                           clear);
    case APT_SQUARE:
        if (turned(apt))
            return rpaint_flash_outline(ctx, at, apt, clear);
        // Both half widths come from size[0], but x and y are converted apart because cells need
        // not be square.
        return paint_box_flash(ctx, at, rast_len_cells_x(grid, apt->size[0]) / 2,
                               rast_len_cells_y(grid, apt->size[0]) / 2, clear);
    case APT_RECTANGLE:
        if (turned(apt))
            return rpaint_flash_outline(ctx, at, apt, clear);
        return paint_box_flash(ctx, at, rast_x_to_grid(grid, apt->size[0]) / 2,
                               rast_y_to_grid(grid, apt->size[1]) / 2, clear);
    case APT_TARGET:
        return 0;
    // A thermal that brings its own shape is painted from its items; otherwise its outline is
    // computed.
    case APT_THERMAL:
        return apt->shape ? rpaint_flash_custom(ctx, at, apt, clear)
                          : rpaint_flash_outline(ctx, at, apt, clear);
    case APT_DONUT:
        return paint_donut_flash(ctx, at, apt, clear);
    case APT_OBLONG:
        if (!square || turned(apt))
            return rpaint_flash_outline(ctx, at, apt, clear);
        return paint_oblong_flash(ctx, at, apt, clear);
    case APT_CUSTOM:
        return rpaint_flash_custom(ctx, at, apt, clear);
    default:
        // Octagons and every further shape with an outline.
        return rpaint_flash_outline(ctx, at, apt, clear);
    }
}

int32_t rpaint_flash_apt(rpaint_t* ctx, pt_t at, const apt_t* apt) {
    return rpaint_flash_apt_pol(ctx, at, apt, 0);
}

// Gives the line and pen that paint the same area as the flash, or false when the aperture is
// missing, turned or of a type not handled here. Round and square flashes become a line of no
// length. On false the line may already be set, so the outputs count only on true.
bool rpaint_flash_as_stroke(rpaint_t* ctx, pt_t at, const apt_t* apt, line_t* line, apt_t* pen,
                            apt_t* work_pen, int32_t clear) {
    if (!apt || turned(apt))
        return false;
    *line = {at, at};
    switch (apt->type) {
    case APT_ROUND:
    case APT_SQUARE:
        *pen = *apt; // the work aperture stays as given
        return true;
    case APT_RECTANGLE:
    case APT_OBLONG: {
        const double w = apt->size[0], h = apt->size[1];
        const double shorter = std::min(w, h), longer = std::max(w, h);
        // A pen of more than one cell reaches past the line's ends by half its width.
        const double cap = rpaint_pen_cells(ctx, shorter, clear) > 1 ? shorter : 0.0;
        // For 10 by 4 with a pen of several cells, half is (10 - 4) / 2 = 3 and the pen adds 2 at
        // either end, making 5. A pen of one cell adds nothing, so half is then 5 itself.
        const double half = (longer - cap) / 2;
        if (w >= h) {
            line->start.x -= half;
            line->end.x += half;
        } else {
            line->start.y -= half;
            line->end.y += half;
        }
        // The pen's shape makes the ends: square for a rectangle, round for an oblong.
        const int32_t type = apt->type == APT_RECTANGLE ? APT_SQUARE : APT_ROUND;
        *pen = *apt;
        apt_to_pen(pen, type, shorter);
        if (work_pen)
            apt_to_pen(work_pen, type, shorter);
        return true;
    }
    default:
        return false;
    }
}

// The ring runs midway between the two edges. Outer 10 and inner 6 give radius 16 / 4 = 4 and pen
// 4 / 2 = 2, which covers the radii from 3 to 5.
void rpaint_donut_ring(pt_t at, const apt_t* donut, circle_t* ring, apt_t* pen) {
    const double outer = donut->size[0], inner = donut->size[1];
    *ring = circle_t{1, at, (outer + inner) / 4};
    *pen = round_pen((outer - inner) / 2);
}

// ---- elements -----------------------------------------------------------------------------

int32_t rpaint_elem_one(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, const apt_t* work,
                        int32_t clear) {
    if (!ctx || !elem || !elem->data)
        return err_raise(ST_BAD_ARG);
    int32_t kind = elem_kind(elem->flags);
    // Strokes with an oblong aperture are handed over whole; an oblong flash goes on and may
    // become a stroke below.
    if (kind != ELEM_POINT && apt && apt->type == APT_OBLONG)
        return rpaint_outline_pol(ctx, elem, apt, clear);
    if (const int32_t status = rpaint_fine_outline(ctx, elem, apt, clear))
        return status;

    // The element actually painted: a flash may become a ring or a stroke, its pens with it.
    elem_t cur = *elem;
    apt_t pen{}, work_pen{};
    const apt_t* use = apt;
    const apt_t* use_work = work;
    // ring and stroke are declared out here because cur may point to them until the work outline
    // at the end is painted.
    circle_t ring{};
    line_t stroke{};
    bool as_ring = false;
    if (kind == ELEM_POINT) {
        if (!apt)
            return 0;
        const pt_t at = *static_cast<const pt_t*>(elem->data);
        // A copy, since the work aperture may have to be reshaped into a pen along with the main
        // one and the caller's must not change.
        if (work)
            work_pen = *work;
        if (apt->type == APT_DONUT) {
            rpaint_donut_ring(at, apt, &ring, &pen);
            cur = elem_t{ELEM_CIRCLE, &ring};
            use = &pen;
            as_ring = true;
        } else if (rpaint_flash_as_stroke(ctx, at, apt, &stroke, &pen, work ? &work_pen : nullptr,
                                          clear)) {
            cur = elem_t{ELEM_LINE, &stroke};
            use = &pen;
            if (work)
                use_work = &work_pen;
        }
        // The kind is taken again from cur, so a flash replaced above goes to the circle or line
        // painter. Flashes that fit neither form, such as custom or turned ones, are still points.
        kind = elem_kind(cur.flags);
    }

    int32_t status = 0;
    switch (kind) {
    case ELEM_POINT:
        status = rpaint_flash_apt_pol(ctx, *static_cast<const pt_t*>(cur.data), use, clear);
        break;
    case ELEM_LINE:
        status = rpaint_line_pol(ctx, static_cast<const line_t*>(cur.data), use, clear);
        break;
    case ELEM_ARC:
        status = rpaint_arc_pol(ctx, static_cast<const arc_t*>(cur.data), use, clear);
        break;
    case ELEM_CIRCLE:
        status = rpaint_circle_pol(ctx, static_cast<const circle_t*>(cur.data), use, clear);
        break;
    default:
        break;
    }
    if (status)
        return status;
    // A clearing element's own aperture is its work aperture. The ring of a donut is no outline
    // of another aperture: a given work aperture is taken about the flash point itself.
    if (!use_work && clear == 1)
        return rpaint_work_outline_pol(ctx, &cur, use, clear);
    if (!use_work)
        return 0;
    return rpaint_work_outline_pol(ctx, as_ring ? elem : &cur, use_work, clear);
}

// Parts go back through rpaint_elem_any, so a rectangle or a path inside the path is broken up in
// turn.
int32_t rpaint_elem_parts(rpaint_t* ctx, const elem_t* path, const apt_t* apt, const apt_t* work,
                          int32_t clear) {
    return rpaint_path_parts(
        path, [&](const elem_t* part) { return rpaint_elem_any(ctx, part, apt, work, clear); });
}

int32_t rpaint_rect_sides(rpaint_t* ctx, const rect_t* rect, const apt_t* apt, const apt_t* work,
                          int32_t clear) {
    pt_t c[4];
    rect_corners(*rect, c);
    for (int i = 0; i < 4; ++i) {
        // The remainder closes the outline: for i = 3 the side runs from corner 3 back to corner
        // 0.
        line_t side{c[i], c[(i + 1) % 4]};
        const elem_t e{ELEM_LINE, &side};
        if (const int32_t status = rpaint_elem_one(ctx, &e, apt, work, clear))
            return status;
    }
    return 0;
}

int32_t rpaint_elem_any(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, const apt_t* work,
                        int32_t clear) {
    if (!ctx || !elem || !elem->data)
        return err_raise(ST_BAD_ARG);
    switch (elem_kind(elem->flags)) {
    case ELEM_PATH:
        return rpaint_elem_parts(ctx, elem, apt, work, clear);
    case ELEM_RECT:
        return rpaint_rect_sides(ctx, static_cast<const rect_t*>(elem->data), apt, work, clear);
    default:
        return rpaint_elem_one(ctx, elem, apt, work, clear);
    }
}

int32_t rpaint_elem(rpaint_t* ctx, const elem_t* elem, const apt_t* apt) {
    return rpaint_elem_any(ctx, elem, apt, nullptr, 0);
}

int32_t rpaint_elem_pol(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, int32_t clear) {
    return rpaint_elem_any(ctx, elem, apt, nullptr, clear);
}

int32_t rpaint_elem_work(rpaint_t* ctx, const elem_t* elem, const apt_t* apt, const apt_t* work) {
    return rpaint_elem_any(ctx, elem, apt, work, 0);
}
