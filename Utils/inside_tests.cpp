#include "Utils/inside_tests.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/geom_nearest.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/ray_crossings.h"

#include <algorithm>
#include <cmath>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;

namespace {

constexpr double kMergeTolerance = 0.001;
constexpr double kOnOutline = 1e-6;

// A horizontal ray at height y over [x_min, x_max] and the x of its crossings.
struct Ray {
    double y;
    double x_min;
    double x_max;
    std::vector<double> crossings;

    void add(double x) {
        if (x >= x_min && x <= x_max)
            crossings.push_back(x);
    }
};

// Lines and arcs meet the ray under one half-open rule (usrcl's ray crossings), so a joint of
// a line and an arc near the ray is counted exactly once.
void cross_segment(const dpoint2& p0, const dpoint2& p1, Ray& ray) {
    usrcl::geometric::segment_ray_crossings(
        p0, p1, ray.y, [&](const usrcl::geometric::ray_crossing<double>& c) { ray.add(c.x); });
}

void cross_arc(const darc2& arc, Ray& ray) {
    usrcl::geometric::arc_ray_crossings(
        arc, ray.y, [&](const usrcl::geometric::ray_crossing<double>& c) { ray.add(c.x); });
}

void cross_path(const TutilsPath& path, Ray& ray) {
    const std::vector<TutilsVertex>& v = path.vertices;
    if (v.size() == 1 && v[0].radius > 0.0)
        cross_arc(darc2(dpoint2(v[0].x, v[0].y), v[0].radius, v[0].start_angle, v[0].end_angle),
                  ray);
    else if (v.size() == 2)
        cross_segment(dpoint2(v[0].x, v[0].y), dpoint2(v[1].x, v[1].y), ray);
}

int parity(const Ray& ray, double px) {
    const auto left = std::count_if(ray.crossings.begin(), ray.crossings.end(),
                                    [px](double x) { return x < px; });
    return left % 2 == 1 ? kPointInside : kPointOutside;
}

Ray ray_over(const TutilsLine& extent, double y) {
    return Ray{y, extent.points[0].x - 1.0, extent.points[1].x + 1.0, {}};
}

// Any strict crossing of the element with the edge.
bool element_crosses(const TutilsPath& edge, const TutilsLine& element) {
    const std::vector<TutilsVertex>& v = edge.vertices;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (v.size() != 1 && v.size() != 2)
        return false;
    if (element.radius == 0.0) {
        // (A segment, the gaps' and the lines' case: no arc vertex made for it, whose box would
        // take four cosines and sines of its end point's coordinates read as angles, nor a
        // segment of the edge's two ends, with its box and length.)
        return v.size() == 1 ? test_line_arc_cross(element, v[0], true, x1, y1, x2, y2) != 0
                             : segments_cross_inside(element, v[0], v[1]);
    }
    const TutilsVertex element_arc(element.points[0].x, element.points[0].y, element.radius,
                                   element.points[1].x, element.points[1].y);
    return v.size() == 1 ? test_arc_arc_cross(v[0], element_arc, true, x1, y1, x2, y2) != 0
                         : test_line_arc_cross(TutilsLine(v[0], v[1]), element_arc, true, x1, y1,
                                               x2, y2) != 0;
}

// A path of a list of paths or of references to them.
const TutilsPath& path_of(const TutilsPath& path) {
    return path;
}
const TutilsPath& path_of(const TutilsPath* path) {
    return *path;
}

// Whether the point lies within kOnOutline of any edge.
template <class Paths> bool on_outline(const Paths& paths, double px, double py) {
    for (const auto& each : paths) {
        const std::vector<TutilsVertex>& v = path_of(each).vertices;
        double d = kOnOutline + 1.0;
        int code = 0;
        if (v.size() == 1)
            geom_point_arc_distance(v[0].x, v[0].y, v[0].radius, v[0].start_angle, v[0].end_angle,
                                    px, py, d);
        else if (v.size() == 2)
            d = geom_point_segment_distance(px, py, v[0].x, v[0].y, v[1].x, v[1].y, code);
        if (d < kOnOutline)
            return true;
    }
    return false;
}

template <class Paths>
int point_in_paths(const Paths& paths, const TutilsLine& extent, double px, double py) {
    Ray ray = ray_over(extent, py);
    for (const auto& path : paths)
        cross_path(path_of(path), ray);
    return parity(ray, px);
}

// What an edge can reach: a line's box, an arc's whole circle's (read without trigonometry, and
// whatever the arc vertex's own box holds).
struct edge_reach {
    double x0, y0, x1, y1;
};

edge_reach reach_of(const TutilsPath& edge) {
    const std::vector<TutilsVertex>& v = edge.vertices;
    if (v.size() == 1)
        return {v[0].x - v[0].radius, v[0].y - v[0].radius, v[0].x + v[0].radius,
                v[0].y + v[0].radius};
    if (v.size() == 2)
        return {std::min(v[0].x, v[1].x), std::min(v[0].y, v[1].y), std::max(v[0].x, v[1].x),
                std::max(v[0].y, v[1].y)};
    return {0, 0, -1, -1}; // no edge: the tests find nothing on it
}

// Farther than this from an edge's reach, a segment neither crosses the edge nor ends on it:
// the crossing tests find points on both elements (their parameters snapped within a
// ten-thousandth of their ends), and an end on the outline lies within kOnOutline of it. Far
// above both, so that leaving such an edge out changes no answer.
constexpr double kReachMargin = 0.001;

bool segment_beyond(const edge_reach& e, const TutilsLine& segment) {
    const TutilsVertex& a = segment.points[0];
    const TutilsVertex& b = segment.points[1];
    return std::max(a.x, b.x) < e.x0 - kReachMargin || std::min(a.x, b.x) > e.x1 + kReachMargin ||
           std::max(a.y, b.y) < e.y0 - kReachMargin || std::min(a.y, b.y) > e.y1 + kReachMargin;
}

// The relation of a segment no edge crosses: each end on the outline (asked of the edges in
// `near`) or inside it (asked of every edge).
template <class Near, class Paths>
int ends_relation(const Near& near, const Paths& paths, const TutilsLine& extent,
                  const TutilsLine& segment) {
    int inside = 0;
    for (const TutilsVertex& end : segment.points) {
        if (on_outline(near, end.x, end.y))
            continue;
        inside += point_in_paths(paths, extent, end.x, end.y) == kPointInside ? 1 : 0;
    }
    return inside == 2   ? kSegmentInsideOutline
           : inside == 1 ? kSegmentOneEndInside
                         : kSegmentOutsideOutline;
}

// A straight segment's crossing and end-on-outline tests are asked only of the edges within its
// reach.
template <class Paths>
int segment_relation(const Paths& paths, const TutilsLine& extent, const TutilsLine& segment) {
    if (segment.radius != 0.0) {
        for (const auto& path : paths)
            if (element_crosses(path_of(path), segment))
                return kSegmentCrossesOutline;
        return ends_relation(paths, paths, extent, segment);
    }
    thread_local std::vector<const TutilsPath*> near;
    near.clear();
    for (const auto& path : paths)
        if (!segment_beyond(reach_of(path_of(path)), segment))
            near.push_back(&path_of(path));
    for (const TutilsPath* path : near)
        if (element_crosses(*path, segment))
            return kSegmentCrossesOutline;
    return ends_relation(near, paths, extent, segment);
}

} // namespace

void merge_close_points(std::list<std::pair<double, double>>& points) {
    std::list<std::pair<double, double>> kept;
    const std::pair<double, double>* previous = nullptr;
    for (const auto& p : points) {
        if (!previous || !is_same_value(p.first, previous->first, kMergeTolerance) ||
            !is_same_value(p.second, previous->second, kMergeTolerance))
            kept.push_back(p);
        previous = &p;
    }
    points.swap(kept);
}

int is_point_in_polyarc(const usrcl::geometric::dpolyarc2& outline, const double& px,
                        const double& py) {
    usrcl::geometric::drect2 hull;
    if (!rect_hull(outline, hull))
        return kPointOutside;
    Ray ray{py, hull.corner0().x() - 1.0, hull.corner1().x() + 1.0, {}};
    usrcl::geometric::dedge_list edges;
    usrcl::geometric::edges(outline, 0.001, edges);
    for (const auto& edge : edges) {
        if (const darc2* a = boost::get<darc2>(&edge)) {
            cross_arc(*a, ray);
        } else {
            const dline2& l = boost::get<dline2>(edge);
            cross_segment(l.point0(), l.point1(), ray);
        }
    }
    return parity(ray, px);
}

int is_point_in_paths(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                      const double& px, const double& py) {
    return point_in_paths(paths, extent, px, py);
}

int is_point_in_paths(const TutilsPathRefs& paths, const TutilsLine& extent, const double& px,
                      const double& py) {
    return point_in_paths(paths, extent, px, py);
}

int check_element_in_paths(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                           bool flag, const TutilsLine& element, bool /*strict*/) {
    double e0x = element.points[0].x, e0y = element.points[0].y;
    double e1x = element.points[1].x, e1y = element.points[1].y;
    if (element.radius != 0.0) {
        calc_arc_point(element.radius, element.points[0].x, element.points[0].y,
                       element.points[1].x, e0x, e0y);
        calc_arc_point(element.radius, element.points[0].x, element.points[0].y,
                       element.points[1].y, e1x, e1y);
    } else if (e0x > e1x) {
        std::swap(e0x, e1x);
        std::swap(e0y, e1y);
    }
    Ray ray0 = ray_over(extent, e0y);
    Ray ray1 = ray_over(extent, e1y);
    bool crosses = false;
    for (const TutilsPath& path : paths) {
        cross_path(path, ray0);
        cross_path(path, ray1);
        crosses = crosses || element_crosses(path, element);
    }
    if (crosses)
        return kElementCrosses;
    if (parity(ray0, e0x) == kPointInside && parity(ray1, e1x) == kPointInside)
        return flag ? kElementInsideFlagged : kElementInside;
    return kElementOutside;
}

int segment_outline_relation(const std::vector<TutilsPath>& paths, const TutilsLine& extent,
                             const TutilsLine& segment) {
    return segment_relation(paths, extent, segment);
}

int segment_outline_relation(const TutilsPathRefs& paths, const TutilsLine& extent,
                             const TutilsLine& segment) {
    return segment_relation(paths, extent, segment);
}

} // namespace cutils

namespace cutils {

int points_in_polygon(const std::vector<std::pair<double, double>>& points,
                      const std::vector<std::pair<double, double>>& polygon, bool strict) {
    if (points.empty() || polygon.size() < 3)
        return kPointsNoneInside;
    usrcl::geometric::dpolyarc2 outline;
    outline.closed = true;
    for (const auto& [x, y] : polygon)
        outline.arcs.push_back(usrcl::geometric::corner(usrcl::geometric::dpoint2(x, y)));
    std::size_t inside = 0;
    for (const auto& [x, y] : points) {
        const bool in = is_point_in_polyarc(outline, x, y) == kPointInside;
        if (strict && !in)
            return kPointsNoneInside;
        inside += in ? 1 : 0;
    }
    if (inside == points.size())
        return kPointsAllInside;
    return inside == 0 ? kPointsNoneInside : kPointsPartly;
}

} // namespace cutils
