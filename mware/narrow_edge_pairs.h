#pragma once

// The edge-pair scan of one outer contour of the narrow-path conversion search: the pairs of
// copper edges that face each other closely enough to hold the tool, each handed to the
// builder that suits it: two straight edges to the parallel-gap pieces, two concentric arc
// edges to the ring-gap arc. A straight edge is never paired with an arc. The edges near an
// edge come from the layer's edge tree, never from a walk over all edges.

#include "mware/narrow_line_work.h"
#include "mware/narrow_pass.h"

namespace mware {

// Scans the edges of contour `outer` against the edges of the partners from `first` on (the
// outer contour's own edges only after the edge in hand) and appends what the builders accept.
// Short contours and partners the pair filter rejects take no part; `edge_pairs` counts the
// pairs handed on.
void ScanContourEdgePairs(const TNarrowContours& layer, const TNarrowTool& tool,
                          TNarrowPairMarks& marks, int outer, int first,
                          TNarrowLineResults& results, std::size_t& edge_pairs);

} // namespace mware
