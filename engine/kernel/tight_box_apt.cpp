#include "engine/kernel/tight_box_apt.h"

#include "engine/element/apt_record.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/tight_box.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/apt_box.h"

namespace {

// A box taken into a box accumulator by its two corners.
void acc_add_box(box_acc_t* acc, const box_t& b) {
    box_acc_add(acc, b.xmin, b.ymin);
    box_acc_add(acc, b.xmax, b.ymax);
}

// The element's box with the aperture's extents added on every side.
void grow_by_extents(const apt_t* apt, box_t* box) {
    box_t ext{};
    apt_box(apt, &ext);
    box->xmin += ext.xmin;
    box->ymin += ext.ymin;
    box->xmax += ext.xmax;
    box->ymax += ext.ymax;
}

// The union of the outline's parts. An outline the kernel cannot make (no general shape maker
// installed) falls back to the element's box widened by the aperture's extents, so that the box
// still covers what is drawn.
void outline_box(const elem_t* e, const apt_t* apt, box_t* out) {
    int32_t count = 0;
    elem_t* parts = nullptr;
    if (geo_apt_outline(e, apt, &count, &parts) == 0 && count > 0 && parts) {
        box_acc_t acc;
        box_acc_start(&acc);
        for (int32_t i = 0; i < count; ++i) {
            box_t b{};
            (void)elem_box(parts[i].flags, parts[i].data, &b); // an unknown kind gives an empty box
            acc_add_box(&acc, b);
        }
        box_acc_end(&acc, out);
        return;
    }
    (void)elem_box(e->flags, e->data, out); // an unknown kind gives an empty box
    grow_by_extents(apt, out);
}

} // namespace

void elem_apt_box1(const elem_t* e, const apt_t* apt, box_t* out) {
    if (!out)
        return;
    *out = box_t{};
    if (!e)
        return;
    if (!apt) {
        (void)elem_box(e->flags, e->data, out); // an unknown kind gives an empty box
        return;
    }
    switch (apt->type) {
    case APT_NONE:
        (void)elem_box(e->flags, e->data, out); // an unknown kind gives an empty box
        break;
    case APT_ROUND:
    case APT_SQUARE:
    case APT_RECTANGLE:
    case APT_OBLONG:
    case APT_CUSTOM:
        // Half the size (x and y size) on each side; squares, rectangles and oblongs turned by
        // their angle by the extents of the turned aperture, as their outlines are drawn.
        (void)elem_box(e->flags, e->data, out); // an unknown kind gives an empty box
        grow_by_extents(apt, out);
        break;
    default:
        outline_box(e, apt, out);
        break;
    }
}

void elem_apt_box(const elem_t* e, const apt_t* apt, box_t* out) {
    if (!out)
        return;
    *out = box_t{};
    if (!e) {
        apt_box(apt, out);
        return;
    }
    if (!apt) {
        (void)elem_box(e->flags, e->data, out); // an unknown kind gives an empty box
        return;
    }
    if (elem_kind(e->flags) != ELEM_PATH)
        return elem_apt_box1(e, apt, out);
    elem_t path = *e; // the part walk keeps its cursor in the element it is given
    box_acc_t acc;
    box_acc_start(&acc);
    for (elem_t* part = elem_first_part(&path); part; part = elem_next_part(&path)) {
        box_t b{};
        elem_apt_box1(part, apt, &b);
        acc_add_box(&acc, b);
    }
    box_acc_end(&acc, out);
}

void elem_tight_box_apt(const elem_t* e, const apt_t* apt, box_t* out) {
    if (!out)
        return;
    (void)elem_tight_box(e, out); // an unknown kind leaves the box empty
    if (apt)
        grow_by_extents(apt, out);
}
