#include "engine/kernel/shape.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/aperture_box.h"
#include "engine/kernel/loop_circle.h"

#include <cmath>

namespace {

constexpr double kCloseTol = 1e-6;

// Whether a path's last end is more than one millionth, the step of the six decimals a shape
// file keeps, from its first, counted in written steps. Ends closer than that can be written a
// step apart, and the read of the written path has to find them joined too, or it would add a
// closing side of that step: counted in steps, the written ends give the same answer.
bool ends_apart(pt_t start, pt_t end) {
    const auto steps = [](double a, double b) {
        return std::fabs(std::round(a * 1e6) - std::round(b * 1e6));
    };
    return steps(start.x, end.x) > 1.0 || steps(start.y, end.y) > 1.0;
}
// Longer paths are never taken for a circle: the test is for short polygonal approximations.
constexpr int32_t kCircleMaxSegs = 16;

int32_t new_item(shape_t* shape, shape_item_t* before, int32_t polarity, int32_t type, void* data,
                 shape_item_t** out) {
    auto* item = mem_new_zeroed<shape_item_t>();
    if (!item)
        return kern_err_raise(ST_NO_MEMORY);
    *item = {polarity, type, data, nullptr, nullptr};
    if (before) {
        item->next = before;
        item->prev = before->prev;
        (before->prev ? before->prev->next : shape->head) = item;
        before->prev = item;
        ++shape->count;
    } else {
        dlist_append(shape, item);
    }
    if (out)
        *out = item;
    return ST_OK;
}

loop_t* last_path(const shape_t* shape) {
    const shape_item_t* last = shape->tail;
    return last && last->type == SITEM_PATH ? static_cast<loop_t*>(last->data) : nullptr;
}

// A closed path that draws one full circle becomes a round flash of that circle in place, with
// its polarity kept. When the flash record cannot be made the path stays as it is. A path whose
// points all lie in one place fits a circle of no size, but draws no circle: it stays too, or a
// path of zero-length lines written back would read as a flash where the same path's arcs did
// not.
bool path_to_round_flash(shape_item_t* item) {
    auto* loop = static_cast<loop_t*>(item->data);
    circle_t* circle = nullptr;
    // a failed fit leaves circle null: the path stays
    (void)loop_as_circle(loop, kCloseTol, &circle);
    if (!circle || circle->radius < kCloseTol)
        return false;
    apt_t round;
    apt_init(&round);
    round.type = APT_ROUND;
    round.size[0] = 2.0 * circle->radius;
    pt_t centre = circle->centre;
    const elem_t at{ELEM_POINT, &centre};
    sflash_t* flash = sflash_new(&round, &at);
    if (!flash)
        return false;
    sloop_free(loop);
    item->type = SITEM_FLASH;
    item->data = flash;
    return true;
}

void item_box(const shape_item_t& item, box_t* out) {
    *out = box_t{};
    if (!item.data)
        return;
    if (item.type == SITEM_PATH) {
        (void)loop_box(static_cast<const loop_t*>(item.data), out); // the data is checked above
        return;
    }
    // The element's box widened by the aperture's half sizes about the flash point.
    const auto* flash = static_cast<const sflash_t*>(item.data);
    // the flash and the box are never null
    (void)elem_box_apt(flash->elem.flags, flash->elem.data, &flash->apt, out);
}

} // namespace

int32_t shapes_add(shapes_t* list, const char* name, shape_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    const int32_t st = shapes_new(list, out);
    if (st == ST_OK)
        (*out)->name = str_dup(name);
    return st;
}

int32_t shapes_new(shapes_t* list, shape_t** out) {
    if (!list || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto* shape = mem_new_zeroed<shape_t>();
    if (!shape)
        return kern_err_raise(ST_NO_MEMORY);
    (void)shape_init(shape); // shape is not null
    dlist_append(list, shape);
    *out = shape;
    return ST_OK;
}

int32_t shapes_find(const shapes_t* list, const char* name, shape_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (shape_t* s = list ? list->head : nullptr; s; s = s->next) {
        if (str_cmp(s->name, name) == 0) {
            *out = s;
            break;
        }
    }
    return ST_OK;
}

int32_t shape_init(shape_t* shape) {
    if (!shape)
        return kern_err_raise(ST_BAD_ARG);
    shape->name = nullptr;
    shape->id = 0;
    shape->count = 0;
    shape->head = shape->tail = nullptr;
    shape->box = box_t{};
    shape->loops = nullptr;
    return ST_OK;
}

void shape_item_free(shape_item_t* item) {
    if (!item)
        return;
    if (item->type == SITEM_FLASH)
        sflash_free(static_cast<sflash_t*>(item->data));
    else if (item->type == SITEM_PATH)
        sloop_free(static_cast<loop_t*>(item->data));
    mem_release(item);
}

int32_t shape_clear(shape_t* shape) {
    if (!shape)
        return kern_err_raise(ST_BAD_ARG);
    mem_release(shape->name);
    shape->name = nullptr;
    shape_item_t* item = shape->head;
    while (item) {
        shape_item_t* next = item->next;
        shape_item_free(item);
        item = next;
    }
    shape->head = shape->tail = nullptr;
    shape->count = 0;
    loops_free(shape->loops);
    shape->loops = nullptr;
    return ST_OK;
}

void shape_free(shape_t* shape) {
    if (!shape)
        return;
    (void)shape_clear(shape); // shape is not null
    mem_release(shape);
}

int32_t shape_insert_flash(shape_t* shape, shape_item_t* before, int32_t polarity, const apt_t* apt,
                           const elem_t* e, shape_item_t** last) {
    if (!shape || !e)
        return kern_err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) == ELEM_PATH) {
        elem_t path = *e;
        int32_t st = ST_OK;
        for (elem_t* part = elem_first_part(&path); part && st == ST_OK;
             part = elem_next_part(&path))
            st = shape_insert_flash(shape, before, polarity, apt, part, last);
        return st;
    }
    // A record that cannot be had leaves a flash without data (recorded as out of memory).
    return new_item(shape, before, polarity, SITEM_FLASH, sflash_new(apt, e), last);
}

int32_t shape_add_flash(shape_t* shape, int32_t polarity, const apt_t* apt, const elem_t* e) {
    return shape_insert_flash(shape, nullptr, polarity, apt, e, nullptr);
}

int32_t shape_add_round_flash(shape_t* shape, int32_t polarity, const pt_t* at, double radius) {
    if (!at)
        return kern_err_raise(ST_BAD_ARG);
    if (polarity == SHAPE_CIRCLE_FLASH) {
        circle_t circle{3, *at, radius};
        const elem_t e{ELEM_CIRCLE, &circle};
        return shape_add_flash(shape, polarity, nullptr, &e);
    }
    apt_t round{};
    round.type = APT_ROUND;
    round.size[0] = 2 * radius;
    pt_t p = *at;
    const elem_t e{ELEM_POINT, &p};
    return shape_add_flash(shape, polarity, &round, &e);
}

int32_t shape_begin_path(shape_t* shape, int32_t polarity) {
    if (!shape)
        return kern_err_raise(ST_BAD_ARG);
    loop_t* loop = sloop_new(nullptr);
    if (!loop)
        return ST_NO_MEMORY;
    const int32_t st = new_item(shape, nullptr, polarity, SITEM_PATH, loop, nullptr);
    if (st != ST_OK)
        sloop_free(loop);
    return st;
}

int32_t shape_add_path(shape_t* shape, int32_t polarity, const loop_t* loop) {
    if (!shape)
        return kern_err_raise(ST_BAD_ARG);
    loop_t* copy = sloop_new(loop);
    if (!copy)
        return ST_NO_MEMORY;
    const int32_t st = new_item(shape, nullptr, polarity, SITEM_PATH, copy, nullptr);
    if (st != ST_OK) {
        sloop_free(copy);
        return st;
    }
    return shape_close_path(shape);
}

int32_t shape_path_add(shape_t* shape, const elem_t* e) {
    if (!shape || !e)
        return kern_err_raise(ST_BAD_ARG);
    loop_t* loop = last_path(shape);
    if (!loop)
        return kern_err_raise(ST_RANGE);
    if (elem_kind(e->flags) != ELEM_PATH)
        return loop_add_seg(loop, e, nullptr);
    elem_t path = *e;
    int32_t st = ST_OK;
    for (elem_t* part = elem_first_part(&path); part && st == ST_OK; part = elem_next_part(&path))
        st = loop_add_seg(loop, part, nullptr);
    return st;
}

int32_t shape_close_path(shape_t* shape) {
    if (!shape)
        return kern_err_raise(ST_BAD_ARG);
    shape_item_t* item = shape->tail;
    loop_t* loop = last_path(shape);
    if (!loop)
        return kern_err_raise(ST_RANGE);
    if (!loop->head)
        return ST_OK;
    const elem_t* first = loop->head->elem;
    const elem_t* last = loop->tail->elem;
    if (!first || !last)
        return kern_err_raise(ST_RANGE);
    pt_t start, end;
    (void)elem_start(first->flags, first->data, &start); // an unknown kind gives (0, 0)
    (void)elem_end(last->flags, last->data, &end);       // an unknown kind gives (0, 0)
    int32_t st = ST_OK;
    if (ends_apart(start, end)) {
        line_t closing{end, start};
        const elem_t e{ELEM_LINE, &closing};
        st = loop_add_seg(loop, &e, nullptr);
    }
    if (st == ST_OK && loop->count <= kCircleMaxSegs && path_to_round_flash(item))
        return ST_OK;
    sloop_orient(loop, item->polarity);
    return st;
}

int32_t shape_box(shape_t* shape, box_t* out) {
    if (out)
        *out = box_t{};
    if (!shape || !out)
        return kern_err_raise(ST_BAD_ARG);
    if (std::fabs(shape->box.xmax - shape->box.xmin) < 1e-6)
        shape_update_box(shape);
    *out = shape->box;
    return ST_OK;
}

void shape_update_box(shape_t* shape) {
    if (!shape)
        return;
    box_acc_t acc;
    box_acc_start(&acc);
    for (const shape_item_t* item = shape->head; item; item = item->next) {
        box_t b;
        item_box(*item, &b);
        box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
    }
    box_acc_end(&acc, &shape->box);
}

int32_t shape_has_clear(const shape_t* shape) {
    for (const shape_item_t* item = shape ? shape->head : nullptr; item; item = item->next) {
        if (item->polarity == SHAPE_CLEAR)
            return 1;
    }
    return 0;
}
