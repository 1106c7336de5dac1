// Bulge arcs. The centre lies on the chord's perpendicular bisector, at the half chord divided
// by the tangent of half the included angle: on the left of the chord for a counter-clockwise
// arc of less than a half turn, on the right beyond it (the sign of the tangent says which).

#include "Utils/dxf_bulge.h"

#include "Utils/dxf_import.h"
#include "Utils/utils_math.h"
#include "platform/sysutils.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

void GetDXFBulge(double& centre_x, double& centre_y, double& start_angle, double& end_angle,
                 double& radius, const TdxfPoint& start, const TdxfPoint& end, double bulge) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    if (dx == 0.0 && dy == 0.0)
        throw EMathError("Ellegal start/end point at bulge-arc in GetDXFBulge function");
    if (bulge == 0.0 || !std::isfinite(bulge))
        throw std::runtime_error("GetDXFBulge() : Ellegal bulge value");
    const double chord = std::hypot(dx, dy);
    const double half_angle = 2.0 * std::atan(bulge);
    // Signed distance of the centre from the chord's midpoint, to the left of start -> end.
    const double distance = (chord / 2.0) / std::tan(half_angle);
    const double cx = (start.x + end.x) / 2.0 - dy / chord * distance;
    const double cy = (start.y + end.y) / 2.0 + dx / chord * distance;
    double a0 = 0.0;
    double a1 = 0.0;
    calc_se_angles(start.x, start.y, end.x, end.y, cx, cy, bulge < 0.0, a0, a1);
    centre_x = cx;
    centre_y = cy;
    radius = std::hypot(start.x - cx, start.y - cy);
    start_angle = a0;
    end_angle = a1;
}

void scale_dxf_point(double& x, double& y, const TDXFEntitiesParam& param, double factor) {
    x *= param.scale_x;
    y *= param.scale_y;
    if (param.apply_offset_x)
        x += param.offset_x;
    if (param.apply_offset_y)
        y += param.offset_y;
    x *= factor;
    y *= factor;
}

} // namespace cutils
