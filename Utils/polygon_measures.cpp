#include "Utils/polygon_measures.h"

#include "Utils/geom_arcs.h"

#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/oval2.h"

#include <cmath>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

namespace {

// The angle under which the polygon winds around p: about +-2 pi inside, about 0 outside.
// Edges that p lies on (between or at their ends) add nothing and set on_edge.
double winding_angle(const dpoint2& p, const std::vector<dpoint2>& polygon, bool& on_edge) {
    double sum = 0.0;
    on_edge = false;
    const std::size_t n = polygon.size();
    for (std::size_t j = 0; j < n; ++j) {
        const dpoint2 u = polygon[j] - p;
        const dpoint2 v = polygon[(j + 1) % n] - p;
        const double dot = geom_dot(u.x(), u.y(), v.x(), v.y());
        const double cross = geom_cross(u.x(), u.y(), v.x(), v.y());
        if (cross != 0.0 || dot > 0.0)
            sum += geom_direction_angle(dot, cross);
        else
            on_edge = true;
    }
    return sum;
}

// The outline as a closed path of point and arc vertices, ending at its own start.
TutilsPath path_of(const dpolyarc2& outline) {
    TutilsPath path;
    for (const darc2& v : outline.arcs) {
        TutilsVertex vertex(v.center.x(), v.center.y());
        if (v.radius != 0.0)
            vertex =
                TutilsVertex(v.center.x(), v.center.y(), v.angle0(), v.angle1(), v.radius, true);
        path.vertices.push_back(vertex);
    }
    if (!outline.arcs.empty()) {
        const darc2& first = outline.arcs.front();
        const dpoint2 start = first.radius == 0.0 ? first.center : first.point0();
        path.vertices.emplace_back(start.x(), start.y());
    }
    return path;
}

dpoint2 arc_end(const TutilsVertex& v) {
    return dpoint2(v.x + v.radius * std::cos(v.end_angle), v.y + v.radius * std::sin(v.end_angle));
}

bool is_arc(const TutilsVertex& v) {
    return v.arc && v.radius > 0.0;
}

} // namespace

int geom_check_figure_in(const std::vector<dpoint2>& tested, const std::vector<dpoint2>& polygon,
                         bool strict) {
    bool some_inside = false;
    bool all_inside = true;
    for (const dpoint2& p : tested) {
        bool on_edge = false;
        const double sum = winding_angle(p, polygon, on_edge);
        // A vertex on an edge never leaves all-inside set, but the other edges' angles may still
        // place it inside.
        if (on_edge) {
            if (strict)
                return kNoneInside;
            all_inside = false;
        }
        if (sum <= -kPi || sum >= kPi) {
            some_inside = true;
        } else {
            if (strict)
                return kNoneInside;
            all_inside = false;
        }
    }
    if (!some_inside)
        return kNoneInside;
    return all_inside ? kAllInside : kSomeInside;
}

double geom_path_area(const TutilsPath& path) {
    const std::vector<TutilsVertex>& v = path.vertices;
    double area = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const TutilsVertex& a = v[i];
        const TutilsVertex& b = v[(i + 1) % v.size()];
        area += 0.5 * (a.x * b.y - a.y * b.x);
    }
    return area;
}

void geom_stroke_outlines(const TutilsPath& path, const double& width,
                          std::vector<TutilsPath>& outlines) {
    const std::vector<TutilsVertex>& v = path.vertices;
    if (v.empty())
        return;
    const double half = width * 0.5;
    dpoint2 running = is_arc(v[0]) ? arc_end(v[0]) : dpoint2(v[0].x, v[0].y);
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (is_arc(v[i])) {
            const darc2 arc(dpoint2(v[i].x, v[i].y), v[i].radius, v[i].start_angle, v[i].end_angle);
            outlines.push_back(
                path_of(usrcl::geometric::dbean2(arc, half, true, false, true, true).polyarc()));
            running = arc.point1();
        } else {
            const dpoint2 next(v[i].x, v[i].y);
            outlines.push_back(path_of(
                usrcl::geometric::doval2(running, next, half, true, false, true, true).polyarc()));
            running = next;
        }
    }
}

} // namespace cutils
