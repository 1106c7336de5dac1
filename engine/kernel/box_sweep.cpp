#include "engine/kernel/box_sweep.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_distance.h"
#include "engine/element/fixed_records.h"
#include "engine/kernel/aperture_box.h"
#include "engine/kernel/box_sweep_order.h"
#include "engine/kernel/sweep_cross_index.h"

#include <cmath>
#include <new>
#include <optional>

namespace {

constexpr int32_t ACTIVE_FIRST = 512;
constexpr int32_t ACTIVE_STEP = 256;
// Above this many active items the sweep files them in a cross index (see sweep_cross_index.h);
// below, walking the compact list is faster than any index.
constexpr int32_t ACTIVE_INDEX_FROM = 1024;

void sweep_defaults(sweep_t* f) {
    f->mode = SWEEP_COPY;
    f->tolerance = 1e-6;
    f->axis = 0;
    f->progress = 0;
    f->user = nullptr;
    f->poll = nullptr;
    f->filter = nullptr;
    f->action = nullptr;
    f->split_by_sign = 0;
}

// Releases the element of every item from `it` on (the items themselves go with the pool).
void free_elements_from(const sweep_t* f, sweep_item_t* it) {
    if (f->mode != SWEEP_COPY)
        return;
    for (; it; it = it->next)
        if (it->elem.data)
            elem_free_data(it->elem.flags, it->elem.data);
}

void link_item(sweep_t* f, sweep_item_t* item) {
    item->prev = f->tail;
    item->next = nullptr;
    if (f->tail)
        f->tail->next = item;
    else
        f->head = item;
    f->tail = item;
    ++f->count;
}

// One item with the element as it stands (a part of a path included) and the given box.
int32_t add_one(sweep_t* f, int32_t id, const elem_t* elem, const box_t& box, void* user) {
    sweep_item_t* item = sweep_pool_take(&f->pool);
    if (!item)
        return err_raise(ST_NO_MEMORY);
    item->id = id;
    item->user = user;
    item->box = box;
    if (f->mode == SWEEP_REF) {
        item->elem = *elem;
    } else {
        int32_t st = elem_copy(elem->flags, elem->data, &item->elem);
        if (st != 0) {
            sweep_pool_untake(&f->pool);
            return err_raise(st);
        }
    }
    link_item(f, item);
    return 0;
}

box_t grow_box(box_t b, double d) {
    return {b.xmin - d, b.ymin - d, b.xmax + d, b.ymax + d};
}

// Adds the element (a path part by part) with its own box grown by `grow` on every side.
int32_t add_grown(sweep_t* f, int32_t id, const elem_t* elem, double grow, void* user) {
    if (elem_kind(elem->flags) == ELEM_PATH) {
        if (f->mode == SWEEP_REF)
            return err_raise(ST_RANGE);
        elem_t whole = *elem;
        for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole)) {
            box_t b{};
            (void)elem_box(part->flags, part->data, &b); // an unknown kind gives an empty box
            int32_t st = add_one(f, id, part, grow_box(b, grow), user);
            if (st != 0)
                return st;
        }
        return 0;
    }
    box_t b{};
    (void)elem_box(elem->flags, elem->data, &b); // an unknown kind gives an empty box
    return add_one(f, id, elem, grow_box(b, grow), user);
}

// The pair step: the filter (or the distance test without one), then the action.
int32_t pair_step(const sweep_t* f, sweep_item_t* item, sweep_item_t* other) {
    if (f->filter) {
        int32_t r = f->filter(f->user, item, other);
        if (r == -3)
            return -3;
        if (r != 0)
            return 0;
    } else if (!sweep_elements_meet(item, other)) {
        return 0;
    }
    if (f->action && f->action(f->user, item, other) == -3)
        return -3;
    return 0;
}

// Along the sweep axis: lo/hi of the box on that axis and across it.
struct axis_view_t {
    double lo, hi, cross_lo, cross_hi;
};

axis_view_t view_of(const box_t& b, uint32_t axis) {
    if (axis == 0)
        return {b.xmin, b.xmax, b.ymin, b.ymax};
    return {b.ymin, b.ymax, b.xmin, b.xmax};
}

// Half the gap below which two boxes meet: each box is grown by it on every side.
double half_gap(const sweep_t* f) {
    return (f->tolerance + 1e-6) * 0.5;
}

// One item of the active list with its box along and across the sweep axis, grown by the half
// gap, kept beside it, so the walk over the list reads one compact array instead of following
// every item's pointer.
struct active_entry_t {
    double hi; // end along the axis
    double cross_lo;
    double cross_hi;
    sweep_item_t* item;
};

struct active_t {
    active_entry_t* slot = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    // The lowest end along the axis of the entries (ends that are not numbers left out): until
    // the sweep passes it, no entry leaves, and the walk need not test for leaving.
    double lowest_hi = INFINITY;
};

int32_t active_push(active_t* a, sweep_item_t* item, uint32_t axis, double h) {
    if (a->count == a->capacity) {
        int32_t cap = a->capacity == 0 ? ACTIVE_FIRST : a->capacity + a->capacity / 2 + ACTIVE_STEP;
        auto* grown = static_cast<active_entry_t*>(
            mem_realloc(a->slot, static_cast<int32_t>(sizeof(active_entry_t)) * cap));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        a->slot = grown;
        a->capacity = cap;
    }
    const axis_view_t v = view_of(item->box, axis);
    const active_entry_t e{v.hi + h, v.cross_lo - h, v.cross_hi + h, item};
    a->slot[a->count++] = e;
    if (e.hi < a->lowest_hi)
        a->lowest_hi = e.hi;
    return 0;
}

// Items whose end lies below `edge` can meet no later item: their slots are squeezed out,
// keeping the order.
void active_drop_passed(active_t* a, double edge) {
    int32_t kept = 0;
    double lowest = INFINITY;
    for (int32_t i = 0; i < a->count; ++i) {
        const active_entry_t& o = a->slot[i];
        if (o.hi < edge)
            continue;
        if (o.hi < lowest)
            lowest = o.hi;
        a->slot[kept++] = o;
    }
    a->count = kept;
    a->lowest_hi = lowest;
}

// The active items of one side of the sweep (every item is on side 0 unless the sweep splits
// by sign): a compact list, or a cross index once many are active at the same time.
struct active_side_t {
    active_t list;
    std::optional<sweep_cross_index_t> index;
};

// The new item's box grown by the half gap: its start along the axis and its cross range.
struct reach_t {
    double lo, cross_lo, cross_hi;
};

reach_t reach_of(const sweep_t* f, const sweep_item_t* item) {
    const double h = half_gap(f);
    const axis_view_t n = view_of(item->box, f->axis);
    return {n.lo - h, n.cross_lo - h, n.cross_hi + h};
}

// The items the sweep has passed leave the side: they can meet no later item.
void side_drop_passed(active_side_t* side, double lo) {
    if (side->index)
        side->index->expire(lo);
    else if (!(side->list.lowest_hi >= lo))
        active_drop_passed(&side->list, lo);
}

// The new item against the active items of a side whose cross range its own meets, in the
// order of the list.
int32_t side_meet(const sweep_t* f, active_side_t* side, sweep_item_t* item, const reach_t& r) {
    if (side->index)
        return side->index->for_each_meeting(r.cross_lo, r.cross_hi, [&](sweep_item_t* other) {
            return pair_step(f, item, other) == -3 ? -3 : 0;
        });
    const active_entry_t* slot = side->list.slot;
    for (int32_t i = 0; i < side->list.count; ++i) {
        const active_entry_t& o = slot[i];
        if (o.cross_lo > r.cross_hi || o.cross_hi < r.cross_lo)
            continue;
        if (pair_step(f, item, o.item) == -3)
            return -3;
    }
    return 0;
}

// Moves a long active list into a cross index, in its order.
void index_active(const sweep_t* f, active_side_t* side) {
    side->index.emplace(f->sorted, f->count, f->axis, half_gap(f));
    for (int32_t k = 0; k < side->list.count; ++k)
        side->index->add(side->list.slot[k].item);
}

// The new item joins the active items of its side.
int32_t side_add(const sweep_t* f, active_side_t* side, sweep_item_t* item) {
    if (side->index) {
        side->index->add(item);
        return 0;
    }
    const int32_t result = active_push(&side->list, item, f->axis, half_gap(f));
    if (result == 0 && side->list.count > ACTIVE_INDEX_FROM)
        index_active(f, side);
    return result;
}

// One step of the sweep: the passed items leave, the item meets the active items it may pair
// with (of the other side when the sweep splits by sign), then joins its own side. Both sides
// lose their passed items at every step, as one list would.
int32_t sweep_step(const sweep_t* f, active_side_t sides[2], sweep_item_t* item) {
    const reach_t r = reach_of(f, item);
    const int32_t own = f->split_by_sign && item->id < 0 ? 1 : 0;
    const int32_t met = f->split_by_sign ? 1 - own : own;
    side_drop_passed(&sides[0], r.lo);
    if (f->split_by_sign)
        side_drop_passed(&sides[1], r.lo);
    int32_t result = side_meet(f, &sides[met], item, r);
    if (result == 0)
        result = side_add(f, &sides[own], item);
    return result;
}

} // namespace

bool sweep_elements_meet(const sweep_item_t* item, const sweep_item_t* other) {
    double d = 0.0;
    return qvsct_distance(item->elem.flags, item->elem.data, other->elem.flags, other->elem.data,
                          &d) == 0 &&
           d <= 1e-6;
}

int32_t sweep_init(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    *f = sweep_t{};
    sweep_defaults(f);
    return 0;
}

int32_t sweep_new(sweep_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<sweep_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    return sweep_init(*out);
}

int32_t sweep_clear(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    free_elements_from(f, f->head);
    sweep_pool_truncate(&f->pool, 0);
    mem_release(f->sorted);
    f->sorted = nullptr;
    f->sorted_count = 0;
    f->head = f->tail = nullptr;
    f->count = 0;
    return 0;
}

int32_t sweep_free(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    (void)sweep_clear(f); // f is not null
    mem_release(f);
    return 0;
}

int32_t sweep_truncate(sweep_t* f, uint32_t n) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    if (n == 0) {
        (void)sweep_clear(f); // f is not null
        return sweep_init(f);
    }
    if (n >= f->count)
        return 0;
    sweep_item_t* last = f->head;
    for (uint32_t i = 1; i < n; ++i)
        last = last->next;
    free_elements_from(f, last->next);
    sweep_pool_truncate(&f->pool, n);
    last->next = nullptr;
    f->tail = last;
    f->count = n;
    mem_release(f->sorted);
    f->sorted = nullptr;
    f->sorted_count = 0;
    return 0;
}

uint32_t sweep_count(const sweep_t* f) {
    return f ? f->count : 0;
}

int32_t sweep_set_ref_mode(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    f->mode = SWEEP_REF;
    return 0;
}

int32_t sweep_set_copy_mode(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    f->mode = SWEEP_COPY;
    return 0;
}

int32_t sweep_begin_progress(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    return sig_begin_steps(100, f->count);
}

int32_t sweep_add(sweep_t* f, int32_t id, const elem_t* elem, const box_t* box, void* user) {
    if (!f || !elem)
        return err_raise(ST_BAD_ARG);
    if (!box || elem_kind(elem->flags) == ELEM_PATH)
        return add_grown(f, id, elem, 0.0, user);
    return add_one(f, id, elem, *box, user);
}

int32_t sweep_add_grown(sweep_t* f, int32_t id, const elem_t* elem, double width, void* user) {
    if (!f || !elem)
        return err_raise(ST_BAD_ARG);
    return add_grown(f, id, elem, width * 0.5, user);
}

int32_t sweep_add_apt(sweep_t* f, int32_t id, const elem_t* elem, const apt_t* apt, void* user) {
    if (!f || !elem)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(elem->flags) != ELEM_PATH) {
        box_t b{};
        if (const int32_t status = elem_box_apt(elem->flags, elem->data, apt, &b))
            return status;
        return add_one(f, id, elem, b, user);
    }
    if (f->mode == SWEEP_REF)
        return err_raise(ST_RANGE);
    elem_t whole = *elem;
    for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole)) {
        box_t b{};
        if (const int32_t status = elem_box_apt(part->flags, part->data, apt, &b))
            return status;
        int32_t st = add_one(f, id, part, b, user);
        if (st != 0)
            return st;
    }
    return 0;
}

int32_t sweep_add_fixed(sweep_t* f, int32_t id, const elem_t* elem, const box_t* box, void* user) {
    if (!f || !elem)
        return err_raise(ST_BAD_ARG);
    if (f->mode == SWEEP_REF)
        return err_raise(ST_RANGE); // the converted element is a temporary
    elem_t real{};
    int32_t st = elem_from_fixed(elem_kind(elem->flags), elem->data, &real);
    if (st != 0)
        return st;
    if (!box)
        return sweep_add(f, id, &real, nullptr, user);
    box_t b{box->xmin / FIXED_PER_MM, box->ymin / FIXED_PER_MM, box->xmax / FIXED_PER_MM,
            box->ymax / FIXED_PER_MM};
    return sweep_add(f, id, &real, &b, user);
}

int32_t sweep_add_fixed_grown(sweep_t* f, int32_t id, const elem_t* elem, int32_t width,
                              void* user) {
    if (!f || !elem)
        return err_raise(ST_BAD_ARG);
    if (f->mode == SWEEP_REF)
        return err_raise(ST_RANGE);
    elem_t real{};
    int32_t st = elem_from_fixed(elem_kind(elem->flags), elem->data, &real);
    if (st != 0)
        return st;
    return add_grown(f, id, &real, (width / 2) / FIXED_PER_MM, user);
}

int32_t sweep_add_point_grown(sweep_t* f, int32_t id, double x, double y, double width,
                              void* user) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    if (f->mode == SWEEP_REF)
        return err_raise(ST_RANGE);
    pt_t p{x, y};
    elem_t e{ELEM_POINT, &p};
    double h = width * 0.5;
    box_t b{x - h, y - h, x + h, y + h};
    return add_one(f, id, &e, b, user);
}

int32_t sweep_add_point(sweep_t* f, int32_t id, double x, double y, void* user) {
    return sweep_add_point_grown(f, id, x, y, 0.0, user);
}

int32_t sweep_add_point_fixed(sweep_t* f, int32_t id, int32_t x, int32_t y, void* user) {
    return sweep_add_point_grown(f, id, x / FIXED_PER_MM, y / FIXED_PER_MM, 0.0, user);
}

int32_t sweep_add_point_fixed_grown(sweep_t* f, int32_t id, int32_t x, int32_t y, int32_t width,
                                    void* user) {
    return sweep_add_point_grown(f, id, x / FIXED_PER_MM, y / FIXED_PER_MM, width / FIXED_PER_MM,
                                 user);
}

int32_t sweep_add_line_data(sweep_t* f, int32_t id, const line_t* line, void* user) {
    if (!f || !line)
        return err_raise(ST_BAD_ARG);
    line_t copy = *line;
    elem_t e{ELEM_LINE, &copy};
    return sweep_add(f, id, &e, nullptr, user);
}

int32_t sweep_run(sweep_t* f) {
    if (!f)
        return err_raise(ST_BAD_ARG);
    if (f->count < 2)
        return 0;
    int32_t st = sweep_order_items(f);
    if (st != 0)
        return st;
    if (f->progress > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(f->progress), f->count); // progress only
    active_side_t sides[2];
    int32_t result = 0;
    try {
        for (uint32_t i = 0; i < f->count && result == 0; ++i) {
            if (f->progress > 0 && sig_step() != 0) {
                result = -3;
                break;
            }
            if (f->poll) {
                result = f->poll(f);
                if (result != 0)
                    break;
            }
            result = sweep_step(f, sides, f->sorted[i]);
        }
    } catch (const std::bad_alloc&) {
        result = err_raise(ST_NO_MEMORY);
    }
    mem_release(sides[0].list.slot);
    mem_release(sides[1].list.slot);
    return result;
}
