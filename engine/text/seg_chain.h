#pragma once

// The segment chain: one loop or open chain of elements in which runs of short pieces are
// replaced by single elements. Runs whose points lie on their chord become one line; runs of
// short pieces that lie on a circle become one arc. Traced stair-step outlines and offset loops
// are smoothed this way.
//
// The chain never changes what it was given: it keeps deep copies of the pieces (src) and puts
// the lines and arcs it makes into a second list (made). The result is read back by iteration,
// in which every merged run is yielded once, as its new element, in the place of its first
// piece. On a closed chain a run may wrap round from the last pieces to the first ones; it is
// then yielded first.

#include "engine/element/elem_copy.h"
#include "engine/element/elem_records.h"
#include "engine/text/tol_set.h"

#include <cstdint>

struct uelist_t;

struct schain_node_t {
    elem_t elem; // the chain's own deep copy: a plain element's record in `room`
    void* tag;   // the caller's tag, not owned; a merged element takes its run's first tag
    // A piece: the merged element that absorbed it, else null. A merged element: the last piece
    // of its run.
    schain_node_t* repl;
    schain_node_t* next;
    schain_node_t* prev;
    // Taken once when the node is made, since every pass asks for them many times.
    pt_t start;
    pt_t end;
    pt_t mid;
    double length;
    // The record of a plain copy (a line, an arc or a circle, nearly every piece), kept with the
    // node so that a piece takes one block of the heap, not two.
    elem_plain_record_t room;
};

struct schain_list_t {
    uint32_t count;
    schain_node_t* head;
    schain_node_t* tail;
    uint32_t open; // 1 until a fitting pass finds the chain closed; then neighbours wrap round
};

struct schain_t {
    schain_list_t src;  // the pieces in the order they were added
    schain_list_t made; // the merged lines and arcs
    schain_node_t* iter_start;
    schain_node_t* iter_cursor;
    tol_t* tol; // the running operation's set, not owned
};

// Results of a fitting pass besides 0.
constexpr int32_t SCHAIN_FLAT = 1; // a closed chain of at most 64 lines enclosing no area

// A new empty chain in *out (null on failure). Null out: 0xF001; no memory: 0x1001.
[[nodiscard]] int32_t schain_new(schain_t** out);
// Both lists empty and open, iteration and tolerance cleared; nothing is freed.
[[nodiscard]] int32_t schain_init(schain_t* chain);
// Frees every node of both lists with its element and empties them.
[[nodiscard]] int32_t schain_clear(schain_t* chain);
[[nodiscard]] int32_t schain_reset(schain_t* chain);
[[nodiscard]] int32_t schain_free(schain_t* chain);

// Appends a deep copy of the element with the tag; a path is added part by part, each part
// with the same tag. Null chain or element: 0xF001; no memory: 0x1001.
[[nodiscard]] int32_t schain_add(schain_t* chain, const elem_t* elem, void* tag);
// The same for an element held in 1e-4 mm units (the fixed records of the kernel).
[[nodiscard]] int32_t schain_add_fixed(schain_t* chain, const elem_t* item, void* tag);

// Merges and fits the chain in `passes` passes. With one pass (or fewer) the pass's result is
// returned: 0, SCHAIN_FLAT (nothing merged) or ST_CHAIN_GAP (the pieces do not meet within 1e-6;
// nothing merged). With more, the first pass merges only runs within 1e-6 of their chord
// (line_tol is 0 while it runs and the caller's value again afterwards), every later pass
// merges within line_tol and fits arcs again over the result of the one before; the chain is
// rebuilt from its own result between passes, and the result is 0 unless memory ran out.
// Null chain or tol: 0xF001.
[[nodiscard]] int32_t schain_fit(schain_t* chain, tol_t* tol, int32_t passes);

// Iteration of the result: each call gives a node (read its elem and tag) or null at the end.
schain_node_t* schain_first(schain_t* chain);
schain_node_t* schain_next(schain_t* chain);

// Appends a copy of every element of the result to the list, with null tags.
[[nodiscard]] int32_t schain_to_uelist(schain_t* chain, uelist_t* list);
