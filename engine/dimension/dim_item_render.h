#pragma once

// The drawable form of a dimension item: its generated elements cached in the record's
// `prims` as stored items (what the primitive walk hands out for kind 102), generated afresh
// into a list, and its box.

#include "engine/dimension/dim_records.h"

#include <cstdint>

// Rebuilds `prims` from the definition (dim_generate). When a node cannot be had, 0x1001 is
// reported and the cache keeps the nodes made so far. Null record: 0xF001.
[[nodiscard]] int32_t dim_render(dim_t* dim);

// Empties the list (its nodes freed) and generates the dimension into it. A null record or
// list does nothing.
[[nodiscard]] int32_t dim_render_into(const dim_t* dim, elist_t* list);

// The union of the boxes of the generated elements, generated afresh (the cache is neither
// used nor changed); the zero box when nothing is generated. Null arguments: nothing.
[[nodiscard]] int32_t dim_box(const dim_t* dim, box_t* out);

struct epath_t;

// The path that stands for a dimension where a plain element view of its item is asked for:
// one run per line of its primitives (rendered first when the cache is empty), in their order;
// without lines, the run through its three points. A temporary path (elem_tmp.h); null for a
// null record or when no temporary could be had.
epath_t* dim_path_view(dim_t* dim);
