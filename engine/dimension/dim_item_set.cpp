/*
 * Keeps a list of dimension records that start out with the same styles. dimset_add makes a
 * record, copies the template into it and links it last; dimset_add_pts then fills in the type and
 * points of the new record.
 */
#include "engine/dimension/dim_item_set.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/dimension/dim_item.h"
#include "engine/element/kern_err.h"

void dimset_init(dimset_t* set) {
    if (!set)
        return;
    (void)dim_style_init(&set->style);    // a member, never null
    (void)dim_tol_style_init(&set->text); // a member, never null
    set->count = 0;
    set->head = set->tail = nullptr;
}

void dimset_clear(dimset_t* set) {
    if (!set)
        return;
    // Passing dim_free makes each member give up its styles and primitives along with its own
    // storage.
    dlist_release(set, dim_free);
    (void)dim_style_free(&set->style);    // a member, never null
    (void)dim_tol_style_free(&set->text); // a member, never null
}

int32_t dimset_add(dimset_t* set, dim_t** out) {
    if (!out)
        return kern_err_raise(ST_BAD_ARG);
    *out = dim_new();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    // Without a set the record keeps its default styles and stays unlinked, so the caller has to
    // free it.
    if (!set)
        return ST_OK;
    int32_t status = dim_style_copy(set->style, &(*out)->style);
    if (status == ST_OK)
        status = dim_tol_style_copy(set->text, &(*out)->tol);
    if (status != ST_OK) {
        // The record is not linked yet, so freeing it leaves the list untouched.
        dim_free(*out);
        *out = nullptr;
        return status;
    }
    dlist_append(set, *out);
    return ST_OK;
}

int32_t dimset_add_pts(dimset_t* set, int32_t type, pt_t p0, pt_t p1, pt_t p2, dim_t** out) {
    const int32_t status = dimset_add(set, out);
    if (status != ST_OK)
        return status;
    (*out)->type = type;
    (*out)->p0 = p0;
    (*out)->p1 = p1;
    (*out)->p2 = p2;
    return ST_OK;
}
