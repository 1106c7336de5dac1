#include "mware/teardrop_scaling.h"

#include "Utils/geom_arcs.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace mware {

namespace {
using usrcl::math::kPi;
}

bool MakeTeardropPoints(const std::vector<cutils::TGeomStructure1>& selection,
                        const std::vector<cutils::TAperture>& apertures, double picked_x,
                        double picked_y, std::vector<std::pair<double, double>>& points) {
    if (selection.empty())
        return false;
    const cutils::TGeomStructure1& land = selection.front();
    if (land.third.vertices.empty() || land.first < 0 ||
        static_cast<std::size_t>(land.first) >= apertures.size())
        return false;
    const cutils::TAperture& pen = apertures[static_cast<std::size_t>(land.first)];
    if (pen.kind != cutils::apCircle)
        return false;
    const cutils::TutilsVertex& centre = land.third.vertices.front();
    const double radius = pen.size1 / 2.0;
    double t1x = 0.0, t1y = 0.0, t2x = 0.0, t2y = 0.0;
    if (!(radius > 0.0) || !cutils::geom_get_tangent_to_arc(centre.x, centre.y, radius, picked_x,
                                                            picked_y, t1x, t1y, t2x, t2y))
        return false;
    points.emplace_back(picked_x, picked_y);
    points.emplace_back(t2x, t2y);
    points.emplace_back(t1x, t1y);
    return true;
}

void ScaleSelectedPaths(const std::vector<std::pair<int, cutils::TutilsPath>>& selection,
                        const double& centre_x, const double& centre_y, const double& factor,
                        std::vector<std::pair<int, cutils::TutilsPath>>& out) {
    for (const auto& entry : selection) {
        out.push_back(entry);
        for (cutils::TutilsVertex& v : out.back().second.vertices) {
            v.x = (v.x - centre_x) * factor + centre_x;
            v.y = (v.y - centre_y) * factor + centre_y;
            if (v.arc) {
                v.radius *= std::fabs(factor);
                // A negative factor turns the drawing half a turn about the centre.
                if (factor < 0.0) {
                    v.start_angle += kPi;
                    v.end_angle += kPi;
                }
            }
            v.CalcRect();
        }
    }
}

} // namespace mware
