#include "engine/element/idrec_list.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/element/record_alloc.h"

void idrec_init(idrec_t* rec) {
    if (!rec)
        return;
    rec->id = 0;
    rec->value1 = rec->value2 = rec->value3 = 0;
}

void idrec_term(idrec_t*) {}

void idrec_free(idrec_t* rec) {
    idrec_term(rec);
    mem_release(rec);
}

void idrec_list_init(idrec_list_t* list) {
    if (list)
        *list = idrec_list_t{};
}

void idrec_list_clear(idrec_list_t* list) {
    if (list)
        dlist_release(list, [](auto* node) { idrec_free(node); });
}

void idrec_list_reset(idrec_list_t* list) {
    idrec_list_clear(list);
    idrec_list_init(list);
}

int32_t idrec_list_add(idrec_list_t* list, idrec_t** out) {
    return record_list_append(list, out);
}

int32_t idrec_list_find(const idrec_list_t* list, int32_t id, idrec_t** out) {
    if (!out)
        return ST_OK;
    *out = nullptr;
    for (idrec_t* r = list ? list->head : nullptr; r; r = r->next) {
        if (r->id == id) {
            *out = r;
            break;
        }
    }
    return ST_OK;
}

int32_t idrec_list_get(idrec_list_t* list, int32_t id, idrec_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    (void)idrec_list_find(list, id, out); // not found leaves out null
    if (*out)
        return ST_OK;
    const int32_t st = idrec_list_add(list, out);
    if (*out)
        (*out)->id = id;
    return st;
}

int32_t idrec_list_copy_chain(const idrec_t* chain, idrec_list_t* list) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    idrec_list_clear(list);
    for (const idrec_t* r = chain; r; r = r->next) {
        idrec_t* copy = nullptr;
        if (int32_t st = idrec_list_add(list, &copy))
            return st;
        copy->id = r->id;
        copy->value1 = r->value1;
        copy->value2 = r->value2;
        copy->value3 = r->value3;
    }
    return ST_OK;
}
