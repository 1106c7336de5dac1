#pragma once

// Tagged figures and the correction net: figures become net edges carrying their tags, and a
// repaired net becomes figures again, one per edge, one group of all edges, the closed loops
// found in it, or its edges chained into maximal runs of one tag.
//
// The net's own operations serve under their names in the net (usrcl/geometric2/net2*.h):
// building the net from tagged figures is net2::transform, loop extraction net2::extract_loops
// and net2::trace_closed_paths, the fent list net2::find_short_edges, the loop overlyings
// net2::find_aux_overlyings and net2::remove_aux_overlyings, the free ends net2::end_points.

#include "mware/contour_records.h"

#include "usrcl/geometric2/net2_types.h"

#include <vector>

namespace mware {

using contour_chain = contour_figure::polyarc_type;
using contour_chains = std::vector<contour_chain>;

// The net's edges from the figures' chains (each edge with its figure's tag); every shape that
// is not a chain goes, with its tag, to the leftover list, which is replaced.
void build_net_from_figures(const tagged_figures& figures, RectiformNet& net,
                            tagged_figures& leftovers);

// The edge as an open chain: one arc, or two corners from its start to its end. With `flatten`
// an arc becomes chords at most `step` long; it is kept whole when the step cannot cut it (not a
// positive number, or far too small for the arc).
contour_chain edge_chain(const RectiformNet::edge_type& edge, bool flatten, double step);

// Appends one open chain per edge in edge order (edge_chain), with the edge's tag.
void net_edges_to_figures(const RectiformNet& net, bool flatten, double step, tagged_figures& out);

// One group of an open chain per edge, in edge order, without tags.
void net_to_composite(const RectiformNet& net, contour_figure& out);

// Appends the closed loops of the net to the list with tag -1 and leaves in the net the edges
// of no loop; exact duplicate edges are dropped. `marked` receives the loop edges that carry
// the edge mark; `work` is the working net of the tracing.
void extract_net_loops(RectiformNet& net, tagged_figures& loops, RectiformNet& marked,
                       RectiformNet& work);

// The free end points of the net (points with one edge end), in point order.
void list_end_vertices(const RectiformNet& net, std::vector<RectiformNet::point_type>& out);

// Chains the net's edges into maximal runs that pass only through points of two edge ends and
// keep one tag; each run becomes one chain in the direction of its lowest edge, closed when it
// comes back to its start. The list is replaced, the net left empty.
void chain_net_edges(RectiformNet& net, tagged_figures& out);

} // namespace mware
