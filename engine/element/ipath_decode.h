#pragma once

// Decoding a compact path (kind 18) into an ordinary vertex path: the integer kind-16 path or
// the real path. The results are temporaries of their rings (16 integer paths, 64 real paths),
// valid until the ring comes round again (ipath_to_epath_in: in the caller's nodes).

#include "engine/element/ipath.h"
#include "engine/element/path.h"

#include <vector>

struct ivpath_t;

// Vertices the steps need: 2 for a step whose code is above 19, 1 for any other.
int32_t ipath_vertex_count(const ipath_t* path);
// out = null for a null path, a path without steps or when the vertices cannot be had.
void ipath_to_ivpath(const ipath_t* path, ivpath_t** out);
// The same with coordinates in drawing units.
void ipath_to_epath(const ipath_t* path, epath_t** out);
// The same vertices in the caller's nodes (its box not cached): no ring of temporaries, so
// paths may be decoded on several threads at once. False, with `out` empty, where
// ipath_to_epath gives null for want of steps.
bool ipath_to_epath_in(const ipath_t* path, std::vector<vnode_t>* nodes, epath_t* out);
