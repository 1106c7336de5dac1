#include "mware/hit_tests.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_nearest.h"
#include "Utils/polygon_measures.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc_line_intersection.h"

#include "usrcl/container/box_rtree.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

// A rectangle with its corners in order.
struct box_bounds {
    double min_x, min_y, max_x, max_y;
};

box_bounds bounds_of(const geo::rect2<double>& r) {
    return {
        std::min(r.corners[0].x(), r.corners[1].x()), std::min(r.corners[0].y(), r.corners[1].y()),
        std::max(r.corners[0].x(), r.corners[1].x()), std::max(r.corners[0].y(), r.corners[1].y())};
}

bool pattern_box(const db_cad2::pattern_type& pattern, box_bounds& out) {
    geo::rect2<double> r;
    if (!pattern.get_rect_hull(r))
        return false;
    out = bounds_of(r);
    return true;
}

bool near_box(const box_bounds& b, double x, double y, double tolerance) {
    return b.min_x - tolerance <= x && x <= b.max_x + tolerance && b.min_y - tolerance <= y &&
           y <= b.max_y + tolerance;
}

double point_distance(const geo::dpoint2& a, double x, double y) {
    return std::hypot(a.x() - x, a.y() - y);
}

// The distance at which the arc passes the point, by its crossings with the ray from its
// centre, then by its end points; false when none lies within the tolerance.
bool arc_hit(const geo::darc2& arc, double x, double y, double tolerance, double& distance) {
    geo::dpoint2 p1, p2;
    double u1 = 0, u2 = 0, t1 = 0, t2 = 0;
    const geo::dline2 ray(arc.center, geo::dpoint2(x, y));
    if (!geo::intersect_arc_line(arc, ray, p1, p2, u1, u2, t1, t2))
        return false; // the point is the centre
    const geo::dpoint2 candidates[] = {p1, p2};
    const double params[] = {u1, u2};
    for (int i = 0; i < 2; ++i) {
        const double d = point_distance(candidates[i], x, y);
        if (params[i] > 0 && params[i] < 1 && d <= tolerance) {
            distance = d;
            return true;
        }
    }
    for (const double angle : {arc.angle0(), arc.angle1()}) {
        const geo::dpoint2 end(arc.center.x() + arc.radius * std::cos(angle),
                               arc.center.y() + arc.radius * std::sin(angle));
        const double d = point_distance(end, x, y);
        if (d <= tolerance) {
            distance = d;
            return true;
        }
    }
    return false;
}

// Exchange forms of an edge for the crossing tests.
struct exchange_edge {
    bool arc = false;
    cutils::TutilsLine line;
    cutils::TutilsVertex circle;
};

exchange_edge exchange_of(const geo::dedge2& edge) {
    exchange_edge out;
    if (const geo::darc2* a = boost::get<geo::darc2>(&edge)) {
        out.arc = true;
        out.circle =
            cutils::TutilsVertex(a->center.x(), a->center.y(), a->radius, a->angle0(), a->angle1());
        return out;
    }
    const geo::dline2& l = boost::get<geo::dline2>(edge);
    out.line = cutils::TutilsLine(l.point0().x(), l.point0().y(), l.point1().x(), l.point1().y());
    return out;
}

bool edges_cross(const exchange_edge& a, const exchange_edge& b) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!a.arc && !b.arc)
        return cutils::test_line_line_cross(a.line, b.line, false, x1, y1);
    if (a.arc && b.arc)
        return cutils::test_arc_arc_cross(a.circle, b.circle, false, x1, y1, x2, y2) != 0;
    const exchange_edge& line = a.arc ? b : a;
    const exchange_edge& arc = a.arc ? a : b;
    return cutils::test_line_arc_cross(line.line, arc.circle, false, x1, y1, x2, y2) != 0;
}

// The figure's vertices as a polygon: each line's start, each arc's centre, and the end of a
// last line.
std::vector<geo::dpoint2> relation_vertices(const db_cad2::pattern_type& pattern) {
    const auto& edges = pattern.edges();
    std::vector<geo::dpoint2> out;
    out.reserve(edges.size() + 1);
    for (const geo::dedge2& edge : edges) {
        if (const geo::darc2* a = boost::get<geo::darc2>(&edge))
            out.push_back(a->center);
        else
            out.push_back(boost::get<geo::dline2>(edge).point0());
    }
    if (!edges.empty())
        if (const geo::dline2* l = boost::get<geo::dline2>(&edges.back()))
            out.push_back(l->point1());
    return out;
}

using index_point = bg::model::point<double, 2, bg::cs::cartesian>;
using index_box = bg::model::box<index_point>;

index_box index_box_of(const geo::rect2<double>& r) {
    const box_bounds b = bounds_of(r);
    return index_box(index_point(b.min_x, b.min_y), index_point(b.max_x, b.max_y));
}

// Whether any element of one figure crosses or touches any element of the other; only pairs
// whose rectangles meet are tried.
bool any_edges_cross(const db_cad2::pattern_type& first, const db_cad2::pattern_type& second) {
    const auto& edges2 = second.edges();
    const auto& rects2 = second.rects();
    if (edges2.empty() || first.edges().empty())
        return false;
    std::vector<std::pair<index_box, std::size_t>> entries;
    entries.reserve(edges2.size());
    for (std::size_t j = 0; j < edges2.size(); ++j)
        entries.emplace_back(index_box_of(rects2[j]), j);
    const bgi::rtree<std::pair<index_box, std::size_t>, bgi::rstar<16>> tree(entries.begin(),
                                                                             entries.end());
    std::vector<exchange_edge> exchange2(edges2.size());
    std::vector<char> converted(edges2.size(), 0);
    const auto& edges1 = first.edges();
    const auto& rects1 = first.rects();
    for (std::size_t i = 0; i < edges1.size(); ++i) {
        const exchange_edge a = exchange_of(edges1[i]);
        for (auto it = tree.qbegin(bgi::intersects(index_box_of(rects1[i]))); it != tree.qend();
             ++it) {
            const std::size_t j = it->second;
            if (!converted[j]) {
                exchange2[j] = exchange_of(edges2[j]);
                converted[j] = 1;
            }
            if (edges_cross(a, exchange2[j]))
                return true;
        }
    }
    return false;
}

} // namespace

bool pattern_inside_window(const db_cad2::pattern_type& pattern, double xmin, double ymin,
                           double xmax, double ymax) {
    box_bounds b{};
    return pattern_box(pattern, b) && b.min_x >= xmin && b.max_x <= xmax && b.min_y >= ymin &&
           b.max_y <= ymax;
}

bool pattern_covers_window(const db_cad2::pattern_type& pattern, double xmin, double ymin,
                           double xmax, double ymax) {
    box_bounds b{};
    return pattern_box(pattern, b) && b.min_x <= xmin && b.max_x >= xmax && b.min_y <= ymin &&
           b.max_y >= ymax;
}

bool pattern_near_point(const db_cad2::pattern_type& pattern, double x, double y,
                        double tolerance) {
    box_bounds b{};
    return pattern_box(pattern, b) && near_box(b, x, y, tolerance);
}

bool hit_test_edges(const db_cad2::pattern_type& pattern, double x, double y, double tolerance,
                    bool lines_only, int& element_count, std::vector<double>& distances,
                    std::vector<int>& element_indexes) {
    element_count = 0;
    const auto& edges = pattern.edges();
    const auto& rects = pattern.rects();
    bool listed = false;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const box_bounds b = bounds_of(rects[i]);
        if (cutils::is_same_point(b.min_x, b.min_y, b.max_x, b.max_y, coincidence_tolerance))
            continue; // a zero-length element is neither counted nor listed
        ++element_count;
        if (!near_box(b, x, y, tolerance))
            continue;
        double distance = 0;
        if (const geo::darc2* arc = boost::get<geo::darc2>(&edges[i])) {
            if (arc->radius < coincidence_tolerance || lines_only ||
                !arc_hit(*arc, x, y, tolerance, distance))
                continue;
        } else {
            const geo::dline2& line = boost::get<geo::dline2>(edges[i]);
            cutils::geom_short_distance(line.point0().x(), line.point0().y(), line.point1().x(),
                                        line.point1().y(), x, y, distance);
            if (!(distance < tolerance))
                continue;
        }
        distances.push_back(distance);
        element_indexes.push_back(static_cast<int>(i));
        listed = true;
    }
    return listed;
}

int figure_relation(const db_cad2::pattern_type& first, const db_cad2::pattern_type& second) {
    const bool crossing = any_edges_cross(first, second);
    const std::vector<geo::dpoint2> polygon = relation_vertices(first);
    const std::vector<geo::dpoint2> tested = relation_vertices(second);
    int inside = relation_outside;
    if (!tested.empty() && !polygon.empty())
        inside = cutils::geom_check_figure_in(tested, polygon, false);
    if (crossing || inside == relation_crossing)
        return relation_crossing;
    return inside;
}

} // namespace mware
