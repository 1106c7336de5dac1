#pragma once

// The union of the offset sleeves that the shape offset builds element by element along a
// closed chain, kept as its boundary: rings of nodes holding one line or arc each, linked in
// boundary order (counter-clockwise around the union). Each new sleeve is merged by cutting its
// chain where it leaves and re-enters the union, cutting the ring at the same points and
// putting the chain's outside stretches in place of the ring stretches they cover. Whether a
// point lies inside the union is decided by its distance to the elements merged so far, not by
// the ring's geometry: the union of their sleeves is exactly the set of points within the
// offset distance of them, so nearly coincident sleeve edges cannot confuse the walk.

#include "engine/element/elem_records.h"

#include <cstdint>

struct soff_t;
struct soff_input_t;

enum : uint32_t { SOFF_NODE_DEAD = 1u, SOFF_NODE_SEEN = 2u };

struct soff_node_t {
    uint32_t flags; // SOFF_NODE_DEAD, SOFF_NODE_SEEN
    elem_t elem;    // the node's own copy
    soff_input_t* src; // the input element whose sleeve the piece came from
    soff_node_t* ring_prev;
    soff_node_t* ring_next;
    soff_node_t* next; // insertion order
    soff_node_t* prev;
};

struct soff_list_t {
    int32_t count;
    soff_node_t* head;
    soff_node_t* tail;
};

void soff_list_init(soff_list_t* list);
// Frees the nodes and their elements.
void soff_list_free(soff_list_t* list);
// A new node at the list's end / right after a node (at the end for a null node), with a copy
// of the element: null when out of memory (recorded as 0x1001).
soff_node_t* soff_list_append(soff_list_t* list, const elem_t* elem, soff_input_t* src);
soff_node_t* soff_list_insert_after(soff_list_t* list, soff_node_t* node, const elem_t* elem,
                                    soff_input_t* src);

// The two ring neighbours around a point on the node: at the node's start (prev, node), at its
// end (node, next); otherwise the node is split there. keep_first: the node keeps the first
// part and the new node follows it; keep_second: the new node takes the first part before it.
void soff_split_keep_first(soff_list_t* list, soff_node_t* node, pt_t p, soff_node_t** before,
                           soff_node_t** after);
void soff_split_keep_second(soff_list_t* list, soff_node_t* node, pt_t p, soff_node_t** before,
                            soff_node_t** after);

inline bool soff_node_dead(const soff_node_t* n) {
    return n->flags & SOFF_NODE_DEAD;
}

// Merges one sleeve (3 or 4 elements, start cap first) of the input element into the ring.
// Always 0; a merge that cannot be made sets the context's status to 0.
int32_t gmrg_merge_sleeve(soff_t* ctx, int32_t count, const elem_t* sleeve, soff_input_t* input);
// 1 when the run was stopped (before, or now by a pending cancel).
int32_t gmrg_stopped(soff_t* ctx);
void gmrg_fail(soff_t* ctx);
int32_t gmrg_status(const soff_t* ctx);
void gmrg_resume(soff_t* ctx);
// 1 when some ring node is still live.
int32_t gmrg_ring_alive(const soff_t* ctx);
// One line per node of the ring list: dead mark, the node, its ring_next and ring_prev.
void gmrg_listing(const soff_t* ctx);
