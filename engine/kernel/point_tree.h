#pragma once

// A set of points in which a point is found again quickly and points that coincide within
// 1e-10 are recognised: an unbalanced search tree ordered by x, then y. Each node refers to the
// caller's point (not copied; it must outlive the tree) and carries the caller's tag.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct pttree_node_t {
    const pt_t* key;
    void* user;
    pttree_node_t* above; // points comparing greater
    pttree_node_t* below; // points comparing smaller
};

// 1 when a coinciding point is already there (nothing added), else inserts and gives 0.
// Out of memory: 0x1001 (recorded), nothing added.
[[nodiscard]] int32_t pttree_add(pttree_node_t** tree, const pt_t* p, void* user);
[[nodiscard]] int32_t pttree_add0(pttree_node_t** tree, const pt_t* p);
pttree_node_t* pttree_find(pttree_node_t* root, const pt_t* p);
[[nodiscard]] int32_t pttree_insert(pttree_node_t** tree, const pt_t* p, void* user);
pttree_node_t* pttree_node_new(const pt_t* p, void* user);
// Frees every node and empties the tree.
void pttree_free(pttree_node_t** tree);
// -1, 0 or +1: x first, then y, each with a tolerance of 1e-10.
int ptkey_cmp(const pt_t* a, const pt_t* b);
