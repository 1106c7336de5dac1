#include "engine/element/elist.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/kern_err.h"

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

int32_t elist_push_empty(elist_t* list, enode_t** out) {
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
    int32_t st = elist_push_empty(list, &node);
    if (st != ST_OK)
        return st;
    node->elem = elem_t{kind, record};
    if (out)
        *out = node;
    return ST_OK;
}
