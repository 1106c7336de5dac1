#pragma once

// Contours on the defining-points store: a chain is a sequence of records, open or closed into
// a ring; a chain set owns a store and a list of chains and hands its chains over as loops.

#include "engine/element/loop.h"
#include "engine/kernel/defpoint_store.h"

#include <cstdint>

struct dpset_t;

struct dplink_t {
    dprec_t* rec; // null for an element that has no record
    dplink_t* next;
    dplink_t* prev;
};

enum : uint32_t {
    DPCHAIN_CCW = 0x1, // orientation +1
    DPCHAIN_CW = 0x2,  // orientation -1
};

struct dpchain_t {
    uint32_t flags;
    int32_t count;
    dplink_t* head;
    dplink_t* tail;
    dplink_t* cursor;
    dpset_t* set; // whose store the records live in
    dpchain_t* next;
    dpchain_t* prev;
};

struct dpset_t {
    dpstore_t store;
    int32_t count;
    dpchain_t* head;
    dpchain_t* tail;
};

[[nodiscard]] int32_t dpchain_init(dpchain_t* chain);
// Opens a ring and frees every link.
[[nodiscard]] int32_t dpchain_clear(dpchain_t* chain);
[[nodiscard]] int32_t dpchain_free(dpchain_t* chain);
// Appends a link whose record is the element's record in the chain's store (or in the current
// store for a chain of no set). An element without record still gets a link, which ends walks.
[[nodiscard]] int32_t dpchain_add(dpchain_t* chain, const elem_t* elem);
// Closes the chain into a ring when its last end meets its first start within 1e-10.
void dpchain_close(dpchain_t* chain);
// Walks in either direction; a ring's walk ends after its last (before its first) record.
elem_t* dpchain_first(dpchain_t* chain);
elem_t* dpchain_next(dpchain_t* chain);
elem_t* dpchain_last(dpchain_t* chain);
elem_t* dpchain_prev(dpchain_t* chain);
// +1 or -1 (stored in the flags) or 0; -3 for at most two elements that are all lines.
int32_t dpchain_orient(dpchain_t* chain);
int32_t dpchain_orient_of(const uint32_t* flags);
// The bounding box of the chain's elements (one static box), or null for an empty chain.
box_t* dpchain_box(dpchain_t* chain);

[[nodiscard]] int32_t dpset_init(dpset_t* set);
[[nodiscard]] int32_t dpset_free(dpset_t* set);
// A new empty chain appended to the set (out may be null); 0x1001 when memory runs out.
[[nodiscard]] int32_t dpset_add_chain(dpset_t* set, dpchain_t** out);
// One loop per chain, receiving copies of its elements in walk order.
[[nodiscard]] int32_t dpset_to_loops(dpset_t* set, loops_t* loops);
