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

#include "engine/element/path.h"

#include <cstddef>

// The most nodes a thread keeps: 3 MB of 48-byte blocks, a large board's longest ring.
constexpr size_t VNODE_SPARES = size_t{1} << 16;

// A zeroed node from the calling thread's spares, or null when it has none.
vnode_t* vnode_spare_take();
// The path's nodes kept by the calling thread as spares (beyond VNODE_SPARES, or while faults
// are armed, freed); the path is left empty, its box as it was.
void epath_give_back_nodes(epath_t* path);
// Nodes the calling thread holds.
size_t vnode_spares_held();
