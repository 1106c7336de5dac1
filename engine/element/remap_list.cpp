/*
 * Keeps renumberings as a linked list in the order they were added and looks codes up by walking
 * it from the head. A code without an entry maps to itself, so an empty or null list changes
 * nothing.
 */
#include "engine/element/remap_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/element/record_alloc.h"

void remap_list_init(remap_list_t* list) {
    if (list)
        *list = remap_list_t{};
}

void remap_list_clear(remap_list_t* list) {
    if (list)
        dlist_release(list, [](auto* node) { mem_release(node); });
}

int32_t remap_list_new(remap_list_t* list, remap_t** out) {
    return record_list_append(list, out);
}

void remap_list_add(remap_list_t* list, int32_t from, int32_t to) {
    // Without this check a null list would still get a node, linked nowhere and never released.
    if (!list)
        return;
    remap_t* node = nullptr;
    if (remap_list_new(list, &node) == ST_OK) {
        node->from = from;
        node->to = to;
    }
}

int32_t remap_list_find(const remap_list_t* list, int32_t from, remap_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    // The earliest entry wins: after 10 to 20 and then 10 to 30, code 10 finds 20.
    for (remap_t* n = list ? list->head : nullptr; n; n = n->next) {
        if (n->from == from) {
            *out = n;
            break;
        }
    }
    return ST_OK;
}

int32_t remap_get(const remap_list_t* list, int32_t code) {
    remap_t* node = nullptr;
    (void)remap_list_find(list, code, &node); // not found leaves node null
    // Applied once, not chained: with 10 to 20 and 20 to 30, code 10 gives 20.
    return node ? node->to : code;
}
