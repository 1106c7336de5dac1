/*
 * Turns custom apertures into shape items by two routes. A drawn body goes through cbody_to_shape,
 * which hands its items one by one to citem_to_shape: with closed unset an item makes flashes or
 * paths of its own, with closed set it adds to the path that loop_item began. Thermal and
 * cut-round entries, like body items of those kinds, fill an apt_geom_t and meet in geom_paths,
 * which generates, turns and places the outline. Missing input is passed over with ST_OK; another
 * status ends the walk, and items added before it stay in the shape.
 */
#include "engine/layers/cap_shapes.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/apt_stroke_outline.h"
#include "engine/kernel/cap_pen_outline.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_shape_geom.h"
#include "engine/layers/cap_body.h"
#include "engine/layers/cap_table.h"

namespace {

constexpr int32_t kThermalSpokes = 4;

// The outline request of a thermal kind: the square kinds have their gaps on the diagonals.
apt_geom_t thermal_request(int32_t geom_kind, double d0, double d1, double d2, double d3) {
    apt_geom_t g{};
    g.kind = geom_kind;
    g.d0 = d0;
    g.d1 = d1;
    g.d2 = d2;
    g.d3 = d3;
    const bool square =
        geom_kind == APT_GEOM_SQUARE_THERMAL || geom_kind == APT_GEOM_ROUND_SQUARE_THERMAL;
    // This angle places the gaps within the outline and is in degrees. The aperture's own angle is
    // in radians and is applied later by loops_rotate in geom_paths.
    g.angle = square ? 45 : 0;
    g.spokes = kThermalSpokes;
    return g;
}

apt_geom_t cutrnd_request(double d0, double d1, double d2) {
    apt_geom_t g{};
    g.kind = APT_GEOM_CUT_ROUND;
    g.d0 = d0;
    g.d1 = d1;
    g.d2 = d2;
    return g;
}

// The outline loops turned about the origin, moved to `at` and added as paths of the polarity.
// Loops the generator left empty (impossible proportions) add nothing.
int32_t geom_paths(shape_t* shape, int32_t polarity, const apt_geom_t& g, double angle, pt_t at) {
    loops_t loops;
    (void)loops_init(&loops); // a local list is never null
    // The outline is generated about the origin, so it has to be turned before it is moved; the
    // other way round, the turn would swing it away from `at`. If the generator fails, no path is
    // added, but the list is still cleared and the failure returned.
    int32_t status = apt_geom_loops(&g, &loops);
    (void)loops_rotate(&loops, 0, 0, angle); // a local list is never null
    (void)loops_move(&loops, at.x, at.y);    // a local list is never null
    for (const loop_t* l = loops.head; l && status == ST_OK; l = l->next)
        if (l->count > 0)
            status = shape_add_path(shape, polarity, l);
    (void)loops_clear(&loops); // a local list is never null
    return status;
}

// The outline kinds of the four thermals, in the order of THERMAL1 to THERMAL4 and of THR1 to
// THR4: round, offset square, square, round with a square hole.
int32_t thermal_geom_kind(int32_t n) {
    constexpr int32_t kinds[] = {APT_GEOM_ROUND_THERMAL, APT_GEOM_OFFSET_THERMAL,
                                 APT_GEOM_SQUARE_THERMAL, APT_GEOM_ROUND_SQUARE_THERMAL};
    // An index outside 0 to 3 gives 0, which thermal_entry takes as "not a thermal" and draws
    // nothing.
    return n >= 0 && n < 4 ? kinds[n] : 0;
}

// The record must hold five doubles, as cap_value_count gives for the thermal kinds, because the
// angle is read from slot 4. An entry's outline is dark and centred on the origin; only body items
// have a polarity and a centre.
int32_t thermal_entry(const cap_entry_t* entry, shape_t* shape, int32_t geom_kind) {
    if (!entry || !shape || !entry->params || geom_kind == 0)
        return ST_OK;
    const auto* v = static_cast<const double*>(entry->params);
    const apt_geom_t g = thermal_request(geom_kind, v[CAP_D0], v[CAP_D1], v[CAP_D2], v[CAP_D3]);
    return geom_paths(shape, SHAPE_DARK, g, v[CAP_THERMAL_ANGLE], pt_t{0, 0});
}

int32_t polarity_of(const citem_t* item) {
    return item->clear ? SHAPE_CLEAR : SHAPE_DARK;
}

apt_t pen(int32_t type, double width) {
    apt_t a{};
    a.type = type;
    a.size[0] = width;
    return a;
}

// A path of the polarity from the parts of a loop; nothing when it has too few parts.
int32_t path_from_loop(shape_t* shape, int32_t polarity, const loop_t* parts, int32_t least) {
    return parts->count >= least ? shape_add_path(shape, polarity, parts) : ST_OK;
}

// Strokes the points with the poly's width and adds the outline as one path. `ring` selects the
// polygon form of the stroke over the polyline form, and `least` is the number of parts below
// which nothing is added. The parts live in a local loop that is cleared on failure too.
int32_t pen_path(shape_t* shape, int32_t polarity, const cpoly_t& poly, bool ring, int32_t least) {
    loop_t parts;
    (void)loop_init(&parts); // a local loop is never null
    int32_t count = 0;
    int32_t status = ring ? geo_polygon_parts(poly.count, poly.pts, poly.width, &parts, &count)
                          : geo_polyline_parts(poly.count, poly.pts, poly.width, &parts, &count);
    if (status == ST_OK)
        status = path_from_loop(shape, polarity, &parts, least);
    (void)loop_clear(&parts); // a local loop is never null
    return status;
}

int32_t line_item(shape_t* shape, int32_t polarity, const cline_t& l) {
    const pt_t pts[2] = {l.start, l.end};
    // The poly only borrows the local array for the length of the call. The const_cast is there
    // because cpoly_t holds a pointer to non-const points; pen_path takes the poly as const.
    const cpoly_t poly{l.width, 2, const_cast<pt_t*>(pts)};
    return pen_path(shape, polarity, poly, false, 1);
}

int32_t plin_item(shape_t* shape, int32_t polarity, const cpoly_t& poly) {
    if (poly.count < 1)
        return ST_OK;
    // A single point has no segment to stroke, so it becomes a flash of a square with the pen's
    // width.
    if (poly.count == 1) {
        const apt_t square = pen(APT_SQUARE, poly.width);
        pt_t at = poly.pts[0];
        const elem_t e{ELEM_POINT, &at};
        return shape_add_flash(shape, polarity, &square, &e);
    }
    return pen_path(shape, polarity, poly, false, 2);
}

bool make_arc(const carc_t& a, int32_t type, arc_t* out) {
    // The two arc item types differ only in direction: CITEM_ARCN passes 1 and CITEM_ARCE passes
    // -1. An arc of radius 0 counts as no arc, and callers skip it without an error.
    return arc_make(a.start, a.end, a.centre, type == CITEM_ARCN ? 1 : -1, out) == ST_OK &&
           out->radius > 0;
}

int32_t arc_item(shape_t* shape, int32_t polarity, const carc_t& a, int32_t type) {
    arc_t arc{};
    if (!make_arc(a, type, &arc))
        return ST_OK;
    const apt_t stroke = pen(APT_STROKE, a.width);
    const elem_t e{ELEM_ARC, &arc};
    int32_t count = 0;
    elem_t* parts = nullptr;
    if (apt_stroke_parts(&e, &stroke, &count, &parts) != ST_OK || count == 0)
        return ST_OK;
    // The path is begun only once there are parts to put in it, so an arc without a stroke outline
    // leaves no empty path.
    int32_t status = shape_begin_path(shape, polarity);
    for (int32_t i = 0; i < count && status == ST_OK; ++i)
        status = shape_path_add(shape, &parts[i]);
    return status == ST_OK ? shape_close_path(shape) : status;
}

// Draws the circle's line with a round pen of the item's width. The filled kind, CITEM_CIRF, is a
// round flash and does not come through here.
int32_t circ_item(shape_t* shape, int32_t polarity, const ccircle_t& c) {
    const apt_t round = pen(APT_ROUND, c.width);
    circle_t circle{1, c.centre, c.radius};
    const elem_t e{ELEM_CIRCLE, &circle};
    return shape_add_flash(shape, polarity, &round, &e);
}

int32_t rect_item(shape_t* shape, int32_t polarity, const crect_t& r) {
    const apt_t square = pen(APT_SQUARE, r.width);
    // The corners run round the rectangle, so neighbours in the array share a side, whichever two
    // opposite corners the item gives. For (0,0) and (4,2) they are (0,0), (4,0), (4,2), (0,2).
    const pt_t c[4] = {
        r.corner1, {r.corner2.x, r.corner1.y}, r.corner2, {r.corner1.x, r.corner2.y}};
    int32_t status = ST_OK;
    for (int i = 0; i < 4 && status == ST_OK; ++i) {
        // The remainder joins the last corner to the first: i = 3 gives the side from c[3] to
        // c[0]. The four sides are separate flashes, so a failure part way leaves the earlier ones
        // in the shape.
        line_t side{c[i], c[(i + 1) % 4]};
        const elem_t e{ELEM_LINE, &side};
        status = shape_add_flash(shape, polarity, &square, &e);
    }
    return status;
}

int32_t recf_item(shape_t* shape, int32_t polarity, const crect_t& r) {
    // Corner1 is repeated as the fifth point to close the outline. plgf_item adds no such point
    // and passes its points as they are stored.
    const pt_t c[5] = {
        r.corner1, {r.corner2.x, r.corner1.y}, r.corner2, {r.corner1.x, r.corner2.y}, r.corner1};
    return shape_add_polygon(shape, polarity, 5, c);
}

int32_t plgf_item(shape_t* shape, int32_t polarity, const cpoly_t& poly) {
    return poly.count < 2 ? ST_OK : shape_add_polygon(shape, polarity, poly.count, poly.pts);
}

// A loop item's path; a loop that drew nothing leaves no empty path behind.
int32_t loop_item(shape_t* shape, int32_t polarity, const cbody_t& body) {
    int32_t status = shape_begin_path(shape, polarity);
    if (status != ST_OK)
        return status;
    // Kept because a nested loop item begins a path of its own, after which the shape's tail is no
    // longer this loop's item.
    shape_item_t* begun = shape->tail;
    for (const citem_t* inner = body.head; inner && status == ST_OK; inner = inner->next)
        status = citem_to_shape(inner, shape, 1);
    if (status == ST_OK)
        status = shape_close_path(shape);
    // This check also runs after a failure, so a loop that broke off before its first piece is
    // removed as well. The item is unlinked before it is freed, or the shape's list would still
    // point to it.
    if (static_cast<const loop_t*>(begun->data)->count == 0) {
        dlist_unlink(shape, begun);
        shape_item_free(begun);
    }
    return status;
}

// Pieces of the enclosing loop's path.
int32_t loop_piece(const citem_t* item, shape_t* shape) {
    // Only the geometry of a piece counts here. The widths of lines, polylines and arcs are
    // ignored, and so is their own clear flag, since the path took its polarity from the loop
    // item; a nested loop does use its own flag.
    switch (item->type) {
    case CITEM_LINE: {
        const auto* l = static_cast<const cline_t*>(item->data);
        const line_t piece{l->start, l->end};
        return shape_path_add_line(shape, &piece);
    }
    case CITEM_PLIN: {
        const auto* poly = static_cast<const cpoly_t*>(item->data);
        int32_t status = ST_OK;
        // n points give n - 1 lines: four points add three, and fewer than two add none. The last
        // point is not joined back to the first.
        for (int32_t i = 0; i + 1 < poly->count && status == ST_OK; ++i) {
            const line_t piece{poly->pts[i], poly->pts[i + 1]};
            status = shape_path_add_line(shape, &piece);
        }
        return status;
    }
    case CITEM_ARCN:
    case CITEM_ARCE: {
        arc_t arc{};
        // An arc that cannot be made is left out and the loop goes on with its next piece.
        return make_arc(*static_cast<const carc_t*>(item->data), item->type, &arc)
                   ? shape_path_add_arc(shape, &arc)
                   : ST_OK;
    }
    case CITEM_LLOP:
    case CITEM_RLOP:
        return loop_item(shape, polarity_of(item), *static_cast<const cbody_t*>(item->data));
    default:
        return ST_OK; // nothing else is part of a loop
    }
}

} // namespace

int32_t cbody_to_shape(const cbody_t* body, shape_t* shape) {
    if (!body || !shape)
        return ST_OK;
    int32_t status = ST_OK;
    // The body's closed flag decides how its items are read. A closed body passed in here needs a
    // path already begun in the shape, because its pieces are appended and not started afresh.
    for (const citem_t* item = body->head; item && status == ST_OK; item = item->next)
        status = citem_to_shape(item, shape, body->closed);
    return status;
}

int32_t citem_to_shape(const citem_t* item, shape_t* shape, int32_t closed) {
    if (!item || !shape || !item->data)
        return ST_OK;
    if (closed)
        return loop_piece(item, shape);
    const int32_t p = polarity_of(item);
    switch (item->type) {
    case CITEM_LINE:
        return line_item(shape, p, *static_cast<const cline_t*>(item->data));
    case CITEM_PLIN:
        return plin_item(shape, p, *static_cast<const cpoly_t*>(item->data));
    case CITEM_ARCN:
    case CITEM_ARCE:
        return arc_item(shape, p, *static_cast<const carc_t*>(item->data), item->type);
    case CITEM_CIRC:
        return circ_item(shape, p, *static_cast<const ccircle_t*>(item->data));
    case CITEM_RECT:
        return rect_item(shape, p, *static_cast<const crect_t*>(item->data));
    case CITEM_PLGN: {
        const auto& poly = *static_cast<const cpoly_t*>(item->data);
        // Unlike CITEM_PLIN, a single point draws nothing here.
        return poly.count < 2 ? ST_OK : pen_path(shape, p, poly, true, 2);
    }
    // The filled kinds CIRF, RECF and PLGF use only the geometry; a width in their records has no
    // effect.
    case CITEM_CIRF: {
        const auto* c = static_cast<const ccircle_t*>(item->data);
        return shape_add_round_flash(shape, p, &c->centre, c->radius);
    }
    case CITEM_RECF:
        return recf_item(shape, p, *static_cast<const crect_t*>(item->data));
    case CITEM_PLGF:
        return plgf_item(shape, p, *static_cast<const cpoly_t*>(item->data));
    case CITEM_THR1:
    case CITEM_THR2:
    case CITEM_THR3:
    case CITEM_THR4: {
        const auto& t = *static_cast<const cthermal_t*>(item->data);
        const apt_geom_t g =
            thermal_request(thermal_geom_kind(item->type - CITEM_THR1), t.d0, t.d1, t.d2, t.d3);
        return geom_paths(shape, p, g, t.angle, t.centre);
    }
    case CITEM_CRND: {
        const auto& c = *static_cast<const ccutrnd_t*>(item->data);
        return geom_paths(shape, p, cutrnd_request(c.d0, c.d1, c.d2), c.angle, c.centre);
    }
    case CITEM_LLOP:
    case CITEM_RLOP:
        return loop_item(shape, p, *static_cast<const cbody_t*>(item->data));
    default:
        return ST_OK;
    }
}

int32_t cap_thermal_shape(const cap_entry_t* entry, shape_t* shape) {
    // For example, CAP_THERMAL2 (7) less CAP_THERMAL1 (6) is index 1, the offset square. An entry
    // of another kind maps to 0 and draws nothing.
    return entry ? thermal_entry(entry, shape, thermal_geom_kind(entry->kind - CAP_THERMAL1))
                 : ST_OK;
}

// This and the next three entry points fix the outline kind themselves and never look at
// entry->kind, so the caller must pass a record laid out as a thermal.
int32_t cap_thermal1_shape(const cap_entry_t* entry, shape_t* shape) {
    return thermal_entry(entry, shape, APT_GEOM_ROUND_THERMAL);
}

int32_t cap_thermal2_shape(const cap_entry_t* entry, shape_t* shape) {
    return thermal_entry(entry, shape, APT_GEOM_OFFSET_THERMAL);
}

int32_t cap_thermal3_shape(const cap_entry_t* entry, shape_t* shape) {
    return thermal_entry(entry, shape, APT_GEOM_SQUARE_THERMAL);
}

int32_t cap_thermal4_shape(const cap_entry_t* entry, shape_t* shape) {
    return thermal_entry(entry, shape, APT_GEOM_ROUND_SQUARE_THERMAL);
}

int32_t cap_cutrnd_shape(const cap_entry_t* entry, shape_t* shape) {
    if (!entry || !shape || !entry->params)
        return ST_OK;
    const auto* v = static_cast<const double*>(entry->params);
    // The angle of this record sits in slot 3, where a thermal keeps d3, so the two layouts cannot
    // be exchanged.
    return geom_paths(shape, SHAPE_DARK, cutrnd_request(v[CAP_D0], v[CAP_D1], v[CAP_D2]),
                      v[CAP_CUTRND_ANGLE], pt_t{0, 0});
}
