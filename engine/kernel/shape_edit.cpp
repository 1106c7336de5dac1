// Shapes: copies, the further path builders, placement of the whole shape and custom apertures.

#include "engine/kernel/shape_edit.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_rotation.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/element/xform.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace {

// Applies one operation to every flash element, every path loop and the shape's loop list.
template <typename OnElem, typename OnLoop, typename OnLoops>
void for_all(shape_t* shape, OnElem on_elem, OnLoop on_loop, OnLoops on_loops) {
    if (!shape)
        return;
    for (shape_item_t* item = shape->head; item; item = item->next) {
        // A flash whose record could not be allocated stays in the list with null data; skipping
        // it here lets the callbacks use their pointer unchecked.
        if (!item->data)
            continue;
        if (item->type == SITEM_FLASH)
            on_elem(static_cast<sflash_t*>(item->data));
        else if (item->type == SITEM_PATH)
            on_loop(static_cast<loop_t*>(item->data));
    }
    if (shape->loops)
        on_loops(shape->loops);
}

} // namespace

// The target is initialised, not cleared, so whatever it owned before must already be released. On
// failure it keeps the items copied so far, and shape_clear releases them.
int32_t shape_copy(shape_t src, shape_t* target) {
    if (!target)
        return kern_err_raise(ST_BAD_ARG);
    (void)shape_init(target); // target is not null
    target->id = src.id;
    target->name = str_dup(src.name);
    target->box = src.box;
    if (src.loops) {
        target->loops = loops_new();
        if (target->loops)
            // Out of memory is recorded as the last status.
            (void)loops_copy(src.loops, target->loops);
    }
    int32_t st = ST_OK;
    // A flash without data is left out, so the copy can hold fewer items. Paths go through
    // shape_add_path, which closes and orients them and may turn a circular one into a round
    // flash, so an item's type or segment count can differ from the source.
    for (const shape_item_t* item = src.head; item && st == ST_OK; item = item->next) {
        if (item->type == SITEM_FLASH && item->data) {
            const auto* flash = static_cast<const sflash_t*>(item->data);
            st = shape_add_flash(target, item->polarity, &flash->apt, &flash->elem);
        } else if (item->type == SITEM_PATH) {
            st = shape_add_path(target, item->polarity, static_cast<const loop_t*>(item->data));
        }
    }
    return st;
}

int32_t shape_path_add_line(shape_t* shape, const line_t* line) {
    if (!line)
        return kern_err_raise(ST_BAD_ARG);
    // The element carries a writable data pointer, so the const input is copied to a local instead
    // of being cast.
    line_t copy = *line;
    const elem_t e{ELEM_LINE, &copy};
    return shape_path_add(shape, &e);
}

int32_t shape_path_add_line_xy(shape_t* shape, double x1, double y1, double x2, double y2) {
    const line_t line{{x1, y1}, {x2, y2}};
    return shape_path_add_line(shape, &line);
}

int32_t shape_path_add_arc(shape_t* shape, const arc_t* arc) {
    if (!arc)
        return kern_err_raise(ST_BAD_ARG);
    arc_t copy = *arc;
    const elem_t e{ELEM_ARC, &copy};
    return shape_path_add(shape, &e);
}

int32_t shape_path_add_arc_cse(shape_t* shape, pt_t start, pt_t end, pt_t centre, int32_t dir) {
    arc_t arc{};
    (void)arc_make(start, end, centre, dir, &arc); // a degenerate arc stays a chord (radius -1)
    return shape_path_add_arc(shape, &arc);
}

int32_t shape_path_add_box_xy(shape_t* shape, double x1, double y1, double x2, double y2) {
    // The fifth corner repeats the first, so four lines make a closed outline. For (0,0) and (4,2)
    // they run (0,0), (4,0), (4,2), (0,2) and back to (0,0). The direction depends on the order of
    // the corners given; shape_close_path orients the path later.
    const pt_t corners[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
    int32_t st = ST_OK;
    for (int i = 0; i < 4 && st == ST_OK; ++i)
        st = shape_path_add_line_xy(shape, corners[i].x, corners[i].y, corners[i + 1].x,
                                    corners[i + 1].y);
    return st;
}

int32_t shape_path_add_box(shape_t* shape, const box_t* box) {
    if (!box)
        return kern_err_raise(ST_BAD_ARG);
    return shape_path_add_box_xy(shape, box->xmin, box->ymin, box->xmax, box->ymax);
}

int32_t shape_path_add_circle(shape_t* shape, const circle_t* circle) {
    if (!circle)
        return kern_err_raise(ST_BAD_ARG);
    const pt_t c = circle->centre;
    const double r = circle->radius;
    arc_t arc{};
    // One arc makes the full turn, with its seam at the rightmost point and mid opposite it:
    // centre (1,2) and radius 3 give start and end (4,2) and mid (-2,2). As the ends coincide,
    // shape_close_path adds no closing line.
    arc.start = arc.end = {c.x + r, c.y};
    arc.mid = {c.x - r, c.y};
    arc.centre = c;
    arc.radius = r;
    // Code 2 gives direction -1, and any other code gives 1. The angles below are 0 and 2 pi in
    // both cases.
    arc.dir = circle->dir_code == 2 ? -1 : 1;
    arc.start_angle = 0;
    arc.end_angle = 2 * usrcl::math::kPi;
    return shape_path_add_arc(shape, &arc);
}

int32_t shape_path_add_circle_xy(shape_t* shape, double cx, double cy, double radius) {
    const circle_t circle{1, {cx, cy}, radius};
    return shape_path_add_circle(shape, &circle);
}

// Adds the n - 1 lines between successive points and leaves the last side to shape_close_path:
// four corners of a square give three lines plus the closing one. Repeating the first point at the
// end is fine, as no closing line is then added. With n below 2 an empty path item remains and the
// result is ST_OK.
int32_t shape_add_polygon(shape_t* shape, int32_t polarity, int32_t n, const pt_t* pts) {
    if (!pts && n > 0)
        return kern_err_raise(ST_BAD_ARG);
    int32_t st = shape_begin_path(shape, polarity);
    for (int32_t i = 0; i + 1 < n && st == ST_OK; ++i)
        st = shape_path_add_line_xy(shape, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y);
    return st == ST_OK ? shape_close_path(shape) : st;
}

// The cached box does not follow the move, and shape_box goes on returning it while its width is
// at least 1e-6. Call shape_update_box when the new extent is needed; the same holds for the
// rotation, mirror and transform below.
void shape_move(shape_t* shape, double dx, double dy) {
    // for_all passes only data that is there: nothing here fails.
    for_all(
        shape, [&](sflash_t* f) { elem_move(&f->elem, dx, dy); },
        [&](loop_t* l) { (void)loop_move(l, dx, dy); },
        [&](loops_t* l) { (void)loops_move(l, dx, dy); });
}

// Turns about the origin, not the shape's own centre. Of a flash only the element is passed on;
// its aperture record stays as it is.
void shape_rotate(shape_t* shape, double angle) {
    // for_all passes only data that is there: nothing here fails.
    for_all(
        shape, [&](sflash_t* f) { geo_rotate(f->elem.flags, f->elem.data, 0, 0, angle); },
        [&](loop_t* l) { (void)loop_rotate(l, 0, 0, angle); },
        [&](loops_t* l) { (void)loops_rotate(l, 0, 0, angle); });
}

void shape_mirror(shape_t* shape, int32_t which) {
    // for_all passes only data that is there: nothing here fails.
    for_all(
        shape, [&](sflash_t* f) { geo_mirror(f->elem.flags, f->elem.data, 0, 0, which); },
        [&](loop_t* l) { (void)loop_mirror(l, 0, 0, which); },
        [&](loops_t* l) { (void)loops_mirror(l, 0, 0, which); });
}

void shape_transform(shape_t* shape, const xform_t* t) {
    if (!shape || !t)
        return;
    double sx = 1, sy = 1;
    (void)xform_scale(t, &sx, &sy); // cannot fail: the transform is set
    // The move is cleared on a copy because the caller's transform is const and must keep its
    // shift.
    xform_t local = *t;
    xform_clear_move(&local);
    // for_all passes only data that is there: nothing here fails.
    for_all(
        shape,
        [&](sflash_t* f) {
            // elem_transform receives only the element, so the aperture is scaled by hand: sizes 2
            // and 1 under scales 3 and 2 become 6 and 2.
            f->apt.size[0] *= sx;
            f->apt.size[1] *= sy;
            elem_transform(&f->elem, &local);
        },
        [&](loop_t* l) { (void)loop_transform(l, &local); },
        [&](loops_t* l) { (void)loops_transform(l, &local); });
}

// Overwrites the whole record without freeing anything, so a name that *out owned must be released
// by the caller first.
int32_t shape_to_custom_apt(shape_t* shape, char* name, apt_t* out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = apt_t{};
    out->type = APT_CUSTOM;
    out->shape_name = name;
    box_t box{};
    (void)shape_box(shape, &box); // no shape: the zero box, an aperture of no size
    // The size is symmetric about the origin, so it takes the farther side twice: a box from x =
    // -1 to x = 3 gives 6, not its width of 4.
    out->size[0] = 2 * std::max(std::fabs(box.xmin), std::fabs(box.xmax));
    out->size[1] = 2 * std::max(std::fabs(box.ymin), std::fabs(box.ymax));
    return ST_OK;
}

int32_t shape_set_custom_apt(shape_t* shape, const char* name, apt_t* apt) {
    if (!apt)
        return kern_err_raise(ST_BAD_ARG);
    // Has to come before shape_to_custom_apt, which zeroes the record and with it the only pointer
    // to the old name seen here. The aperture must therefore be initialised on entry.
    mem_release(apt->shape_name);
    if (const int32_t status = shape_to_custom_apt(shape, nullptr, apt))
        return status;
    apt->shape_name = str_dup(name);
    // The aperture points at the shape itself, while its size was taken from the box at this
    // moment: later edits to the shape do not change the size.
    apt->shape = shape;
    return ST_OK;
}
