#pragma once

// Measures on whole vertex lists: whether the vertices of one polygon lie inside another, the
// signed area of a path's vertex polygon, the outlines of a path drawn with a pen width, and
// the vertices of a regular polygon aperture.

#include "Utils/utils_math.h"

#include "usrcl/geometric2/point2.h"
#include "usrcl/io/utils_geom.h"

#include <vector>

namespace cutils {

// Results of geom_check_figure_in.
constexpr int kAllInside = 1;
constexpr int kSomeInside = 0;
constexpr int kNoneInside = 2;

// Whether the vertices of `tested` lie inside the closed polygon `polygon`, by the angle under
// which the polygon winds around each vertex (either orientation). A vertex on an edge does not
// count as inside. strict: kNoneInside as soon as one vertex is not inside.
int geom_check_figure_in(const std::vector<usrcl::geometric::dpoint2>& tested,
                         const std::vector<usrcl::geometric::dpoint2>& polygon, bool strict);

// The signed area of the path's vertices taken as a closed polygon (positive counter-clockwise);
// an arc vertex contributes its centre.
double geom_path_area(const TutilsPath& path);

// One closed outline per segment or arc of the path drawn with the pen width (round ends),
// appended to `outlines`; each ends with a copy of its start point. An arc at the first vertex
// only gives the start.
void geom_stroke_outlines(const TutilsPath& path, const double& width,
                          std::vector<TutilsPath>& outlines);

// The vertices of a regular polygon of `count` corners (3 at least) on the circle of the
// diameter, the first at `rotation` degrees, counter-clockwise: the point (cx + d / 2, cy) turned
// about the origin. The callers pass the centre (0, 0) and place the aperture later. One polygon
// is appended to the list, whose elements hold `points` of (x, y, radius, start, end) records.
template <class PolygonList>
bool geom_regular_polygon(const double& cx, const double& cy, const double& diameter, int count,
                          const double& rotation, PolygonList& polygons) {
    if (count < 3)
        count = 3;
    typename PolygonList::value_type polygon;
    const double step = 360.0 / count;
    double angle = rotation;
    for (int k = 0; k < count; ++k) {
        double x = 0, y = 0;
        calc_rotate_point_deg(cx + diameter * 0.5, cy, angle, x, y);
        polygon.points.emplace_back(x, y, 0.0, 0.0, 0.0);
        angle += step;
    }
    polygons.push_back(polygon);
    return true;
}

} // namespace cutils
