/*
 * Answers questions about a stored item from either its single-element view or a walk over its
 * primitives. End points come from the integer view, while length, shape class and the general
 * closing test step through gitem_first_prim and gitem_next_prim. The closing test first asks the
 * item kind's table row, which may decide without a walk. End points and descriptions are handed
 * out from plain static storage shared by all threads, so a caller copies them before the same
 * operation runs again.
 */
#include "engine/items/gitem_outline.h"

#include "engine/base/number_text.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/element/ielem_ends.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/gitem_view.h"
#include "engine/items/prim_walk.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double kJoinTol = 1e-10;
constexpr double kStrokeTol = 1e-6;

// Compares per axis and strictly, so the tolerance is a square: with 1e-6, offsets of 9e-7 in both
// x and y still count as near.
bool near(pt_t a, pt_t b, double tol) {
    return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol;
}

// The point goes through the integer view, so even an item held in real form gives its end as
// converted back from integer coordinates. Without a view *out stays null and rec is left alone.
void item_end(gitem_t* item, bool start, pt_t* rec, const pt_t** out) {
    *out = nullptr;
    const elem_t* v = gitem_ielem(item);
    if (!v || !v->data)
        return;
    ipt_t p;
    start ? ielem_start(v->flags, v->data, &p) : ielem_end(v->flags, v->data, &p);
    ipt_to_pt(p, rec);
    *out = rec;
}

// Counts of the stroke kinds an item is made of.
struct strokes_t {
    int32_t total = 0;
    int32_t points = 0;
    int32_t axis_lines = 0;
    int32_t other_lines = 0;
    int32_t full_arcs = 0;
    int32_t others = 0; // open arcs and every further kind
};

void count_stroke(const elem_t& e, strokes_t* s) {
    ++s->total;
    switch (elem_kind(e.flags)) {
    case ELEM_POINT:
        ++s->points;
        break;
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e.data);
        // One matching coordinate is enough, so (0,0)-(5,0) is an axis line, and so is a line of
        // zero length.
        const bool axis = std::fabs(l->start.x - l->end.x) < kStrokeTol ||
                          std::fabs(l->start.y - l->end.y) < kStrokeTol;
        ++(axis ? s->axis_lines : s->other_lines);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e.data);
        // An arc whose ends meet is taken as a full turn; its angles are not looked at.
        ++(near(a->start, a->end, kStrokeTol) ? s->full_arcs : s->others);
        break;
    }
    default:
        ++s->others;
        break;
    }
}

} // namespace

// Start and end have separate records, so a caller may hold one of each at the same time, but not
// two starts.
void gitem_start_pt(gitem_t* item, const pt_t** out) {
    static pt_t rec;
    if (out)
        item_end(item, true, &rec, out);
}

void gitem_end_pt(gitem_t* item, const pt_t** out) {
    static pt_t rec;
    if (out)
        item_end(item, false, &rec, out);
}

double gitem_length(gitem_t* item) {
    double total = 0;
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it)) {
        double len = 0;
        (void)geo_length(e->flags, e->data, &len); // a kind without length counts 0
        total += len;
    }
    return total;
}

int32_t gitem_shape_class(gitem_t* item) {
    if (!item)
        return GSHAPE_EMPTY;
    // The region mark decides before any walk, so a region without primitives is still a region.
    if (item->code & GITEM_REGION)
        return GSHAPE_REGION;
    strokes_t s;
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it))
        count_stroke(*e, &s);
    // An item without strokes is empty, not a set of circles.
    if (s.total == 0)
        return GSHAPE_EMPTY;
    if (s.others > 0)
        return GSHAPE_MIXED;
    if (s.points == s.total)
        return GSHAPE_POINTS;
    // Must come before the sum below, which a set of axis lines would also satisfy. Three axis
    // lines and a slanted one give GSHAPE_LINES; two lines and a point fall through to
    // GSHAPE_MIXED.
    if (s.axis_lines == s.total)
        return GSHAPE_AXIS_LINES;
    if (s.axis_lines + s.other_lines == s.total)
        return GSHAPE_LINES;
    if (s.full_arcs == s.total)
        return GSHAPE_CIRCLES;
    return GSHAPE_MIXED;
}

int32_t gitem_is_closed(gitem_t* item) {
    return gitem_closed_at(item, nullptr);
}

namespace item_closed {

int32_t arc(gitem_t* item) {
    const elem_t* v = gitem_elem(item);
    if (!v)
        return 0;
    pt_t s, e;
    (void)elem_ends(v->flags, v->data, &s, &e); // an unknown kind gives (0, 0)
    return near(s, e, kJoinTol) ? 1 : 0;
}

int32_t always(gitem_t*) {
    return 1;
}

} // namespace item_closed

int32_t gitem_closed_at(gitem_t* item, pt_t* out) {
    if (!item)
        return 0;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    // A kind that decides for itself returns here, and `out` is not written.
    if (row && row->closed)
        return row->closed(item);
    gitem_iter_t it;
    elem_t* e = gitem_first_prim(item, &it);
    // An item that yields no primitives counts as closed.
    if (!e)
        return 1;
    pt_t first, last;
    (void)elem_ends(e->flags, e->data, &first, &last); // an unknown kind gives (0, 0)
    // Each primitive must start where the one before ended; one running the other way breaks the
    // chain. `first` stays the start of the whole outline.
    for (e = gitem_next_prim(&it); e; e = gitem_next_prim(&it)) {
        pt_t s, end;
        (void)elem_ends(e->flags, e->data, &s, &end); // an unknown kind gives (0, 0)
        if (!near(s, last, kJoinTol))
            break;
        last = end;
    }
    // A null e means the walk reached its end without a gap. Lines (0,0)-(1,0), (1,0)-(1,1),
    // (1,1)-(0,0) are closed; without the third, `out` gets (1,1).
    if (!e && near(last, first, kJoinTol))
        return 1;
    if (out)
        *out = last;
    return 0;
}

const char* elem_describe(gitem_t* item) {
    static std::string buffer;
    buffer.clear();
    if (!item)
        return buffer.c_str();
    // A named item is answered before any view is asked for; a missing name gives an empty text,
    // not null.
    if (gitem_is_named(item)) {
        buffer = item->name ? item->name : "";
        return buffer.c_str();
    }
    const elem_t* v = gitem_elem(item);
    if (!v)
        return buffer.c_str();
    // Copies the number's text into a string of its own, so several can be joined in one
    // expression.
    auto num = [](double x) { return std::string(txt_real(x)); };
    // Angles are held in radians and printed in degrees: pi/2 gives 90.
    auto deg = [&](double a) { return num(a * 180.0 / usrcl::math::kPi); };
    switch (elem_kind(v->flags)) {
    case ELEM_POINT: {
        const auto* p = static_cast<const pt_t*>(v->data);
        buffer = "point x=" + num(p->x) + " y=" + num(p->y);
        break;
    }
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(v->data);
        buffer = "line start=" + num(l->start.x) + "," + num(l->start.y) + " end=" + num(l->end.x) +
                 "," + num(l->end.y);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(v->data);
        buffer = "arc start=" + num(a->start.x) + "," + num(a->start.y) + " end=" + num(a->end.x) +
                 "," + num(a->end.y) + " center=" + num(a->centre.x) + "," + num(a->centre.y) +
                 " wise=" + (a->dir == -1 ? "cw" : "ccw") + " radius=" + num(a->radius) +
                 " start angle=" + deg(a->start_angle) + " end angle=" + deg(a->end_angle);
        break;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(v->data);
        buffer = "circle center=" + num(c->centre.x) + "," + num(c->centre.y) +
                 " radius=" + num(c->radius);
        break;
    }
    // Every other kind with a view, rectangles and texts included, is printed as a path with just
    // its two ends.
    default: {
        pt_t s, e;
        (void)elem_ends(v->flags, v->data, &s, &e); // an unknown kind gives (0, 0)
        buffer =
            "path start=" + num(s.x) + "," + num(s.y) + " .... end=" + num(e.x) + "," + num(e.y);
        break;
    }
    }
    return buffer.c_str();
}
