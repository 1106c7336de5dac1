#pragma once

// Vertex nodes kept for reuse: the pack copies a traced loop's path vertices into its blocks and
// then had every node freed, one heap block each, while the rebuild of the next ring asked the
// heap for as many again. A thread now keeps the nodes of the paths it packs (up to
// VNODE_SPARES) and its paths take their new vertices from them first.
//
// Ownership: a node is an ordinary heap block owned by its path until the path gives it back
// here; the spares are the calling thread's alone (no other thread reads or fills them) and are
// freed when it ends. While allocation faults are armed or an arena is open nothing is kept, so
// that every vertex is asked of the heap as before.

#include "engine/base/memory.h"
#include "engine/element/path.h"

#include <cstddef>

// The most nodes a thread keeps: 3 MB of 48-byte blocks, a large board's longest ring.
constexpr size_t VNODE_SPARES = size_t{1} << 16;

// The calling thread's spare nodes, linked by `next`, and how many. Plain data in the thread's
// own block (a GNU thread variable: a C++ thread_local declared here would be reached through
// a wrapper call), so that a take, made for every path vertex, is read inline.
struct vnode_spares_t {
    vnode_t* head;
    size_t count;
};
extern __thread vnode_spares_t vnode_spares;

// Whether nodes are kept and handed out: not while faults are armed (they then fall on the
// same requests) nor while an arena takes the allocations (its blocks go with it).
inline bool vnode_spares_keeping() {
    return mem_faults_armed() == 0 && mem_current_arena() == nullptr;
}

// A zeroed node from the calling thread's spares, or null when it has none.
inline vnode_t* vnode_spare_take() {
    vnode_t* node = vnode_spares.head;
    if (node == nullptr || !vnode_spares_keeping())
        return nullptr;
    vnode_spares.head = node->next;
    --vnode_spares.count;
    *node = vnode_t{};
    return node;
}
// The path's nodes kept by the calling thread as spares (beyond VNODE_SPARES, or while faults
// are armed, freed); the path is left empty, its box as it was.
void epath_give_back_nodes(epath_t* path);
// Nodes the calling thread holds.
size_t vnode_spares_held();
