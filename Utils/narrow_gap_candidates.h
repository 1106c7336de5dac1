#pragma once

// Where two copper edges come closest: the candidate gaps between two line edges, a line edge
// and an arc edge, or two arc edges, each as a width and a gap segment from a point on one edge
// to a point on the other. The narrow-path search measures every facing pair of edges with
// these and keeps the candidates whose width lies between its bounds.
//
// A line edge is a straight TutilsLine from points[0] (L0) to points[1] (L1). An arc edge is an
// arc TutilsVertex: centre (x, y), radius, start and end angle; a sweep of exactly 2 pi is a
// full circle. Candidates are appended to the two parallel vectors.

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace cutils {

// Whether the point lies on the arc's sweep (ends included).
bool narrow_point_in_sweep(const TutilsVertex& arc, double x, double y);

// Candidates between two segments: L1 to M1, and the perpendiculars from L1 onto M and from M1
// onto L whose feet lie on the other segment. Only the second end points are used: along a
// closed outline every vertex is the second end of exactly one edge. With `region` set, two
// segments that cross give nothing (false).
bool GetLineLineGaps(const TutilsLine& first, const TutilsLine& second, bool region,
                     std::vector<double>& widths, std::vector<TutilsLine>& segments);

// Candidates between a segment and an arc: the radial gap where the perpendicular from the
// centre meets the segment, the arc's ends against the segment, and (unless both edges belong
// to one outline) the arc's ends against the segment's nearer end. False when the
// perpendicular from the centre misses the segment, or, with `region`, when they cross.
bool GetLineArcGaps(const TutilsLine& line, const TutilsVertex& arc, bool region, bool same_contour,
                    std::vector<double>& widths, std::vector<TutilsLine>& segments);

// Candidates between two arcs: the facing points on the line of centres, the ring gap where
// one circle lies within the other (also for concentric arcs), and a full circle against the
// other arc's end. With `region`, two arcs that cross give nothing (false).
bool GetArcArcGaps(const TutilsVertex& first, const TutilsVertex& second, bool region,
                   std::vector<double>& widths, std::vector<TutilsLine>& segments);

} // namespace cutils
