#pragma once

// Edge pieces shared by the land-contour clips: points of an edge by parameter, sub-edges
// between two parameters, one-edge chains, and the arc-circle crossings the end trimming and
// the end caps use.

#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/polyarc2.h"

namespace mware {

using usrcl::geometric::darc2;
using usrcl::geometric::dedge2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

dpoint2 edge_point_at(const dedge2& edge, double t);
dpoint2 edge_start_point(const dedge2& edge);
dpoint2 edge_end_point(const dedge2& edge);

// The sub-arc from the angle at t0 to the angle at t1, same centre and radius.
darc2 sub_arc(const darc2& arc, double t0, double t1);
// The part of the edge between t0 and t1.
dedge2 sub_edge(const dedge2& edge, double t0, double t1);
// |radius x sweep| of an arc, the length of a line.
double edge_length(const dedge2& edge);

// Appends the edge as vertices: an arc as itself, a line as its two end corners.
void append_edge_vertices(const dedge2& edge, usrcl::geometric::dpolyarc2& chain);
// An open, unfilled, positive chain of one edge: one arc vertex, or two corner vertices.
usrcl::geometric::dpolyarc2 edge_chain(const dedge2& edge);

// The parameters along the arc of the two crossings of its circle with the circle of radius r
// about `center`, in the order of the circle crossing; false when the circles do not meet or
// r is 0.
bool arc_circle_params(const darc2& arc, const dpoint2& center, double r, double& t1, double& t2);

} // namespace mware
