#pragma once

// Chains built from runs of a pattern's outline edges, and the edge an editing operation takes
// from a pick: what cutting, trimming, extending and the corner constructions work on.

#include "mware/db_cad2.h"
#include "mware/selected_geoms.h"

#include <vector>

namespace mware {

using edge_type = usrcl::geometric::dedge2;

// The edges as one open, unfilled, dark chain: a line adds its end points as corners (a point
// equal to the last one is not repeated), an arc its vertex.
db_cad2::figure_type chain_of_edges(std::vector<edge_type>::const_iterator first,
                                    std::vector<edge_type>::const_iterator last);

// One line as an open two-corner chain, one arc as an open one-vertex chain.
db_cad2::figure_type edge_figure(const edge_type& edge);

// The pattern cut at edge `index`: the run of edges before it and the run after it, each an
// open chain (a run without edges gives none), and the edge itself. False for an index beyond
// the edges.
bool split_at_edge(const db_cad2::pattern_type& pattern, std::size_t index,
                   std::vector<db_cad2::figure_type>& runs, edge_type& removed);

// The edge an entry stands for: its element index; for a whole figure edge 0 when the figure
// has one edge and edge 1 (the middle one) when it has three. -1 when there is none.
int picked_edge(const selected_geom& entry);

} // namespace mware
