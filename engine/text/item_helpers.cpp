#include "engine/text/item_helpers.h"

#include "engine/base/status.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/orientation.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/gitem_view.h"

namespace {

bool same_point(pt_t a, pt_t b) {
    return a.x == b.x && a.y == b.y;
}

// Ends of the first and the last primitive in millionths; false when the path draws nothing.
bool micro_ends(const ipath_t* path, ipt_t* start, ipt_t* end) {
    cpath_cursor_t* cursor = cpath_cursor_tmp();
    elem_t* e = cpath_first_micro(path, cursor);
    if (!e)
        return false;
    (void)ielem_start(e->flags, e->data, start); // unknown kinds leave (0, 0)
    for (elem_t* last = e; last; last = cpath_next_micro(cursor))
        e = last;
    (void)ielem_end(e->flags, e->data, end); // unknown kinds leave (0, 0)
    return true;
}

} // namespace

int32_t cpath_orientation(const ipath_t* path) {
    cpath_cursor_t* cursor = cpath_cursor_tmp();
    elem_t* e = cpath_first(path, cursor);
    if (!e)
        return 0;
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    pt_t first{}, prev_end{};
    (void)elem_start(e->flags, e->data, &first); // an unknown kind gives (0, 0)
    prev_end = first;
    bool joined = true;
    for (; e && joined; e = cpath_next(cursor)) {
        pt_t start{}, end{};
        (void)elem_ends(e->flags, e->data, &start, &end); // an unknown kind gives (0, 0)
        joined = same_point(start, prev_end);
        (void)orient_add(&acc, e->flags, e->data); // the accumulator is a local
        prev_end = end;
    }
    int32_t result = 0;
    if (joined && same_point(prev_end, first))
        (void)orient_result(&acc, &result); // the accumulator is a local, and so is result
    orient_term(&acc);
    return result;
}

int32_t elem18_start_micro(const ipath_t* path, const ipt_t** out) {
    static ipt_t start;
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!path)
        return err_raise(ST_BAD_ARG);
    ipt_t end{};
    if (micro_ends(path, &start, &end))
        *out = &start;
    return ST_OK;
}

int32_t elem18_end_micro(const ipath_t* path, const ipt_t** out) {
    static ipt_t end;
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!path)
        return err_raise(ST_BAD_ARG);
    ipt_t start{};
    if (micro_ends(path, &start, &end))
        *out = &end;
    return ST_OK;
}

int32_t gitem_region_area(gitem_t* item, double tol, double* out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = 0;
    if (!item || !(item->code & GITEM_REGION))
        return ST_OK;
    const elem_t* e = gitem_elem(item);
    return e && e->data ? elem_area(e, tol, out) : ST_OK;
}

bool gitem_region_area_in(gitem_t* item, double tol, region_walk_t* room, double* out) {
    *out = 0;
    if (!item || !(item->code & GITEM_REGION) || !item->data)
        return true;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    // Only the compact path's real view is decoded into scratch records: other forms are left
    // to gitem_region_area.
    if (!row || gitem_kind(item->code) != GI_IPATH || gitem_holds_real(*row, item->code))
        return false;
    epath_t path{};
    if (ipath_to_epath_in(static_cast<const ipath_t*>(item->data), &room->nodes, &path))
        epath_area_in(&path, tol, &room->part, out);
    return true;
}

void rec_clear_6i1b(rec_6i1b_t* rec) {
    if (rec)
        *rec = rec_6i1b_t{};
}
