#include "Utils/narrow_line_clearance.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_clearance.h"
#include "Utils/geom_nearest.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cutils {

namespace {

// Parameters along the path closer than this count as one.
constexpr double kSameParameter = 1e-9;

TutilsLine through(double x1, double y1, double x2, double y2) {
    return TutilsLine(x1, y1, x2, y2);
}

void add_circle(const TutilsLine& path, double cx, double cy, double r, std::vector<double>& cuts) {
    double t1 = 0, t2 = 0;
    if (r > 0 && line_circle_params(TutilsVertex(cx, cy, 0.0, 0.0, r, true), path, t1, t2)) {
        cuts.push_back(t1);
        cuts.push_back(t2);
    }
}

void add_line(const TutilsLine& path, const TutilsLine& line, std::vector<double>& cuts) {
    double u = 0, v = 0;
    if (line_line_params(path, line, u, v))
        cuts.push_back(u);
}

// The borders of the zone round a straight edge.
void straight_edge_cuts(const TutilsLine& path, const TutilsLine& edge, double r,
                        std::vector<double>& cuts) {
    const TutilsVertex &e0 = edge.points[0], &e1 = edge.points[1];
    add_circle(path, e0.x, e0.y, r, cuts);
    add_circle(path, e1.x, e1.y, r, cuts);
    const double length = std::hypot(e1.x - e0.x, e1.y - e0.y);
    if (length == 0)
        return;
    const double nx = -(e1.y - e0.y) / length * r, ny = (e1.x - e0.x) / length * r;
    add_line(path, through(e0.x + nx, e0.y + ny, e1.x + nx, e1.y + ny), cuts);
    add_line(path, through(e0.x - nx, e0.y - ny, e1.x - nx, e1.y - ny), cuts);
    add_line(path, through(e0.x, e0.y, e0.x + nx, e0.y + ny), cuts);
    add_line(path, through(e1.x, e1.y, e1.x + nx, e1.y + ny), cuts);
}

// The borders of the zone round an arc edge.
void arc_edge_cuts(const TutilsLine& path, const TutilsLine& edge, double r,
                   std::vector<double>& cuts) {
    const double cx = edge.points[0].x, cy = edge.points[0].y, radius = std::fabs(edge.radius);
    add_circle(path, cx, cy, radius + r, cuts);
    add_circle(path, cx, cy, radius - r, cuts);
    for (const double angle : {edge.points[1].x, edge.points[1].y}) {
        const double ex = cx + radius * std::cos(angle), ey = cy + radius * std::sin(angle);
        add_circle(path, ex, ey, r, cuts);
        add_line(path, through(cx, cy, ex, ey), cuts);
    }
}

double distance_to_edge(const TutilsLine& edge, double px, double py) {
    if (edge.radius == 0) {
        int code = 0;
        return geom_point_segment_distance(px, py, edge.points[0].x, edge.points[0].y,
                                           edge.points[1].x, edge.points[1].y, code);
    }
    double d = 0;
    geom_point_arc_distance(edge.points[0].x, edge.points[0].y, std::fabs(edge.radius),
                            edge.points[1].x, edge.points[1].y, px, py, d);
    return d;
}

// The stretches [from, to] of the path that lie within r of the edge, in order.
std::vector<std::pair<double, double>> near_stretches(const TutilsLine& path,
                                                      const TutilsLine& edge, double r) {
    std::vector<double> cuts = {0.0, 1.0};
    if (edge.radius == 0)
        straight_edge_cuts(path, edge, r, cuts);
    else
        arc_edge_cuts(path, edge, r, cuts);
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(),
                              [](double t) { return !(t >= 0.0 && t <= 1.0); }),
               cuts.end());
    std::sort(cuts.begin(), cuts.end());
    const TutilsVertex &p0 = path.points[0], &p1 = path.points[1];
    std::vector<std::pair<double, double>> near;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const double a = cuts[k], b = cuts[k + 1];
        if (b - a < kSameParameter)
            continue;
        const double m = (a + b) / 2;
        if (distance_to_edge(edge, p0.x + m * (p1.x - p0.x), p0.y + m * (p1.y - p0.y)) >= r)
            continue;
        if (!near.empty() && a - near.back().second < kSameParameter)
            near.back().second = b;
        else
            near.emplace_back(a, b);
    }
    return near;
}

// The path with one end moved to parameter t; the vertices keep their other fields.
TutilsLine moved_end(const TutilsLine& path, bool start, double t) {
    TutilsVertex a = path.points[0], b = path.points[1];
    TutilsVertex& moved = start ? a : b;
    moved.x = path.points[0].x + t * (path.points[1].x - path.points[0].x);
    moved.y = path.points[0].y + t * (path.points[1].y - path.points[0].y);
    moved.CalcRect();
    TutilsLine out(a, b);
    out.margin_x = path.margin_x;
    out.margin_y = path.margin_y;
    return out;
}

} // namespace

int narrow_line_clearance(const TutilsLine& edge, const double& edge_width, const TutilsLine& path,
                          const double& diameter, const double& tolerance, TutilsLine& out) {
    const double r = edge_width / 2 + diameter / 2 - tolerance;
    if (r <= 0)
        return kStrokesClear;
    const std::vector<std::pair<double, double>> near = near_stretches(path, edge, r);
    if (near.empty())
        return kStrokesClear;
    if (near.size() == 1) {
        const auto [from, to] = near.front();
        if (from == 0.0 && to < 1.0) {
            out = moved_end(path, true, to);
            return kStrokeStartTooClose;
        }
        if (to == 1.0 && from > 0.0) {
            out = moved_end(path, false, from);
            return kStrokeEndTooClose;
        }
    }
    return kToolPathCutsCopper;
}

} // namespace cutils
