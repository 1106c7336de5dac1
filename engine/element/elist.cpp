#include "engine/element/elist.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_rotation.h"
#include "engine/element/kern_err.h"
#include "engine/element/xform.h"

#include <cmath>
#include <utility>

namespace {

template <typename FreeData> int32_t clear_nodes(elist_t* list, FreeData free_data) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    enode_t* node = list->head;
    while (node) {
        enode_t* next = node->next;
        free_data(node->elem.flags, node->elem.data);
        mem_release(node);
        node = next;
    }
    *list = elist_t{};
    return ST_OK;
}

} // namespace

int32_t elist_init(elist_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    *list = elist_t{};
    return ST_OK;
}

int32_t elist_clear(elist_t* list) {
    return clear_nodes(list, elem_free_data);
}

int32_t elist_clear_int(elist_t* list) {
    return clear_nodes(list, ielem_free_data);
}

int32_t elist_new_node(elist_t* list, enode_t** out) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    enode_t* node = mem_new_zeroed<enode_t>();
    if (!node)
        return kern_err_raise(ST_NO_MEMORY);
    dlist_append(list, node);
    if (out)
        *out = node;
    return ST_OK;
}

int32_t elist_push_record(elist_t* list, uint32_t kind, void* record, enode_t** out) {
    enode_t* node = nullptr;
    int32_t st = elist_new_node(list, &node);
    if (st != ST_OK)
        return st;
    node->elem = elem_t{kind, record};
    if (out)
        *out = node;
    return ST_OK;
}

int32_t elist_new_node_before(elist_t* list, enode_t* node, enode_t** out) {
    if (!node)
        return elist_new_node(list, out);
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    enode_t* fresh = mem_new_zeroed<enode_t>();
    if (!fresh)
        return kern_err_raise(ST_NO_MEMORY);
    fresh->next = node;
    fresh->prev = node->prev;
    if (node->prev)
        node->prev->next = fresh;
    else
        list->head = fresh;
    node->prev = fresh;
    ++list->count;
    if (out)
        *out = fresh;
    return ST_OK;
}

int32_t elist_append(elist_t* list, uint32_t flags, const void* data) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    enode_t* node = nullptr;
    int32_t st = elist_new_node(list, &node);
    return st == ST_OK ? elem_copy(flags, data, &node->elem) : st;
}

int32_t elist_append_elem(elist_t* list, const elem_t* e) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    return e ? elist_append(list, e->flags, e->data) : ST_OK;
}

int32_t elist_insert(elist_t* list, enode_t* before, uint32_t flags, const void* data) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    enode_t* node = nullptr;
    int32_t st = elist_new_node_before(list, before, &node);
    return st == ST_OK ? elem_copy(flags, data, &node->elem) : st;
}

int32_t elist_assign(const elist_t& src, elist_t* dst) {
    if (!dst)
        return kern_err_raise(ST_BAD_ARG);
    (void)elist_clear(dst); // dst is checked above
    for (const enode_t* n = src.head; n; n = n->next) {
        int32_t st = elist_append(dst, n->elem.flags, n->elem.data);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

void elist_reverse(elist_t* list) {
    if (!list)
        return;
    for (enode_t* n = list->head; n; n = n->next)
        (void)elem_reverse(n->elem.flags, n->elem.data); // a node's record is never null
    dlist_reverse(list);
}

enode_t* elist_first_used(const elist_t* list) {
    for (enode_t* n = list ? list->head : nullptr; n; n = n->next)
        if (n->elem.flags != 0)
            return n;
    return nullptr;
}

enode_t* elist_last_used(const elist_t* list) {
    for (enode_t* n = list ? list->tail : nullptr; n; n = n->prev)
        if (n->elem.flags != 0)
            return n;
    return nullptr;
}

void elist_move(elist_t* list, double dx, double dy) {
    for (enode_t* n = list ? list->head : nullptr; n; n = n->next)
        elem_move(&n->elem, dx, dy);
}

void elist_rotate(elist_t* list, double cx, double cy, double angle) {
    for (enode_t* n = list ? list->head : nullptr; n; n = n->next)
        geo_rotate(n->elem.flags, n->elem.data, cx, cy, angle);
}

void elist_mirror(elist_t* list, double cx, double cy, int32_t which) {
    for (enode_t* n = list ? list->head : nullptr; n; n = n->next)
        geo_mirror(n->elem.flags, n->elem.data, cx, cy, which);
}

void elist_transform(elist_t* list, const xform_t& t) {
    xform_t fixed = t;
    xform_clear_move(&fixed);
    for (enode_t* n = list ? list->head : nullptr; n; n = n->next)
        elem_transform(&n->elem, &fixed);
}

int32_t elem_zero(elem_t* e) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    *e = elem_t{};
    return ST_OK;
}

void elem_reset(elem_t* e) {
    if (!e)
        return;
    elem_free_data(e->flags, e->data);
    *e = elem_t{};
}

void elem_replace(elem_t* e, const elem_t* src) {
    if (!e || !src)
        return;
    elem_reset(e);
    (void)elem_copy(src->flags, src->data,
                    e); // a failed copy leaves the element empty, with the status recorded
}

int32_t pt_out_of_range(const pt_t* p) {
    return p && (std::fabs(p->x) > 1070 || std::fabs(p->y) > 1070) ? 1 : 0;
}

int32_t elem_out_of_range(const elem_t* e) {
    if (!e)
        return 0;
    box_t b{};
    if (elem_kind(e->flags) == ELEM_LINE && !elem_is_int(e->flags) && e->data) {
        // A real line, nearly every element a load stores: its box without the kinds' table.
        const auto* l = static_cast<const line_t*>(e->data);
        line_extent(l->start, l->end, &b);
    } else {
        (void)elem_box(e->flags, e->data, &b); // an unknown kind gives an empty box
    }
    if (elem_kind(e->flags) == ELEM_ARC) {
        const pt_t c = static_cast<const arc_t*>(e->data)->centre;
        b = {std::fmin(b.xmin, c.x), std::fmin(b.ymin, c.y), std::fmax(b.xmax, c.x),
             std::fmax(b.ymax, c.y)};
    }
    const pt_t lo{b.xmin, b.ymin}, hi{b.xmax, b.ymax};
    return pt_out_of_range(&lo) || pt_out_of_range(&hi);
}
