#pragma once

// The box sweep's order of its items: by the start of their boxes along the sweep axis, then
// across it, then by their ends, keys within 1e-10 counting as equal. Because of that tolerance
// the comparison need not be a consistent order, and the order then depends on the sorting
// method: a merge sort of the items in the order of their adding gives the one the sweep has
// always had. Where the comparison is a consistent order on the items (checked on the result:
// keys that tie lie within the tolerance of each other, keys that do not lie beyond it), every
// stable sort gives that one order, so a stable sort that merges the runs the items already hold
// (a contour's segments come in long runs), which costs much less, stands in for it; elsewhere
// the merge sort runs.
//
// A run after items were added to a sweep that has run before (the graph merge adds the nodes
// behind its segments) sorts only the new items and merges them into the previous order. That
// is the same order whenever the comparison orders the whole set consistently (then every
// stable sort gives the one stable order), which is checked on the result; otherwise all items
// are sorted again.

#include <cstdint>

struct sweep_t;

// Fills f->sorted with the f->count items in the sweep's order: 0 or 0x1001 (no memory).
[[nodiscard]] int32_t sweep_order_items(sweep_t* f);
