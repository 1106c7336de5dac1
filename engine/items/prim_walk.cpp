#include "engine/items/prim_walk.h"

#include "engine/element/ielem_ends.h"
#include "engine/element/ivpath.h"
#include "engine/element/path.h"
#include "engine/element/prim_pool.h"
#include "engine/items/cpath_walk.h"
#include "engine/items/dim_item_ops.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_view.h"
#include "engine/items/glist.h"

namespace {

void set_mode(gitem_iter_t* it, int32_t mode, void* cursor) {
    if (it)
        *it = {mode, cursor};
}

// Parts of an integer vertex path, converted to the real form and kept in the pool.
elem_t* real_vertex_part(elem_t* part) {
    elem_t* real = nullptr;
    if (part)
        ielem_to_elem(part, &real);
    return prim_keep(real);
}

// Parts of a real path in micro units.
elem_t* micro_real_part(elem_t* part) {
    elem_t* micro = nullptr;
    if (part)
        elem_int_view(part, &micro);
    return prim_keep_micro(micro);
}

// What differs between the real and the micro walk: how each kind of part is handed out.
struct form_t {
    elem_t* (*single)(gitem_t* item);
    elem_t* (*dim_part)(gitem_t* item);
    elem_t* (*vertex_part)(elem_t* part);
    elem_t* (*real_part)(elem_t* part);
    elem_t* (*coded_first)(const ipath_t* path, cpath_cursor_t* cursor);
    elem_t* (*coded_next)(cpath_cursor_t* cursor);
};

// The real path walk hands out temporaries of its own.
elem_t* as_is(elem_t* part) {
    return part;
}

// The vertex path walk hands out one static record per kind: copied into the pool.
elem_t* micro_vertex_part(elem_t* part) {
    return prim_keep_micro(part);
}

// A dimension's cached items: views in their pool, so that consecutive parts stay valid.
elem_t* real_dim_part(gitem_t* item) {
    return prim_keep(gitem_elem(item));
}

elem_t* micro_dim_part(gitem_t* item) {
    return prim_keep_micro(gitem_ielem(item));
}

constexpr form_t kReal{gitem_elem, real_dim_part, real_vertex_part, as_is, cpath_first, cpath_next};

constexpr form_t kMicro{gitem_ielem,     micro_dim_part,    micro_vertex_part,
                        micro_real_part, cpath_first_micro, cpath_next_micro};

// The first node from `node` on whose item has a view, with that view; the iterator's cursor
// follows it.
elem_t* dim_from(gnode_t* node, gitem_iter_t* it, const form_t& form) {
    for (; node; node = node->next) {
        if (elem_t* e = form.dim_part(&node->item)) {
            set_mode(it, PRIM_DIM, node);
            return e;
        }
    }
    set_mode(it, PRIM_SINGLE, nullptr);
    return nullptr;
}

// A dimension is walked over its cached primitives, generated first when the cache is empty.
elem_t* first_dim(gitem_t* item, gitem_iter_t* it, const form_t& form) {
    const dim_item_ops_t* ops = dim_item_ops();
    return dim_from(ops ? ops->prims(static_cast<dim_t*>(item->data)) : nullptr, it, form);
}

elem_t* first(gitem_t* item, gitem_iter_t* it, const form_t& form) {
    set_mode(it, PRIM_SINGLE, nullptr);
    if (!item || !item->data)
        return nullptr;
    const uint32_t kind = gitem_kind(item->code);
    if (kind == GI_IPATH) {
        cpath_cursor_t* c = cpath_cursor_tmp();
        set_mode(it, PRIM_CODED_PATH, c);
        return form.coded_first(static_cast<const ipath_t*>(item->data), c);
    }
    if (kind == GI_DIM)
        return first_dim(item, it, form);
    if (kind != GI_PATH)
        return form.single(item);
    if (item->code & GITEM_REAL) {
        auto* path = static_cast<epath_t*>(item->data);
        set_mode(it, PRIM_REAL_PATH, path);
        return form.real_part(epath_first(path));
    }
    // Integer vertex paths are walked in their own form; only the parts are converted.
    auto* path = static_cast<ivpath_t*>(item->data);
    set_mode(it, PRIM_VERTEX_PATH, path);
    return form.vertex_part(ivpath_first(path));
}

elem_t* next(gitem_iter_t* it, const form_t& form) {
    if (!it)
        return nullptr;
    elem_t* e = nullptr;
    switch (it->mode) {
    case PRIM_VERTEX_PATH:
        e = form.vertex_part(ivpath_next(static_cast<ivpath_t*>(it->cursor)));
        break;
    case PRIM_REAL_PATH:
        e = form.real_part(epath_next(static_cast<epath_t*>(it->cursor)));
        break;
    case PRIM_CODED_PATH:
        e = form.coded_next(static_cast<cpath_cursor_t*>(it->cursor));
        break;
    case PRIM_DIM:
        return dim_from(static_cast<gnode_t*>(it->cursor)->next, it, form);
    default:
        break;
    }
    if (!e)
        set_mode(it, PRIM_SINGLE, nullptr);
    return e;
}

} // namespace

elem_t* gitem_first_prim(gitem_t* item, gitem_iter_t* it) {
    return first(item, it, kReal);
}

elem_t* gitem_next_prim(gitem_iter_t* it) {
    return next(it, kReal);
}

elem_t* gitem_first_prim_micro(gitem_t* item, gitem_iter_t* it) {
    return first(item, it, kMicro);
}

elem_t* gitem_next_prim_micro(gitem_iter_t* it) {
    return next(it, kMicro);
}

int32_t gitem_prim_count(gitem_t* item) {
    if (!item)
        return 0;
    const form_t& form = (item->code & GITEM_REAL) ? kReal : kMicro;
    gitem_iter_t it;
    int32_t n = 0;
    for (elem_t* e = first(item, &it, form); e; e = next(&it, form))
        ++n;
    return n;
}
