#pragma once

// The hole list of a layer's tools: one node per tool number with its hole record, in the
// order the tools were added. The same list is the engine's code entry list (ctab_list_t,
// engine/element/ctab.h): the tool number is an entry's code, the hole record its entry
// record, the hole's size_x its search value. The list-level operations (release, sorted view,
// lowest free code, find-or-append by code, comparison) are the code entry list's.

#include "engine/element/dhole.h"

#include <cstdint>

struct dhole_node_t {
    int32_t id; // the tool number
    dhole_t hole;
    dhole_node_t* next;
    dhole_node_t* prev;
};

struct dhole_list_t {
    int32_t count;
    dhole_node_t* head;
    dhole_node_t* tail;
    dhole_node_t** index; // sorted view by id (own block), or null; see ctab_list_sort
};

// Id 0 and the hole's defaults (null: nothing).
void dhole_node_init(dhole_node_t* node);
// Releases the hole's text / and the node itself (null: nothing).
void dhole_node_destroy(dhole_node_t* node);
void dhole_node_free(dhole_node_t* node);
// dhole_node_init, then the id and a copy of the hole (its own copy of the text). Null node:
// 0xF001; no memory for the text: 0x1001.
[[nodiscard]] int32_t dhole_node_fill(int32_t id, const dhole_t* hole, dhole_node_t* node);
// The node's hole, or null.
dhole_t* dhole_node_hole(dhole_node_t* node);
// 1 when the ids are equal and the holes compare equal (dhole_compare), else 0.
int32_t dhole_node_equal(const dhole_node_t* a, const dhole_node_t* b);

// Appends a new initialised node. Null list or out: 0xF001; no memory: 0x1001 (out null).
[[nodiscard]] int32_t dhole_list_append(dhole_list_t* list, dhole_node_t** out);
// Appends a node with the id and a copy of the hole; out may be null. A null hole keeps the
// defaults.
[[nodiscard]] int32_t dhole_list_add(dhole_list_t* list, int32_t id, const dhole_t* hole,
                                     dhole_node_t** out);
// Unlinks and frees the node. The sorted view is dropped, since it would point at the freed
// node. Null arguments: nothing.
void dhole_list_unlink(dhole_list_t* list, dhole_node_t* node);

// Searches give the first match or null (also for a null list); a null out gives 0xF001.
[[nodiscard]] int32_t dhole_list_find_id(const dhole_list_t* list, int32_t id, dhole_node_t** out);
// The first node whose size_x lies within 1e-6 of the size.
[[nodiscard]] int32_t dhole_list_find_size(const dhole_list_t* list, double size,
                                           dhole_node_t** out);
// The first node whose hole compares equal (dhole_compare); out may be null, the result then
// only tells: 0 found, ST_NOT_FOUND not.
[[nodiscard]] int32_t dhole_list_find_hole(const dhole_list_t* list, const dhole_t* hole,
                                           dhole_node_t** out);
// An exact size (within 1e-6) first; else, among the sizes within tolerance + 1e-6, the nearest,
// a later node winning unless it is more than 1e-6 farther off. Null when none qualifies.
[[nodiscard]] int32_t dhole_list_nearest(const dhole_list_t* list, double size, double tolerance,
                                         dhole_node_t** out);
