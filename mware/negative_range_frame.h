#pragma once

// The frame of the negative range: closed paths that bound the area an isolation-contour run of
// negative artwork clears. Each pass adds them to the contour layer as paths of their own. The
// frame is a picked rectangle, or the loops of the drawn board outline turned counter-clockwise.

#include "usrcl/io/utils_geom.h"

#include <vector>

namespace mware {

// The rectangle of two picked corners, in the order picked: (x1, y1), (x1, y2), (x2, y2),
// (x2, y1), (x1, y1). Its direction follows from the corners; it is not turned.
cutils::TutilsPath RectangleFramePath(double x1, double y1, double x2, double y2);

// The vertex order reversed; each arc keeps its sweep, its angles recomputed from its end points.
void ReverseFramePath(cutils::TutilsPath& path);

// The outline's paths as frame paths: closed, not filled, and turned counter-clockwise where
// their signed area is negative.
std::vector<cutils::TutilsPath> OutlineFramePaths(const std::vector<cutils::TutilsPath>& outline);

} // namespace mware
