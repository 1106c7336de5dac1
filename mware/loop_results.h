#pragma once

// The result figures of the closed-loop correction: duplicate loops found so that only the last
// of equal loops is kept, crossing loops grouped by nesting level, the arcs of a figure listed,
// and figures reduced to fewer edges.
//
// Grouping crossing loops is the template library's grouped alternation: group_intersecting_loops
// is usrcl::geometric::alternate_grouped, nest_intersecting_chains nesting_grouped and
// chains_intersect touches (usrcl/geometric2/composite2_alternate.h, nesting.h,
// chain_relations.h).

#include "mware/contour_records.h"

#include "usrcl/geometric2/arc2.h"

#include <vector>

namespace mware {

// Keep flags of the loops, in list order: with merge level 1 or more a full circle (one arc of
// a sweep of at least 2 pi - 0.01) equal within the tolerance to a later one loses its flag, with
// level 2 or more also a chain that runs through the same vertices as a later one, in either
// direction and from any start. Of equal loops the last survives. Only loops whose boxes overlap
// are compared.
void find_duplicate_loops(const tagged_figures& loops, double tolerance, int merge_level,
                          std::vector<bool>& keep);

// Whether two chains run through the same vertices within the tolerance: the same count, and
// centres, start and end points matching forwards or backwards from some start vertex.
bool same_chain(const contour_figure::polyarc_type& a, const contour_figure::polyarc_type& b,
                double tolerance);

// The group rebuilt: figures other than closed outlines first, then the outlines level by level,
// loops that cross each other sharing a level; holes (odd levels) negative.
void group_intersecting_loops(const contour_figure& group, contour_figure& out);

// The arcs of the figure (radius above 0), in visiting order; the list is replaced.
void collect_arcs(const contour_figure& figure, std::vector<usrcl::geometric::arc2<double>>& out);

// The figure's chains reduced with the two thresholds, other figures copied, into one group.
void reduce_figure(const contour_figure& figure, double line_threshold, double arc_threshold,
                   contour_figure& out);

// Runs of arcs on one circle merged within the threshold; lines kept as they are.
void reduce_chain_arcs(const contour_figure::polyarc_type& chain, double threshold,
                       contour_figure::polyarc_type& out);

// Every figure reduced and taken apart again, each piece keeping its figure's tag; with an arc
// reduce method other than 0 the arcs of every resulting chain are reduced as well.
void reduce_figures(tagged_figures& figures, int arc_reduce_method, double line_threshold,
                    double arc_threshold);

} // namespace mware
