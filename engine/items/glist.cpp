/*
 * Creates and frees list nodes that own one stored item each. glist_add initialises the item
 * before it links the node, so a list walk does not meet a raw item; gnode_free leaves the
 * neighbours' links alone.
 */
#include "engine/items/glist.h"

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/kern_err.h"

int32_t glist_add(glist_t* list, gnode_t** out) {
    if (!out)
        return ST_OK;
    *out = mem_new_zeroed<gnode_t>();
    if (!*out)
        return kern_err_raise(ST_NO_MEMORY);
    gnode_item_init(*out);
    if (list)
        dlist_append(list, *out);
    return ST_OK;
}

void gnode_item_init(gnode_t* node) {
    if (node)
        gitem_init(&node->item);
}

void gnode_item_release(gnode_t* node) {
    if (node)
        gitem_reset(&node->item);
}

void gnode_free(gnode_t* node) {
    if (!node)
        return;
    gitem_clear(&node->item);
    mem_release(node);
}
