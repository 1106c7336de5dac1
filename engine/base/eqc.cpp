#include "engine/base/eqc.h"

#include "engine/base/status.h"

#include <cstdlib>

namespace {

eqc_node_t* root_of(eqc_node_t* n) {
    while (n->parent)
        n = n->parent;
    return n;
}

} // namespace

void eqc_init(eqc_t* set) {
    if (set)
        *set = {0, 0, nullptr, nullptr};
}

void eqc_clear(eqc_t* set) {
    if (!set)
        return;
    for (eqc_node_t* n = set->head; n;) {
        eqc_node_t* next = n->next;
        std::free(n);
        n = next;
    }
    set->count = 0;
    set->head = set->tail = nullptr;
}

int32_t eqc_unite(eqc_t* set, eqc_node_t** a, eqc_node_t** b) {
    if (!set || !a || !b)
        return err_raise(ST_BAD_ARG);
    if (!*a && !*b) {
        auto* n = static_cast<eqc_node_t*>(std::calloc(1, sizeof(eqc_node_t)));
        if (!n) {
            err_set(ST_NO_MEMORY);
            return ST_NO_MEMORY;
        }
        n->id = set->next_id++;
        n->prev = set->tail;
        if (set->tail)
            set->tail->next = n;
        else
            set->head = n;
        set->tail = n;
        ++set->count;
        *a = *b = n;
        return ST_OK;
    }
    if (!*a) {
        *a = *b;
        return ST_OK;
    }
    if (!*b) {
        *b = *a;
        return ST_OK;
    }
    eqc_node_t* ra = root_of(*a);
    eqc_node_t* rb = root_of(*b);
    if (ra->id < rb->id)
        rb->parent = ra;
    else if (rb->id < ra->id)
        ra->parent = rb;
    return ST_OK;
}

int32_t eqc_id(const eqc_node_t* handle) {
    if (!handle)
        return -1;
    while (handle->parent)
        handle = handle->parent;
    return handle->id;
}
