#pragma once

// Equivalence classes of members that are united pair by pair (which loops touch, which loops
// nest in one tree). A member holds a handle to a class node, null while it has no class;
// uniting two members hangs the root of the larger id under the root of the smaller, so a
// class keeps the smallest id it was given.

#include <cstdint>

struct eqc_node_t {
    int32_t spare; // 0
    int32_t id;
    eqc_node_t* parent; // null for a root
    eqc_node_t* next;
    eqc_node_t* prev;
};

struct eqc_t {
    int32_t next_id;
    int32_t count;
    eqc_node_t* head;
    eqc_node_t* tail;
};

// Empties the record (no nodes, the next id 0).
void eqc_init(eqc_t* set);
// Frees every class node; the next id stays until eqc_init. A null set is allowed.
void eqc_clear(eqc_t* set);
// Puts the members of the two handles into one class: both null, a new class (the next id) for
// both; one null, it joins the other's; both set, the root of the larger id goes under the
// root of the smaller. 0; 0x1001 when a node cannot be allocated; 0xF001 for null arguments.
[[nodiscard]] int32_t eqc_unite(eqc_t* set, eqc_node_t** a, eqc_node_t** b);
// The id of the handle's root; -1 for a null handle.
int32_t eqc_id(const eqc_node_t* handle);
