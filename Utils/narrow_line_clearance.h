#pragma once

// Whether a tool path of the narrow-path conversion keeps clear of one copper edge: the tool of
// diameter d along the straight path may come no nearer to the edge (a line, or an arc record
// with its centre in points[0] and its angles in points[1]) than half the edge's width plus
// half the tool, less the tolerance. Where the path comes too near only at one of its ends, it
// is shortened there until it keeps clear.
//
// The stretches of the path that come too near are found exactly: the path is cut where it
// meets the borders of the edge's clearance zone (circles round the edge's ends, the sides of
// its band, for an arc the two concentric circles and the rays of its ends), and each piece
// between two cuts lies wholly inside or wholly outside the zone.

#include "Utils/stroke_clearance.h"

#include "usrcl/io/utils_geom.h"

namespace cutils {

// Results besides kStrokesClear (0), kStrokeStartTooClose (4) and kStrokeEndTooClose (5).
constexpr int kToolPathCutsCopper = 3;

// kStrokesClear; kStrokeStartTooClose or kStrokeEndTooClose with `out` the path shortened at
// that end (its vertices' other fields kept); kToolPathCutsCopper when the path comes too near
// anywhere else (in its middle, at both ends, or all along). `out` is written only when
// shortened.
int narrow_line_clearance(const TutilsLine& edge, const double& edge_width, const TutilsLine& path,
                          const double& diameter, const double& tolerance, TutilsLine& out);

} // namespace cutils
