#pragma once

// Lists of stored items for the contour code and its debug output: each node holds one item of
// its own, released together with the node.

#include "engine/items/gitem.h"

#include <cstdint>

struct gnode_t {
    gitem_t item;
    gnode_t* next;
    gnode_t* prev;
};

struct glist_t {
    int32_t count;
    gnode_t* head;
    gnode_t* tail;
};

// *out = a new node with an empty item, appended to the list (a null list leaves it unlinked:
// the caller owns it alone). Out of memory: 0x1001 and *out null. Null out: nothing, 0.
[[nodiscard]] int32_t glist_add(glist_t* list, gnode_t** out);
void gnode_item_init(gnode_t* node);
// Releases what the node's item holds; the item is empty afterwards.
void gnode_item_release(gnode_t* node);
// Releases the item and frees the node; unlink a listed node first.
void gnode_free(gnode_t* node);
