#pragma once

// The chain linker: finds the closed cycles in a set of lines, arcs and circles whose end points
// meet two by two, and hands each cycle out element by element in walking order.
//
// Only points where exactly two ends meet (within 1e-6) are joined; a junction of three or more
// ends is never crossed, and every chain that reaches a free end or a junction is dissolved
// again, so that what stays linked are simple closed cycles. A circle, or an arc closing on
// itself, is a cycle of its own and is never joined to anything.

#include "engine/element/loop.h"

#include <cstdint>

struct lch_node_t;

struct lch_end_t {
    pt_t* point; // inside the node's element; null for a kind without ends (a circle)
    lch_node_t* owner;
    lch_end_t* mate; // the end it is joined to (null: free); a self-linked node's own other end
};

enum : uint32_t { LCH_VISITED = 0x1 };

struct lch_node_t {
    uint32_t flags;
    elem_t elem;
    lch_end_t start;
    lch_end_t end;
    void* tag;
    lch_node_t* next;
    lch_node_t* prev;
};

// Handed to the visit callback for every element of a cycle: a temporary copy of the element,
// already reversed when the walk runs against it.
struct lch_visit_t {
    int32_t continued; // 0 for a cycle's first element, 1 for each further one
    const elem_t* elem;
    int32_t forward;
    void* tag;
    void* user;
};

using lch_visit_fn = void (*)(const lch_visit_t* v);

struct lch_t {
    int32_t count;
    lch_node_t* first;
    lch_node_t* last;
    int32_t by_ref; // 1: nodes refer to the caller's elements; 0: nodes own deep copies
    void* user;
    lch_visit_fn visit;
};

// A traced cycle: nodes owning deep copies of the elements in walking order, with their tags.
struct lch_chain_t {
    int32_t count;
    lch_node_t* first;
    lch_node_t* last;
    lch_chain_t* next;
    lch_chain_t* prev;
};

struct lch_chains_t {
    int32_t count;
    lch_chain_t* first;
    lch_chain_t* last;
};

[[nodiscard]] int32_t lch_new(lch_t** out);
void lch_free(lch_t* l);
[[nodiscard]] int32_t lch_init(lch_t* l);
void lch_clear(lch_t* l);
// Lines, arcs and circles of length 1e-6 or more become nodes; anything else is skipped (0).
[[nodiscard]] int32_t lch_add(lch_t* l, const elem_t* e, void* tag);
int lch_accepts(const elem_t* e);
// The link pass; 1 when a cancel came during it (chains are then left linked), else 0.
// percent > 0: a progress range of that share, else cancel checks only.
[[nodiscard]] int32_t lch_link(lch_t* l, int32_t percent);
[[nodiscard]] int32_t lch_link_full(lch_t* l);
// Every cycle into `out` (emptied first), in node order.
[[nodiscard]] int32_t lch_collect_chains(lch_t* l, lch_chains_t* out);
void lch_chains_clear(lch_chains_t* chains);
// Every cycle as an oriented loop, appended to `out` (emptied first).
[[nodiscard]] int32_t lch_collect_loops(lch_t* l, loops_t* out);
// Every node on no cycle to the visit callback, in its own direction (0xF003 without one).
[[nodiscard]] int32_t lch_emit_open(lch_t* l);
[[nodiscard]] int32_t lch_chain_reverse(lch_chain_t* chain);
// +1 counter-clockwise, -1 clockwise, 0 when the enclosed area is below 1e-10.
[[nodiscard]] int32_t lch_chain_orient(const lch_chain_t* chain, int32_t* out);
