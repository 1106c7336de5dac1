/*
 * Creates, fills, names and releases stored items, with the code word deciding how the data
 * pointer is treated. gitem_storage turns that word into a storage class, and gitem_clear picks
 * the matching free routine by it before dropping the name. Setting an item from an element first
 * wraps the element's record in a local item and then deep-copies that, so the caller's record
 * stays the caller's.
 */
#include "engine/items/gitem.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elem_copy.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/kern_err.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/gitem_kind_ops.h"
#include "engine/items/gitem_view.h"
#include "engine/items/kitem.h"

uint32_t gitem_view_kind(uint32_t item_kind) {
    const gitem_kind_ops_t* row = gitem_kind_ops(item_kind);
    return row ? row->view_kind : 0;
}

void gitem_init(gitem_t* item) {
    if (item)
        *item = gitem_t{};
}

gitem_t* gitem_new() {
    return mem_new_zeroed<gitem_t>();
}

void gitem_clear(gitem_t* item) {
    if (!item)
        return;
    if (item->data) {
        if (gitem_kind(item->code) == GI_IPATH) {
            // One record for both forms; the real view would be a decoded temporary.
            ielem_free_data(ELEM_IPATH, item->data);
        } else {
            switch (gitem_storage(&item->code)) {
            case GITEM_INT:
                if (const elem_t* view = gitem_ielem(item))
                    ielem_free_data(view->flags, view->data);
                break;
            case GITEM_ELEM:
                if (const elem_t* view = gitem_elem(item))
                    elem_free_data(view->flags, view->data);
                break;
            case GITEM_KERNEL:
                (void)kitem_free_data(item); // item is not null
                break;
            default:
                break;
            }
        }
        // A second gitem_clear then finds no data to free; the code still holds the old kind.
        item->data = nullptr;
    }
    // Outside the data test, since an item can carry a name without data.
    gitem_unname(item);
}

void gitem_free(gitem_t* item) {
    gitem_clear(item);
    mem_release(item);
}

void gitem_reset(gitem_t* item) {
    // Must come first: gitem_init overwrites the data and name pointers without freeing them.
    gitem_clear(item);
    gitem_init(item);
}

int32_t gitem_storage(const uint32_t* code) {
    if (!code)
        return GITEM_NONE;
    // Tested before the real bit, which so has no say for kernel kinds: 0x165 (kind 101) gives
    // GITEM_KERNEL, while 0x102 gives GITEM_ELEM and 0x002 GITEM_INT.
    if (gitem_kind(*code) >= 100)
        return GITEM_KERNEL;
    return (*code & GITEM_REAL) ? GITEM_ELEM : GITEM_INT;
}

namespace {

using put_fn = void (*)(gitem_t*, const elem_t*);

int32_t wrap(gitem_t* item, const elem_t* e, put_fn put) {
    if (!item || !e)
        return kern_err_raise(ST_BAD_ARG);
    // The local item of wrap_and_copy arrives uninitialised, and gitem_put_ielem replaces just the
    // kind byte, so stray flag bits would survive without this.
    gitem_init(item);
    put(item, e);
    return ST_OK;
}

// The wrapped item borrows the element's record; the copy gives the target its own.
int32_t wrap_and_copy(gitem_t* target, const elem_t* e, put_fn put) {
    gitem_t wrapped;
    const int32_t st = wrap(&wrapped, e, put);
    // A null element ends here with the target untouched.
    return st == ST_OK ? gitem_copy(wrapped, target) : st;
}

} // namespace

int32_t gitem_wrap_int(gitem_t* item, const elem_t* e) {
    return wrap(item, e, gitem_put_ielem);
}

int32_t gitem_set_int(gitem_t* target, const elem_t* e) {
    return wrap_and_copy(target, e, gitem_put_ielem);
}

int32_t gitem_wrap_elem(gitem_t* item, const elem_t* e) {
    return wrap(item, e, gitem_put_elem);
}

int32_t gitem_set_elem(gitem_t* target, const elem_t* e) {
    return wrap_and_copy(target, e, gitem_put_elem);
}

int32_t gitem_is_named(const gitem_t* item) {
    return item && (item->code & GITEM_NAMED) ? 1 : 0;
}

void gitem_unname(gitem_t* item) {
    if (!item || !(item->code & GITEM_NAMED))
        return;
    mem_release(item->name);
    item->name = nullptr;
    item->code &= ~GITEM_NAMED;
}

void gitem_set_name(gitem_t* item, const char* name) {
    if (!item)
        return;
    // Copied before the old name goes: the new text may be the old name itself.
    char* copy = str_dup(name);
    gitem_unname(item);
    item->code |= GITEM_NAMED;
    item->name = copy;
}
