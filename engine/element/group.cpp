#include "engine/element/group.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elist.h"
#include "engine/element/kern_err.h"

group_t* group_new() {
    group_t* g = mem_new_zeroed<group_t>();
    if (!g) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    g->mode = 1;
    return g;
}

int32_t group_new_node(group_t* group, enode_t** out) {
    return elist_new_node(&group->members, out);
}

int32_t group_add(group_t* group, uint32_t flags, const void* data) {
    if (!group)
        return ST_OK;
    enode_t* node = nullptr;
    if (group_new_node(group, &node) != ST_OK)
        return ST_NO_MEMORY;
    return elem_copy(flags, data, &node->elem);
}

int32_t group_copy_members(const group_t* src, group_t* dst) {
    dst->mode = src->mode;
    int32_t status = ST_OK;
    for (const enode_t* n = src->members.head; n; n = n->next) {
        int32_t st = group_add(dst, n->elem.flags, n->elem.data);
        if (st != ST_OK)
            status = st;
    }
    return status;
}

int32_t group_copy(uint32_t flags, const group_t* src, elem_t* out) {
    out->flags = 0;
    out->data = nullptr;
    if (elem_kind(flags) != ELEM_GROUP)
        return ST_OK;
    group_t* g = group_new();
    out->flags = flags;
    out->data = g;
    if (!g)
        return ST_OK;
    // A member that could not be copied leaves the copy shorter; the status says so.
    return group_copy_members(src, g);
}

int32_t group_clear(elem_t* e) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    auto* g = static_cast<group_t*>(e->data);
    return g ? elist_clear(&g->members) : ST_OK;
}

int32_t group_free(elem_t* e) {
    int32_t st = group_clear(e);
    if (st != ST_OK)
        return st;
    mem_release(e->data);
    e->data = nullptr;
    return ST_OK;
}

int32_t elem_set_group_empty(elem_t* e) {
    if (!e)
        return kern_err_raise(ST_BAD_ARG);
    *e = elem_t{ELEM_GROUP, nullptr};
    return ST_OK;
}

int32_t holder_group_add(group_holder_t* holder, uint32_t flags, const void* data) {
    if (!holder)
        return kern_err_raise(ST_BAD_ARG);
    if (!holder->group) {
        holder->group = group_new();
        if (!holder->group)
            return kern_err_raise(ST_NO_MEMORY);
    }
    return group_add(holder->group, flags, data);
}
