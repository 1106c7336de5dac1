#include "mware/negative_range_frame.h"

#include "Utils/polygon_measures.h"
#include "Utils/utils_math.h"

#include <cmath>
#include <list>

namespace mware {

namespace {

cutils::TutilsVertex corner(double x, double y) {
    cutils::TutilsVertex v;
    v.x = x;
    v.y = y;
    v.arc = false;
    return v;
}

} // namespace

cutils::TutilsPath RectangleFramePath(double x1, double y1, double x2, double y2) {
    cutils::TutilsPath path;
    path.closed = true;
    path.filled = false;
    path.vertices = {corner(x1, y1), corner(x1, y2), corner(x2, y2), corner(x2, y1),
                     corner(x1, y1)};
    return path;
}

void ReverseFramePath(cutils::TutilsPath& path) {
    std::list<cutils::TutilsVertex> reversed;
    for (cutils::TutilsVertex v : path.vertices) {
        if (v.arc) {
            const double sx = v.x + v.radius * std::cos(v.start_angle);
            const double sy = v.y + v.radius * std::sin(v.start_angle);
            const double ex = v.x + v.radius * std::cos(v.end_angle);
            const double ey = v.y + v.radius * std::sin(v.end_angle);
            const bool clockwise = v.start_angle > v.end_angle;
            cutils::calc_se_angles(sx, sy, ex, ey, v.x, v.y, clockwise, v.start_angle, v.end_angle);
        }
        reversed.push_front(v);
    }
    path.vertices.assign(reversed.begin(), reversed.end());
}

std::vector<cutils::TutilsPath> OutlineFramePaths(const std::vector<cutils::TutilsPath>& outline) {
    std::vector<cutils::TutilsPath> frame;
    frame.reserve(outline.size());
    for (const cutils::TutilsPath& source : outline) {
        const double area = cutils::geom_path_area(source);
        frame.push_back(source);
        cutils::TutilsPath& path = frame.back();
        path.closed = true;
        path.filled = false;
        if (area < 0)
            ReverseFramePath(path);
    }
    return frame;
}

} // namespace mware
