#include "engine/items/gitem_edit.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/ielem_ends.h"
#include "engine/element/ipath.h"
#include "engine/element/ipath_decode.h"
#include "engine/element/ipt_geom.h"
#include "engine/element/ivpath.h"
#include "engine/element/kern_err.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/gitem_view.h"
#include "engine/items/ipath_encode.h"
#include "engine/items/kitem.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/aperture_box.h"

#include <cstring>

namespace {

int32_t to_units(double v) {
    return ipt_round(v * 1e6);
}

// A compact path is one record for both forms, so it is copied as itself in either.
int32_t copy_ipath(const ipath_t* src, bool reversed, gitem_t* target) {
    ipath_t* copy = ipath_new();
    if (!copy)
        return ST_NO_MEMORY;
    const int32_t st =
        reversed ? ipath_reverse(src, copy) : ipath_copy(src->count, src->steps, copy);
    gitem_put_ipath(target, copy);
    return st;
}

int32_t copy_data(gitem_t src, bool reversed, gitem_t* target) {
    // Kernel records are copied without reversal; one without data gives a fresh record.
    if (gitem_storage(&src.code) == GITEM_KERNEL)
        return kitem_copy(src, target);
    if (!src.data)
        return ST_OK;
    if (gitem_kind(src.code) == GI_IPATH)
        return copy_ipath(static_cast<const ipath_t*>(src.data), reversed, target);
    switch (gitem_storage(&src.code)) {
    case GITEM_INT: {
        const elem_t* view = gitem_ielem(&src);
        elem_t copy{};
        const int32_t st = view ? elem_make(view->flags, view->data, &copy) : ST_OK;
        if (reversed && copy.data)
            (void)ielem_reverse(copy.flags, copy.data); // the copy's record is checked above
        gitem_put_ielem(target, &copy);
        return st;
    }
    case GITEM_ELEM: {
        const elem_t* view = gitem_elem(&src);
        elem_t copy{};
        const int32_t st = view ? elem_copy(view->flags, view->data, &copy) : ST_OK;
        if (reversed && copy.data)
            (void)elem_reverse(copy.flags, copy.data); // the copy's record is checked above
        gitem_put_elem(target, &copy);
        return st;
    }
    default:
        return ST_OK;
    }
}

int32_t copy_item(gitem_t src, bool reversed, gitem_t* target) {
    if (!target)
        return ST_OK;
    const int32_t st = copy_data(src, reversed, target);
    target->code = (src.code & ~(GITEM_KIND_MASK | GITEM_NAMED)) | (target->code & GITEM_KIND_MASK);
    std::memcpy(target->coarse_box, src.coarse_box, sizeof target->coarse_box);
    target->name = nullptr;
    if (src.code & GITEM_NAMED)
        gitem_set_name(target, src.name);
    return st;
}

} // namespace

int32_t gitem_move(gitem_t* item, double dx, double dy) {
    if (!item || !item->data)
        return ST_OK;
    const int32_t ix = to_units(dx);
    const int32_t iy = to_units(dy);
    if (gitem_kind(item->code) == GI_IPATH) {
        ipath_move(static_cast<ipath_t*>(item->data), ix, iy);
        return ST_OK;
    }
    if (gitem_storage(&item->code) == GITEM_ELEM) {
        if (elem_t* view = gitem_elem(item))
            elem_move(view, dx, dy);
        return ST_OK;
    }
    // The views of labelled points and dimensions are temporary copies: moving those would
    // leave the item where it was, so their records move themselves.
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    if (row && row->move)
        return kitem_move(item, dx, dy);
    if (elem_t* view = gitem_ielem(item))
        (void)ielem_move(view, ix, iy); // a view of an unknown kind is left as it is
    return ST_OK;
}

namespace {

int32_t set_end_point(gitem_t* item, double x, double y, bool start) {
    if (!item || !item->data || gitem_kind(item->code) == GI_IPATH)
        return ST_OK;
    if (gitem_storage(&item->code) == GITEM_ELEM) {
        if (elem_t* v = gitem_elem(item))
            start ? elem_set_start_mid(v->flags, v->data, x, y)
                  : elem_set_end_mid(v->flags, v->data, x, y);
        return ST_OK;
    }
    elem_t* v = gitem_ielem(item);
    const uint32_t kind = v ? elem_kind(v->flags) : 0;
    if (kind == ELEM_LINE || kind == ELEM_ARC) {
        start ? ielem_set_start_fit(v->flags, v->data, to_units(x), to_units(y))
              : ielem_set_end_fit(v->flags, v->data, to_units(x), to_units(y));
    }
    return ST_OK;
}

} // namespace

void gitem_set_start(gitem_t* item, double x, double y) {
    set_end_point(item, x, y, true);
}

void gitem_set_end(gitem_t* item, double x, double y) {
    set_end_point(item, x, y, false);
}

void gitem_box(gitem_t* item, box_t* out) {
    if (!out)
        return;
    if (item && item->data && gitem_kind(item->code) == GI_IPATH) {
        cpath_box(static_cast<const ipath_t*>(item->data), out);
        return;
    }
    const uint32_t kind = item && item->data ? gitem_kind(item->code) : GI_PATH;
    const bool integers = item && !(item->code & GITEM_REAL);
    if (kind == GI_LINE && integers) {
        // A draw held in integers, nearly every one a load stores: the box of the real ends its
        // view would give, without making the view; the box of one line is the box of its ends,
        // which the accumulator below would give back as it is (integers convert to no NaN).
        const auto* l = static_cast<const iline_t*>(item->data);
        pt_t start{}, end{};
        ipt_to_pt(l->start, &start);
        ipt_to_pt(l->end, &end);
        line_extent(start, end, out);
        return;
    }
    if (kind == GI_POINT && integers) {
        pt_t p{};
        ipt_to_pt(*static_cast<const ipt_t*>(item->data), &p);
        *out = {p.x, p.y, p.x, p.y};
        return;
    }
    box_acc_t acc;
    box_acc_start(&acc);
    auto add = [&acc](const elem_t* e) {
        box_t b;
        (void)elem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
        box_acc_add2(&acc, {b.xmin, b.ymin}, {b.xmax, b.ymax});
    };
    if (kind != GI_PATH && kind != GI_DIM) {
        // One element (a flash, a draw: nearly every item a load stores), whose primitive walk
        // would give just its view: the view is taken without setting the walk up.
        if (const elem_t* e = gitem_elem(item))
            add(e);
    } else {
        gitem_iter_t it;
        for (elem_t* e = gitem_first_prim(item, &it); e; e = gitem_next_prim(&it))
            add(e);
    }
    box_acc_end(&acc, out);
}

void gitem_apt_box(gitem_t* item, const apt_t* apt, box_t* out) {
    if (!item || !out)
        return;
    *out = box_t{};
    const elem_t* view = gitem_elem(item);
    if (view)
        (void)elem_box_apt(view->flags, view->data, apt, out); // the view and out are never null
}

void gitem_ibox(gitem_t* item, ibox_t* out) {
    if (!out)
        return;
    ibox_acc_t acc;
    ibox_acc_start(&acc);
    gitem_iter_t it;
    for (elem_t* e = gitem_first_prim_micro(item, &it); e; e = gitem_next_prim_micro(&it)) {
        ibox_t b{};
        if (e->data)
            (void)ielem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
        ibox_acc_add2(&acc, b.min, b.max);
    }
    ibox_acc_end(&acc, out);
}

int32_t gitem_kernel_box(const gitem_t* item, box_t* out) {
    if (!out)
        return ST_OK;
    *out = box_t{};
    if (!item || !item->data)
        return ST_OK;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    return row && row->box ? row->box(item->data, out) : ST_OK;
}

int32_t gitem_copy(gitem_t src, gitem_t* target) {
    return copy_item(src, false, target);
}

int32_t gitem_copy_reversed(gitem_t src, gitem_t* target) {
    return copy_item(src, true, target);
}

namespace {

int32_t closed_path_orientation(ivpath_t* path) {
    return path && ivpath_is_closed(path) ? ivpath_orientation(path) : 0;
}

} // namespace

namespace item_orientation {

int32_t arc(gitem_t* item) {
    const elem_t* v = gitem_elem(item);
    const auto* a = v ? static_cast<const arc_t*>(v->data) : nullptr;
    if (a && a->start.x == a->end.x && a->start.y == a->end.y)
        return a->dir;
    return 0;
}

int32_t circle(gitem_t* item) {
    const elem_t* v = gitem_elem(item);
    return v && static_cast<const circle_t*>(v->data)->dir_code == 2 ? -1 : 1;
}

int32_t path(gitem_t* item) {
    const elem_t* v = gitem_ielem(item);
    return closed_path_orientation(v ? static_cast<ivpath_t*>(v->data) : nullptr);
}

int32_t ipath(gitem_t* item) {
    ivpath_t* path = nullptr;
    ipath_to_ivpath(static_cast<const ipath_t*>(item->data), &path);
    return closed_path_orientation(path);
}

} // namespace item_orientation

int32_t gitem_orientation(gitem_t* item) {
    if (!item || !item->data)
        return 0;
    const gitem_kind_ops_t* row = gitem_kind_ops(gitem_kind(item->code));
    return row && row->orientation ? row->orientation(item) : 0;
}
