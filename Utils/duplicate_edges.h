#pragma once

// Removing what repeats of a set of chains: every edge loses what an earlier edge already
// covers (the same arc either way round, the same line either way round, or a line lying on an
// earlier line), so a path is not cut twice.

#include "Utils/land_keepouts.h"

#include "usrcl/geometric2/region1.h"

namespace mware {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::detail::region1;

// Empties the later arc's region when it repeats the earlier arc, either way round, within eps.
void same_arc(const darc2& later, const darc2& earlier, double eps, region1& region);
// Removes from the later line's region what lies on the earlier line within eps.
void subtract_overlap_line(const dline2& later, const dline2& earlier, double eps, region1& region);
// t with q's projection at p0 + t (p1 - p0); false for p0 == p1.
bool line_param_of_point(const dpoint2& p0, const dpoint2& p1, const dpoint2& q, double& t);

// The edges of the chains (tolerance eps) with what repeats removed, as one-edge chains; pieces
// not longer than eps are dropped. True when the number of intervals left differs from the
// number of edges; with no edge at all, false and `result` untouched.
bool remove_duplicate_edges(const dpolyarc2s_type& chains, double eps, dpolyarc2s_type& result);

} // namespace mware
