#pragma once

// Polyline bulges as arcs, and the placing of a DXF point into model coordinates.

#include "Utils/dxf_groups.h"

namespace cutils {

struct TDXFEntitiesParam;

// The arc from `start` to `end` whose bulge (tangent of a quarter of the included angle) is
// `bulge`: positive turns counter-clockwise. Angles in radians. Raises EMathError for equal
// end points and std::runtime_error for a bulge of 0.
void GetDXFBulge(double& centre_x, double& centre_y, double& start_angle, double& end_angle,
                 double& radius, const TdxfPoint& start, const TdxfPoint& end, double bulge);

// x and y times the scales, plus the offsets whose switches are on, all times `factor`.
void scale_dxf_point(double& x, double& y, const TDXFEntitiesParam& param, double factor);

} // namespace cutils
