#include "engine/gerber/shape_visit.h"

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/sflash.h"
#include "engine/kernel/loop_outline.h"
#include "engine/kernel/shape.h"

namespace {

constexpr double kNoSize = 1e-6;

struct visit_t {
    const shape_visit_t* cb;
    double dx;
    double dy;
};

void open_group(const visit_t& v, int32_t code, int32_t flag) {
    if (v.cb->begin)
        v.cb->begin(v.cb->user, code);
    if (v.cb->begin_flag)
        v.cb->begin_flag(v.cb->user, code, flag);
}

void close_group(const visit_t& v) {
    if (v.cb->end)
        v.cb->end(v.cb->user);
}

void hand_over_moved(const visit_t& v, const elem_t* e) {
    if (v.cb->element)
        v.cb->element(v.cb->user, e);
}

// A moved copy of the element to the callback; a rectangle as its four sides.
int32_t hand_over(const visit_t& v, const elem_t* e) {
    const uint32_t kind = elem_kind(e->flags);
    if (kind == ELEM_RECT || kind == ELEM_RECT2) {
        rect_t rect = *static_cast<const rect_t*>(e->data);
        rect.centre.x += v.dx;
        rect.centre.y += v.dy;
        int32_t count = 0;
        elem_t* sides = nullptr;
        rect_sides(rect, &count, &sides);
        // The sides live in storage that the next call overwrites: copied out first.
        line_t lines[4];
        for (int32_t k = 0; k < count && k < 4; ++k)
            lines[k] = *static_cast<const line_t*>(sides[k].data);
        for (int32_t k = 0; k < count && k < 4; ++k) {
            const elem_t side{ELEM_LINE, &lines[k]};
            hand_over_moved(v, &side);
        }
        return 0;
    }
    elem_t copy{};
    if (elem_copy(e->flags, e->data, &copy) != 0)
        return err_raise(ST_NO_MEMORY);
    elem_move(&copy, v.dx, v.dy);
    hand_over_moved(v, &copy);
    elem_free_data(copy.flags, copy.data);
    return 0;
}

// The outline that the aperture sweeps along one element (a part of a path) as one group.
int32_t visit_swept(const visit_t& v, const elem_t* e, const apt_t* apt, int32_t code) {
    loop_t outline;
    (void)loop_init(&outline); // a local loop is never null
    int32_t status = loop_add_outline(&outline, e, apt, nullptr);
    open_group(v, code, 1);
    for (const seg_t* s = outline.head; s && status == 0; s = s->next)
        if (s->elem)
            status = hand_over(v, s->elem);
    close_group(v);
    (void)loop_clear(&outline); // a local loop is never null
    return status;
}

int32_t visit_flash(const visit_t& v, const shape_item_t* item) {
    const auto* flash = static_cast<const sflash_t*>(item->data);
    const apt_t& apt = flash->apt;
    if (apt.size[0] < kNoSize) {
        open_group(v, SHAPE_GROUP_OPEN, 1);
        const int32_t status = hand_over(v, &flash->elem);
        close_group(v);
        return status;
    }
    if (elem_kind(flash->elem.flags) != ELEM_PATH)
        return visit_swept(v, &flash->elem, &apt, item->polarity);
    // Each part of a path is a group of its own; the walk over the parts runs on a copy of the
    // element record, since it keeps its place in it.
    elem_t path = flash->elem;
    int32_t status = 0;
    for (elem_t* part = elem_first_part(&path); part && status == 0;
         part = elem_next_part(&path))
        status = visit_swept(v, part, &apt, item->polarity);
    return status;
}

int32_t visit_path(const visit_t& v, const shape_item_t* item) {
    auto* loop = static_cast<loop_t*>(item->data);
    const int32_t orientation = loop_classify(loop);
    open_group(v, loop_is_open(loop) ? SHAPE_GROUP_OPEN : item->polarity, orientation);
    int32_t status = 0;
    for (const seg_t* s = loop->head; s && status == 0; s = s->next)
        if (s->elem)
            status = hand_over(v, s->elem);
    close_group(v);
    return status;
}

} // namespace

void shape_visit_init(shape_visit_t* callbacks) {
    if (callbacks)
        *callbacks = shape_visit_t{};
}

int32_t shape_visit(shape_t* shape, double dx, double dy, const shape_visit_t* callbacks) {
    if (!shape || !callbacks)
        return err_raise(ST_BAD_ARG);
    const visit_t v{callbacks, dx, dy};
    for (const shape_item_t* item = shape->head; item; item = item->next) {
        if (!item->data)
            continue;
        int32_t status = 0;
        if (item->type == SITEM_FLASH)
            status = visit_flash(v, item);
        else if (item->type == SITEM_PATH)
            status = visit_path(v, item);
        if (status)
            return status;
    }
    return 0;
}
