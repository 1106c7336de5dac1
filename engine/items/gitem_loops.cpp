#include "engine/items/gitem_loops.h"

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elist.h"
#include "engine/element/ipath.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/loop.h"
#include "engine/element/seg_pool.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/items/ipath_encode.h"
#include "engine/items/prim_walk.h"

#include <cmath>

namespace {

// Millionths in an int32 reach 2147 units; items keep a margin below that.
constexpr double kIntRange = 2000.000001;

bool in_int_range(double x, double y) {
    return std::fabs(x) <= kIntRange && std::fabs(y) <= kIntRange;
}

// Both corners of the element's box, and an arc's centre, lie in the integer range.
bool fits_int_range(const elem_t& e) {
    box_t box;
    if (elem_box(e.flags, e.data, &box) != ST_OK)
        return false;
    if (!in_int_range(box.xmin, box.ymin) || !in_int_range(box.xmax, box.ymax))
        return false;
    if (elem_kind(e.flags) == ELEM_ARC) {
        const pt_t c = static_cast<const arc_t*>(e.data)->centre;
        return in_int_range(c.x, c.y);
    }
    return true;
}

template <typename Encode> int32_t from_encoded(gitem_t* item, Encode encode) {
    gitem_init(item);
    ipath_t* path = ipath_new();
    if (!path)
        return ST_NO_MEMORY; // the allocator has recorded it; no empty item is stored
    if (const int32_t status = encode(path)) {
        ipath_free(path);
        return status;
    }
    gitem_put_ipath(item, path);
    return ST_OK;
}

// A coordinate as the compact path keeps it and its walk gives it back.
double on_grid(double v) {
    return ipt_round(v * 1e6) / 1e6;
}

// Replaces the segment's element with the primitives of a one-element item made of it; the
// new segments come from the loop's pool (null: the heap) and the old one goes back there.
int32_t replace_by_primitives(loop_t* loop, seg_t* seg, seg_pool_t* pool) {
    gitem_t item;
    if (const int32_t status = gitem_from_single(&item, seg->elem))
        return status;
    int32_t status = ST_OK;
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(&item, &it); e && status == ST_OK; e = gitem_next_prim(&it))
        status = seg_pool_insert(pool, loop, seg, e, seg->user);
    gitem_clear(&item);
    if (status == ST_OK)
        seg_pool_remove(pool, loop, seg);
    return status;
}

} // namespace

void gitem_from_elem(gitem_t* item, const elem_t* e) {
    if (!item || !e)
        return;
    gitem_init(item);
    elem_t* view = nullptr;
    if (e->data && fits_int_range(*e))
        elem_int_view(e, &view);
    return view ? gitem_put_ielem(item, view) : gitem_put_elem(item, e);
}

int32_t gitem_from_loop(gitem_t* item, const loop_t* loop) {
    bool boxed = false;
    box_t box{};
    return gitem_from_loop_boxed(item, loop, false, &box, &boxed);
}

int32_t gitem_from_loop_boxed(gitem_t* item, const loop_t* loop, bool backwards, box_t* box,
                              bool* boxed) {
    *boxed = false;
    if (!item || !loop)
        return ST_OK;
    return from_encoded(item, [&](ipath_t* path) {
        return ipath_from_loop_boxed(loop, backwards, path, box, boxed);
    });
}

int32_t gitem_from_packed_boxed(gitem_t* item, const lpack_t* pack, const lpack_loop_t* rec,
                                bool backwards, box_t* box, bool* boxed) {
    *boxed = false;
    if (!item || !pack || !rec)
        return ST_OK;
    return from_encoded(item, [&](ipath_t* path) {
        return ipath_from_packed_boxed(pack, rec, backwards, path, box, boxed);
    });
}

int32_t gitem_from_stretches(gitem_t* item, ipath_stretches_t* stretches, box_t* box, bool* boxed) {
    *boxed = false;
    if (!item || !stretches)
        return ST_OK;
    return from_encoded(item, [&](ipath_t* path) { return stretches->join(path, box, boxed); });
}

int32_t gitem_from_loops(gitem_t* item, const loops_t* loops) {
    if (!item || !loops)
        return ST_OK;
    return from_encoded(item, [&](ipath_t* path) { return ipath_from_loops(loops, path); });
}

int32_t gitem_from_elem_any(gitem_t* item, const elem_t* e) {
    if (!item || !e)
        return ST_OK;
    gitem_init(item);
    if (elem_kind(e->flags) != ELEM_PATH && e->data) {
        if (elem_out_of_range(e)) {
            elem_t copy{};
            const int32_t st = elem_copy(e->flags, e->data, &copy);
            gitem_put_elem(item, &copy);
            return st;
        }
        elem_t* view = nullptr;
        elem_int_view(e, &view);
        if (view) {
            elem_t copy{};
            const int32_t st = elem_make(view->flags, view->data, &copy);
            gitem_put_ielem(item, &copy);
            return st;
        }
    }
    return gitem_from_single(item, e);
}

int32_t gitem_from_single(gitem_t* item, const elem_t* e) {
    if (!item || !e)
        return ST_OK;
    loop_t loop;
    (void)loop_init(&loop); // a local loop is never null
    if (const int32_t status = loop_add_seg_ref(&loop, const_cast<elem_t*>(e), nullptr))
        return status;
    const int32_t st = gitem_from_loop(item, &loop);
    (void)loop_clear_shared(&loop); // a local loop; the segment only borrowed the element
    return st;
}

int32_t loop_to_item_grid(loop_t* loop, seg_pool_t* pool) {
    if (!loop)
        return ST_OK;
    // A chain's lines mostly start where the one before ended: that point is snapped once.
    pt_t last_in{};
    pt_t last_out{};
    bool any = false;
    auto snap = [&](pt_t p) {
        if (!(any && p.x == last_in.x && p.y == last_in.y)) {
            last_in = p;
            last_out = {on_grid(p.x), on_grid(p.y)};
            any = true;
        }
        return last_out;
    };
    for (seg_t* s = loop->head; s;) {
        seg_t* next = s->next;
        if (s->elem && elem_kind(s->elem->flags) == ELEM_LINE) {
            auto* line = static_cast<line_t*>(s->elem->data);
            line->start = snap(line->start);
            line->end = snap(line->end);
        } else if (s->elem) {
            if (const int32_t status = replace_by_primitives(loop, s, pool))
                return status;
        }
        s = next;
    }
    return ST_OK;
}

int32_t loop_from_gitem(gitem_t* item, loop_t* loop) {
    if (!loop)
        return ST_OK;
    (void)loop_init(loop); // loop is checked above
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it))
        if (const int32_t status = loop_add_seg(loop, e, item))
            return status;
    return ST_OK;
}
