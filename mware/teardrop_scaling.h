#pragma once

// Geometry of two drawing commands: the corners of a teardrop from a picked point to a round
// land, and scaled copies of the selected paths.

#include "Utils/aperture.h"
#include "usrcl/io/utils_geom.h"

#include <utility>
#include <vector>

namespace mware {

// The picked point and the two points where the tangents from it touch the land of the first
// selected path (a flash or path drawn with a circular aperture: its first vertex is the centre,
// half the aperture's size the radius), appended to points in the order picked point, second
// tangent point, first tangent point. False when nothing was appended: an empty selection, a
// path without vertex or pen, a pen that is no circle, or a picked point on or inside the land.
bool MakeTeardropPoints(const std::vector<cutils::TGeomStructure1>& selection,
                        const std::vector<cutils::TAperture>& apertures, double picked_x,
                        double picked_y, std::vector<std::pair<double, double>>& points);

// Appends to out a copy of every path of selection scaled by factor about the centre: arc radii
// scale by the factor's size and keep their angles (a negative factor turns them half a turn).
void ScaleSelectedPaths(const std::vector<std::pair<int, cutils::TutilsPath>>& selection,
                        const double& centre_x, const double& centre_y, const double& factor,
                        std::vector<std::pair<int, cutils::TutilsPath>>& out);

} // namespace mware
