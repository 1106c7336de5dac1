/*
 * Computes axis-parallel bounding boxes of drawing elements, in double and in integer coordinates.
 * elem_box and ielem_box clear the output, look the kind up in the operation table and let its
 * function fill the box; a function that finds nothing to measure leaves the cleared box. Most
 * shapes are reduced to points that go through an accumulator, which is started, fed and then
 * read. Arcs add their end points first and then the quadrant extremes their sweep passes.
 * Templates hold the logic common to both coordinate forms and reach the form's own code through
 * overloads.
 */
#include "engine/element/elem_box.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/angles.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/etext.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/element/path.h"
#include "engine/element/path_ops.h"
#include "engine/element/point_match.h"
#include "engine/element/xform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// These overloads are declared ahead of the templates because the calls inside the templates must
// find them for either coordinate form.
void set_box(box_t& b, double x, double y);
void set_box(ibox_t& b, int32_t x, int32_t y);
void widen_x(box_t& b, double x);
void widen_y(box_t& b, double y);
void widen_x(ibox_t& b, int32_t x);
void widen_y(ibox_t& b, int32_t y);
void box_x(box_acc_t* acc, double x);
void box_y(box_acc_t* acc, double y);
void box_x(ibox_acc_t* acc, int32_t x);
void box_y(ibox_acc_t* acc, int32_t y);
void union_box(box_t* a, const box_t& b);
void union_box(ibox_t* a, const ibox_t& b);

template <typename Acc, typename V> void acc_add(Acc* acc, V x, V y) {
    auto& b = acc->box;
    // The first point replaces the cleared box instead of widening it; otherwise the origin would
    // end up in every box. A first point (5,5) followed by (7,6) gives 5 to 7 and 5 to 6.
    if (acc->count <= 0) {
        set_box(b, x, y);
    } else {
        widen_x(b, x);
        widen_y(b, y);
    }
    ++acc->count;
}

void set_box(box_t& b, double x, double y) {
    b = {x, y, x, y};
}
void set_box(ibox_t& b, int32_t x, int32_t y) {
    b = {{x, y}, {x, y}};
}
void widen_x(box_t& b, double x) {
    b.xmin = box_min(b.xmin, x);
    b.xmax = box_max(b.xmax, x);
}
void widen_y(box_t& b, double y) {
    b.ymin = box_min(b.ymin, y);
    b.ymax = box_max(b.ymax, y);
}
void widen_x(ibox_t& b, int32_t x) {
    if (x < b.min.x)
        b.min.x = x;
    if (x > b.max.x)
        b.max.x = x;
}
void widen_y(ibox_t& b, int32_t y) {
    if (y < b.min.y)
        b.min.y = y;
    if (y > b.max.y)
        b.max.y = y;
}

// Adds the quadrant extremes that an arc's sweep passes (the sweep runs counter-clockwise
// from a0 to a1), strictly, so that an extreme on an end point comes from the end point. Equal
// angles are a whole turn, as the arc's sweep and its walk into points take them: a damaged
// arc whose end lies off its circle on the start's ray is painted round, so its box is too.
template <typename Acc, typename V>
void add_sweep_extremes(Acc* acc, double start_angle, double end_angle, int32_t dir, V cx, V cy,
                        V r) {
    // A clockwise arc covers the same points as the counter-clockwise one from its end to its
    // start, so swapping the angles leaves one direction to handle.
    double a0 = ang_norm(dir == 1 ? start_angle : end_angle);
    double a1 = ang_norm(dir == 1 ? end_angle : start_angle);
    if (std::fabs(a0 - a1) < 1e-10) {
        box_x(acc, cx + r);
        box_y(acc, cy + r);
        box_x(acc, cx - r);
        box_y(acc, cy - r);
        return;
    }
    // An end at angle 0 is read as a full 2 pi, so that the sweep is not taken for one that passes
    // 0. From 90 degrees to 0, a1 becomes 360 and the left and bottom extremes are added; the
    // right one is the end point itself.
    if (std::fabs(a1) < 1e-6)
        a1 = K_2PI;
    const double q1 = K_PI_2, q2 = K_PI, q3 = K_3PI_2;
    // Here the sweep runs from a0 up to the full turn and on from 0 to a1, so a quadrant angle is
    // passed when it lies above a0 or below a1. From 300 to 100 degrees that adds the right and
    // the top extreme.
    if (a0 > a1) { // the sweep passes angle 0
        box_x(acc, cx + r);
        if (a0 < q1 || a1 > q1)
            box_y(acc, cy + r);
        if (a0 < q2 || a1 > q2)
            box_x(acc, cx - r);
        if (a0 < q3 || a1 > q3)
            box_y(acc, cy - r);
        return;
    }
    // Without passing 0, a quadrant angle must lie between both ends: from 45 to 200 degrees the
    // top and left extremes are added.
    if (a0 < q1 && q1 < a1)
        box_y(acc, cy + r);
    if (a0 < q2 && q2 < a1)
        box_x(acc, cx - r);
    if (a0 < q3 && q3 < a1)
        box_y(acc, cy - r);
}

// These four overloads let add_sweep_extremes widen either accumulator by one coordinate without
// knowing which form it has.
void box_x(box_acc_t* acc, double x) {
    box_acc_add_x(acc, x);
}
void box_y(box_acc_t* acc, double y) {
    box_acc_add_y(acc, y);
}
void box_x(ibox_acc_t* acc, int32_t x) {
    ibox_acc_add_x(acc, x);
}
void box_y(ibox_acc_t* acc, int32_t y) {
    ibox_acc_add_y(acc, y);
}

template <typename P, typename Acc> void add_points(Acc* acc, int32_t count, const P* pts) {
    for (int32_t i = 0; i < count; ++i)
        acc_add(acc, pts[i].x, pts[i].y);
}

// Union of the boxes of a group's members; only lines and arcs have one here.
template <typename Box>
void group_box(const group_t* g, Box* out, int32_t (*member_box)(uint32_t, const void*, Box*)) {
    bool first = true;
    for (const enode_t* n = g->members.head; n; n = n->next) {
        const uint32_t kind = elem_kind(n->elem.flags);
        // Another kind of member raises an error and is left out, but the walk goes on, so the
        // remaining lines and arcs still count.
        if (kind != ELEM_LINE && kind != ELEM_ARC) {
            kern_err_raise(ST_BAD_PART);
            continue;
        }
        Box b{};
        member_box(n->elem.flags, n->elem.data, &b);
        // The first member's box is copied rather than united, because the output may still be the
        // cleared box and would pull in the origin. A group without members leaves the output as
        // it was.
        if (first) {
            *out = b;
            first = false;
        } else {
            union_box(out, b);
        }
    }
}

void union_box(box_t* a, const box_t& b) {
    a->xmin = box_min(a->xmin, b.xmin);
    a->ymin = box_min(a->ymin, b.ymin);
    a->xmax = box_max(a->xmax, b.xmax);
    a->ymax = box_max(a->ymax, b.ymax);
}

void union_box(ibox_t* a, const ibox_t& b) {
    // The accumulator starts with a's box and a count of 1, so b's corners widen that box instead
    // of replacing it.
    ibox_acc_t acc{*a, 1};
    ibox_acc_add(&acc, b.min.x, b.min.y);
    ibox_acc_add(&acc, b.max.x, b.max.y);
    *a = acc.box;
}

int32_t line_member_box(uint32_t, const void* data, box_t* out) {
    auto* l = static_cast<const line_t*>(data);
    line_extent(l->start, l->end, out);
    return ST_OK;
}

// Everything that is not a line is read as an arc, so callers must let no other kind through;
// group_box checks this before the call.
int32_t member_box(uint32_t flags, const void* data, box_t* out) {
    if (elem_kind(flags) == ELEM_LINE)
        return line_member_box(flags, data, out);
    return arc_box(*static_cast<const arc_t*>(data), out);
}

// The type of the output selects this overload, and with it the integer records: the data must be
// an iline_t or iarc_t, not the double form.
int32_t member_box(uint32_t flags, const void* data, ibox_t* out) {
    if (elem_kind(flags) == ELEM_LINE) {
        auto* l = static_cast<const iline_t*>(data);
        ibox_acc_t acc;
        ibox_acc_start(&acc);
        ibox_acc_add2(&acc, l->start, l->end);
        ibox_acc_end(&acc, out);
        return ST_OK;
    }
    return iarc_box(*static_cast<const iarc_t*>(data), out);
}

// The box of a one-line text: `size` high and `size` per character long, turned about pos.
void mark_box(const mark_t& m, box_acc_t* acc) {
    // The length is the character count times the size. Three characters of size 2 at (0,0) with
    // angle 0 give a frame 6 long and 2 high, so the box runs from (0,0) to (6,2).
    const double length = str_length(m.text) * m.size;
    pt_t p1{}, p2{}, p3{};
    pt_on_circle(m.pos, length, m.angle, &p1);
    pt_on_circle(p1, m.size, m.angle + K_PI_2, &p2);
    pt_on_circle(m.pos, m.size, m.angle + K_PI_2, &p3);
    for (const pt_t& p : {m.pos, p1, p2, p3})
        box_acc_add(acc, p.x, p.y);
}

// The integer twin: the box of a one-line text of n characters, each `width` long with `gap`
// between them, `height` high, turned about pos.
void itext_line_box(ipt_t pos, int64_t length, int32_t height, double angle, ibox_acc_t* acc) {
    // Callers form the length in 64 bits; it is capped here because the point functions work with
    // 32-bit lengths.
    const int32_t len = static_cast<int32_t>(std::min<int64_t>(length, INT32_MAX));
    ipt_t p1{}, p2{}, p3{};
    ipt_polar_at(pos.x, pos.y, len, angle, &p1);
    ipt_polar_at(p1.x, p1.y, height, angle + K_PI_2, &p2);
    ipt_polar_at(pos.x, pos.y, height, angle + K_PI_2, &p3);
    for (const ipt_t& p : {pos, p1, p2, p3})
        ibox_acc_add(acc, p.x, p.y);
}

} // namespace

void box_acc_start(box_acc_t* acc) {
    *acc = box_acc_t{};
}
void box_acc_add(box_acc_t* acc, double x, double y) {
    acc_add(acc, x, y);
}
void box_acc_add2(box_acc_t* acc, pt_t a, pt_t b) {
    acc_add(acc, a.x, a.y);
    acc_add(acc, b.x, b.y);
}
// Widens one axis without counting a point. At least one full point must have been added before:
// with a count of 0 the box reads as cleared, and the next full point would replace it.
void box_acc_add_x(box_acc_t* acc, double x) {
    widen_x(acc->box, x);
}
void box_acc_add_y(box_acc_t* acc, double y) {
    widen_y(acc->box, y);
}
// The count decides, not the box's contents, so a single point at the origin and no points at all
// both give zeros.
void box_acc_end(const box_acc_t* acc, box_t* out) {
    *out = acc->count > 0 ? acc->box : box_t{};
}

void ibox_acc_start(ibox_acc_t* acc) {
    *acc = ibox_acc_t{};
}
void ibox_acc_add(ibox_acc_t* acc, int32_t x, int32_t y) {
    acc_add(acc, x, y);
}
void ibox_acc_add2(ibox_acc_t* acc, ipt_t a, ipt_t b) {
    acc_add(acc, a.x, a.y);
    acc_add(acc, b.x, b.y);
}
// As with the double form, this does not count as a point, so the arc's ends have to be added
// first.
void ibox_acc_add_x(ibox_acc_t* acc, int32_t x) {
    widen_x(acc->box, x);
}
void ibox_acc_add_y(ibox_acc_t* acc, int32_t y) {
    widen_y(acc->box, y);
}
void ibox_acc_end(const ibox_acc_t* acc, ibox_t* out) {
    *out = acc->count > 0 ? acc->box : ibox_t{};
}

// What an accumulator given the two ends would hold, without one: every loaded line and every
// segment of a region contour asks for its box.
void line_extent(pt_t start, pt_t end, box_t* out) {
    *out = {box_min(start.x, end.x), box_min(start.y, end.y), box_max(start.x, end.x),
            box_max(start.y, end.y)};
}

void circle_extent(pt_t centre, double radius, box_t* out) {
    *out = {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

// The extremes of a turned rectangle lie on its corners, so the box of the four corners is exact.
void rect_box(rect_t rect, box_t* out) {
    pt_t c[4];
    rect_corners(rect, c);
    box_acc_t acc;
    box_acc_start(&acc);
    add_points(&acc, 4, c);
    box_acc_end(&acc, out);
}

int32_t arc_box(arc_t arc, box_t* out) {
    // A negative radius makes the arc count as its chord. The test comes before the direction
    // check, so such an arc has a box whatever its direction says.
    if (arc.radius < 0) {
        line_extent(arc.start, arc.end, out);
        return ST_OK;
    }
    // On a bad direction the function returns without touching the output, also for an arc whose
    // ends meet.
    int32_t st = chk_dir(arc.dir);
    if (st != ST_OK)
        return st;
    // Ends that meet stand for the full circle, and the angles are not consulted.
    if (pt_match(arc.start, arc.end)) {
        circle_extent(arc.centre, arc.radius, out);
        return ST_OK;
    }
    box_acc_t acc;
    box_acc_start(&acc);
    // The ends go in before the extremes, which can widen a box but not start one. A
    // counter-clockwise arc of radius 1 about the origin from 45 to 135 degrees gets its sides and
    // bottom from the ends and its top, 1, from the extreme at 90 degrees.
    box_acc_add2(&acc, arc.start, arc.end);
    add_sweep_extremes(&acc, arc.start_angle, arc.end_angle, arc.dir, arc.centre.x, arc.centre.y,
                       arc.radius);
    box_acc_end(&acc, out);
    return ST_OK;
}

// Ends that meet have no branch of their own here: a full circle is recognised by its equal angles
// in add_sweep_extremes. On a bad direction the output is not touched.
int32_t iarc_box(const iarc_t& arc, ibox_t* out) {
    int32_t st = chk_dir(arc.dir);
    if (st != ST_OK)
        return st;
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    ibox_acc_add2(&acc, arc.start, arc.end);
    add_sweep_extremes(&acc, arc.start_angle, arc.end_angle, arc.dir, arc.centre.x, arc.centre.y,
                       arc.radius);
    ibox_acc_end(&acc, out);
    return ST_OK;
}

namespace {

// A box gathered from points: an empty point block leaves the cleared box.
template <typename P> int32_t points_box(int32_t count, const P* pts, box_t* out) {
    box_acc_t acc;
    box_acc_start(&acc);
    add_points(&acc, count, pts);
    box_acc_end(&acc, out);
    return ST_OK;
}

template <typename P> int32_t points_box(int32_t count, const P* pts, ibox_t* out) {
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    add_points(&acc, count, pts);
    ibox_acc_end(&acc, out);
    return ST_OK;
}

} // namespace

template <typename Form> int32_t form_box<Form>::point(const void* data, box_type* out) {
    auto* p = static_cast<const typename Form::point*>(data);
    // One point gives a box of no width or height, so no accumulator is needed.
    set_box(*out, p->x, p->y);
    return ST_OK;
}

template <typename Form> int32_t form_box<Form>::parray(const void* data, box_type* out) {
    auto* a = static_cast<const typename Form::parray*>(data);
    return points_box(a->count, a->pts, out);
}

template <typename Form> int32_t form_box<Form>::plist(const void* data, box_type* out) {
    auto* l = static_cast<const typename Form::plist*>(data);
    return points_box(l->count, l->pts, out);
}

template <typename Form> int32_t form_box<Form>::box(const void* data, box_type* out) {
    *out = *static_cast<const box_type*>(data);
    return ST_OK;
}

// The members are of the group's own form.
template <typename Form> int32_t form_box<Form>::group(const void* data, box_type* out) {
    // The type of out fixes the box type, which in turn picks the matching overload of member_box.
    group_box(static_cast<const group_t*>(data), out, member_box);
    return ST_OK;
}

// The member functions are defined in this source file, so both forms are instantiated here for
// the other sources to link to.
template struct form_box<real_form>;
template struct form_box<int_form>;

namespace kind_box {

// A kind with this function has an empty box and reports success, whereas a kind without a box
// function makes elem_box fail.
int32_t none(const void*, box_t*) {
    return ST_OK;
}

int32_t line(const void* data, box_t* out) {
    return line_member_box(ELEM_LINE, data, out);
}

// An arc with a bad direction keeps the cleared box.
int32_t arc(const void* data, box_t* out) {
    box_t b{};
    // The failure is not passed on: the caller gets ST_OK and the box that elem_box cleared.
    if (arc_box(*static_cast<const arc_t*>(data), &b) == ST_OK)
        *out = b;
    return ST_OK;
}

int32_t circle(const void* data, box_t* out) {
    auto* c = static_cast<const circle_t*>(data);
    circle_extent(c->centre, c->radius, out);
    return ST_OK;
}

int32_t rect(const void* data, box_t* out) {
    rect_box(*static_cast<const rect_t*>(data), out);
    return ST_OK;
}

int32_t mark(const void* data, box_t* out) {
    box_acc_t acc;
    box_acc_start(&acc);
    mark_box(*static_cast<const mark_t*>(data), &acc);
    box_acc_end(&acc, out);
    return ST_OK;
}

int32_t text(const void* data, box_t* out) {
    // etext_frame turns the text into a rectangle with its own angle, and the box is then that of
    // the rectangle's corners.
    rect_t frame{};
    (void)etext_frame(*static_cast<const etext_t*>(data),
                      &frame); // cannot fail: the output is set
    rect_box(frame, out);
    return ST_OK;
}

int32_t path(const void* data, box_t* out) {
    // epath_box takes a path that is not const, so the qualifier has to be removed here.
    return epath_box(static_cast<epath_t*>(const_cast<void*>(data)), out);
}

// The decoded view's box; a path that does not decode has the cleared box.
int32_t ipath(const void* data, box_t* out) {
    epath_t* path = nullptr;
    // The status is not needed, as path stays null when there is nothing to measure.
    ipath_to_epath(static_cast<const ipath_t*>(data), &path);
    return path ? epath_box(path, out) : ST_OK;
}

} // namespace kind_box

namespace kind_ibox {

int32_t none(const void*, ibox_t*) {
    return ST_OK;
}

int32_t line(const void* data, ibox_t* out) {
    return member_box(ELEM_LINE, data, out);
}

int32_t arc(const void* data, ibox_t* out) {
    ibox_t b{};
    // As in the double form, a bad direction keeps the cleared box and still reports success.
    if (iarc_box(*static_cast<const iarc_t*>(data), &b) == ST_OK)
        *out = b;
    return ST_OK;
}

int32_t circle(const void* data, ibox_t* out) {
    auto* c = static_cast<const icircle_t*>(data);
    *out = {{c->centre.x - c->radius, c->centre.y - c->radius},
            {c->centre.x + c->radius, c->centre.y + c->radius}};
    return ST_OK;
}

int32_t rect(const void* data, ibox_t* out) {
    auto* r = static_cast<const irect_t*>(data);
    ipt_t c[4];
    irect_corners(r->centre.x, r->centre.y, r->height, r->width, r->angle, c);
    return points_box(4, c, out);
}

int32_t mark(const void* data, ibox_t* out) {
    auto* m = static_cast<const imark_t*>(data);
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    // The product is formed in 64 bits, since a long text can exceed 32 bits: 100000 characters of
    // size 50000 make 5000000000, which itext_line_box then caps.
    itext_line_box(m->pos, int64_t{str_length(m->text)} * m->size, m->size, m->angle, &acc);
    ibox_acc_end(&acc, out);
    return ST_OK;
}

int32_t path(const void* data, ibox_t* out) {
    return ivpath_exact_box(static_cast<ivpath_t*>(const_cast<void*>(data)), out);
}

int32_t ipath(const void* data, ibox_t* out) {
    ivpath_t* path = nullptr;
    ipath_to_ivpath(static_cast<const ipath_t*>(data), &path);
    return path ? ivpath_exact_box(path, out) : ST_OK;
}

// Line breaks count as characters; mirroring and lines are not looked at.
int32_t text(const void* data, ibox_t* out) {
    auto* t = static_cast<const itext_t*>(data);
    const int64_t n = str_length(t->text);
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    // There is one gap fewer than there are characters. Three characters of width 10 with a pitch
    // of 2 are 30 + 4 = 34 long.
    itext_line_box({t->x, t->y}, int64_t{t->width} * n + int64_t{t->pitch} * (n - 1), t->height,
                   t->angle, &acc);
    ibox_acc_end(&acc, out);
    return ST_OK;
}

} // namespace kind_ibox

// A missing record of a kind with a box has the box of nothing: no kind's box reads it.
int32_t elem_box(uint32_t flags, const void* data, box_t* out) {
    *out = box_t{};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    // The output is already cleared at this point, so a caller that ignores the error still reads
    // a box of zeros.
    if (!ops || !ops->box)
        return kern_err_raise(ST_BAD_ARG);
    return data ? ops->box(data, out) : ST_OK;
}

int32_t ielem_box(uint32_t flags, const void* data, ibox_t* out) {
    *out = ibox_t{};
    const elem_kind_ops_t* ops = elem_kind_ops(flags);
    // The integer form has its own table entry, so a kind may have a box in one form and fail in
    // the other.
    if (!ops || !ops->ibox)
        return kern_err_raise(ST_BAD_ARG);
    return data ? ops->ibox(data, out) : ST_OK;
}

int32_t elem_box_cached(uint32_t flags, const void* data, box_t* out) {
    // Just paths take the route through epath_get_box; for other kinds the box is worked out anew
    // on each call.
    if (elem_kind(flags) != ELEM_PATH)
        return elem_box(flags, data, out);
    *out = box_t{};
    return epath_get_box(static_cast<const epath_t*>(data), out);
}

namespace {

// Turns each corner that rect_corners returns by the rectangle's angle about the given centre,
// then boxes the results. The two functions below differ in that centre alone.
void turned_corners_box(const rect_t& rect, pt_t centre, box_t* out) {
    pt_t c[4];
    rect_corners(rect, c);
    box_acc_t acc;
    box_acc_start(&acc);
    // p is a copy, so turning it in place leaves the corner array unchanged.
    for (pt_t p : c) {
        // Below this angle the turn is skipped, which keeps the corner coordinates free of
        // rounding from sine and cosine.
        if (std::fabs(rect.angle) >= 1e-6)
            pt_rotate_about(centre.x, centre.y, p.x, p.y, rect.angle, &p);
        box_acc_add(&acc, p.x, p.y);
    }
    box_acc_end(&acc, out);
}

} // namespace

// The turn is about the origin, so the rectangle's position moves too: with its centre at (10,0)
// and a quarter turn, the box lies around (0,10).
void rect_box_turn0(rect_t rect, box_t* out) {
    turned_corners_box(rect, {0, 0}, out);
}

// Turning about the rectangle's own centre leaves the box where the rectangle is: a centre at
// (10,0) stays the middle of the box.
void rect_box_turnc(rect_t rect, box_t* out) {
    turned_corners_box(rect, rect.centre, out);
}
