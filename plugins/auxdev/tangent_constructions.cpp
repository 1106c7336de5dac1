#include "plugins/auxdev/tangent_constructions.h"

#include <cmath>

namespace auxdev {

bool IsCircleFigure(const cutils::TutilsPath& path) {
    return path.vertices.size() == 1;
}

bool TangentFromPoint(double px, double py, double dx, double dy, const cutils::TutilsPath& circle,
                      TPointList& line) {
    if (!IsCircleFigure(circle))
        return false;
    double cx = circle.vertices[0].x, cy = circle.vertices[0].y, r = circle.vertices[0].radius;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!get_tangent_to_arc(cx, cy, r, px, py, x1, y1, x2, y2))
        return false;
    const double d1 = get_distance(dx, dy, x1, y1);
    const double d2 = get_distance(dx, dy, x2, y2);
    if (d1 < d2)
        line = {{px, py}, {x1, y1}};
    else
        line = {{px, py}, {x2, y2}};
    return true;
}

namespace {

// base + rot((x, y), angle)
std::pair<double, double> Placed(double bx, double by, double x, double y, double angle) {
    double rx = 0, ry = 0;
    get_rotaterpoint(x, y, angle, rx, ry);
    return {bx + rx, by + ry};
}

} // namespace

bool OuterTangents(const std::vector<cutils::TutilsPath>& circles,
                   std::vector<TPointList>& lines) {
    if (circles.size() != 2 || !IsCircleFigure(circles[0]) || !IsCircleFigure(circles[1]))
        return false;
    const cutils::TutilsVertex& c0 = circles[0].vertices[0];
    const cutils::TutilsVertex& c1 = circles[1].vertices[0];
    if (c0.x == c1.x && c0.y == c1.y)
        return false;
    double x0 = c0.x, y0 = c0.y, x1 = c1.x, y1 = c1.y;
    const double d = get_distance(x0, y0, x1, y1);

    // The larger circle is the base; equal circles take the first.
    const bool first_is_base = c0.radius >= c1.radius;
    const cutils::TutilsVertex& base = first_is_base ? c0 : c1;
    const cutils::TutilsVertex& other = first_is_base ? c1 : c0;
    const double R = base.radius;
    const double theta = std::atan2(other.y - base.y, other.x - base.x);
    double alpha = 0, length = d;
    if (c0.radius != c1.radius) {
        const double r = other.radius;
        if (R - d > r)
            return false; // the smaller circle lies inside the larger one
        alpha = std::asin((R - r) / d);
        length = d * std::cos(alpha);
    }
    lines.clear();
    lines.push_back({Placed(base.x, base.y, 0, -R, theta + alpha),
                     Placed(base.x, base.y, length, -R, theta + alpha)});
    lines.push_back({Placed(base.x, base.y, 0, R, theta - alpha),
                     Placed(base.x, base.y, length, R, theta - alpha)});
    return true;
}

} // namespace auxdev
