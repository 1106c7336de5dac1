/*
 * Hands the encoder's contents over as a stored item, borrowing the encoder's data. When there is
 * nothing to store, it returns before writing to the caller's item.
 */
#include "engine/items/ipath_enc_item.h"

#include "engine/element/ipath.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"

gitem_t* ipath_enc_take_item(ipath_enc_t* enc, gitem_t* item) {
    if (!enc || !item)
        return nullptr;
    const elem_t* e = ipath_enc_take_compact(enc);
    // An empty encoder shows as null data, not as a null element.
    if (!e || !e->data)
        return nullptr;
    if (elem_kind(e->flags) == ELEM_IPATH && static_cast<const ipath_t*>(e->data)->count == 0)
        return nullptr;
    gitem_put_ielem(item, e);
    return item;
}

gitem_t* ipath_enc_take_item0(ipath_enc_t* enc) {
    static gitem_t item;
    gitem_init(&item);
    return ipath_enc_take_item(enc, &item);
}
