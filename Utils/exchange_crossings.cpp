#include "Utils/exchange_crossings.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/checked_divide.h"

#include <cmath>

namespace cutils {

using usrcl::geometric::dcircle2;
using usrcl::geometric::dpoint2;

namespace {

constexpr double kParameterSnap = 0.0001;
constexpr double kStrictLineStart = 0.001;
constexpr double kStrictArcEnd = 0.000001;
constexpr double kRectTolerance = 0.0001;

bool open_unit(double t) {
    return t > 0.0 && t < 1.0;
}

dcircle2 circle_of(const TutilsVertex& v) {
    return dcircle2(dpoint2(v.x, v.y), v.radius, false, false);
}

int crossing_set(bool first, bool second, double qx1, double qy1, double qx2, double qy2,
                 double& x1, double& y1, double& x2, double& y2) {
    int set = 0;
    if (first) {
        x1 = qx1;
        y1 = qy1;
        set = 1;
    }
    if (second) {
        x2 = qx2;
        y2 = qy2;
        set |= 2;
    }
    return set;
}

void write_points(const dpoint2& q1, const dpoint2& q2, double& x1, double& y1, double& x2,
                  double& y2) {
    x1 = q1.x();
    y1 = q1.y();
    x2 = q2.x();
    y2 = q2.y();
}

// The end of the segment farther from the point (end 0 on a tie).
const TutilsVertex& far_end(const TutilsLine& line, double x, double y) {
    const double d0 = calc_distance(line.points[0].x, line.points[0].y, x, y);
    const double d1 = calc_distance(line.points[1].x, line.points[1].y, x, y);
    return d0 >= d1 ? line.points[0] : line.points[1];
}

// 0 when a's extent ends before b's begins, 2 when it begins after b's ends (the later test
// wins), 1 when they overlap; touching within the tolerance counts as apart.
int axis_relation(double a_min, double a_max, double b_min, double b_max) {
    int relation = 1;
    if (a_max <= b_min || is_same_value(a_max, b_min, kRectTolerance))
        relation = 0;
    if (a_min >= b_max || is_same_value(a_min, b_max, kRectTolerance))
        relation = 2;
    return relation;
}

} // namespace

bool vertex_angle(const TutilsVertex& v, double& angle) {
    if (v.x == 0.0 && v.y == 0.0)
        return false;
    angle = std::atan2(v.y, v.x);
    return true;
}

TutilsVertex line_point_at(const TutilsLine& line, double t) {
    const TutilsVertex& p0 = line.points[0];
    const TutilsVertex& p1 = line.points[1];
    return TutilsVertex(p0.x + (p1.x - p0.x) * t, p0.y + (p1.y - p0.y) * t, false);
}

bool line_line_params(const TutilsLine& a, const TutilsLine& b, double& u, double& v) {
    return line_line_params(a.points[0], a.points[1], b.points[0], b.points[1], u, v);
}

bool line_line_params(const TutilsVertex& a0, const TutilsVertex& a1, const TutilsVertex& b0,
                      const TutilsVertex& b1, double& u, double& v) {
    const double dax = a1.x - a0.x;
    const double day = a1.y - a0.y;
    const double dbx = b1.x - b0.x;
    const double dby = b1.y - b0.y;
    const double wx = b0.x - a0.x;
    const double wy = b0.y - a0.y;
    double k = 0.0;
    if (!usrcl::math::checked_divide(1.0, dbx * day - dax * dby, k))
        return false;
    u = snap_unit_parameter((dbx * wy - dby * wx) * k, kParameterSnap);
    v = snap_unit_parameter((dax * wy - day * wx) * k, kParameterSnap);
    return true;
}

bool line_line_cross(const TutilsLine& a, const TutilsLine& b, double& x, double& y, double& u,
                     double& v) {
    if (!line_line_params(a, b, u, v))
        return false;
    const TutilsVertex p = line_point_at(a, u);
    x = p.x;
    y = p.y;
    return true;
}

bool line_circle_params(const TutilsVertex& arc, const TutilsLine& line, double& t1, double& t2) {
    double a = 0, b = 0;
    if (!usrcl::geometric::intersect_circle_line(circle_of(arc), exchange_segment(line), a, b))
        return false;
    t1 = snap_unit_parameter(a, kParameterSnap);
    t2 = snap_unit_parameter(b, kParameterSnap);
    return true;
}

bool line_vertex_arc_cross(const TutilsVertex& arc, const TutilsLine& line, double& x1, double& y1,
                           double& x2, double& y2, double& s1, double& s2, double& t1, double& t2) {
    double lt1 = 0, lt2 = 0, a1 = 0, a2 = 0, ls1 = 0, ls2 = 0;
    if (!line_circle_params(arc, line, lt1, lt2))
        return false;
    const TutilsVertex q1 = line_point_at(line, lt1);
    const TutilsVertex q2 = line_point_at(line, lt2);
    if (!vertex_angle(TutilsVertex(q1.x - arc.x, q1.y - arc.y), a1) ||
        !vertex_angle(TutilsVertex(q2.x - arc.x, q2.y - arc.y), a2) ||
        !vertex_arc_parameter(arc.start_angle, arc.end_angle, a1, ls1) ||
        !vertex_arc_parameter(arc.start_angle, arc.end_angle, a2, ls2))
        return false;
    x1 = q1.x;
    y1 = q1.y;
    x2 = q2.x;
    y2 = q2.y;
    s1 = snap_unit_parameter(ls1, kParameterSnap);
    s2 = snap_unit_parameter(ls2, kParameterSnap);
    t1 = lt1;
    t2 = lt2;
    return true;
}

bool vertex_circles_cross(const TutilsVertex& c1, const TutilsVertex& c2, double& x1, double& y1,
                          double& x2, double& y2) {
    dpoint2 q1, q2;
    if (!geom_circles_cross(circle_of(c1), circle_of(c2), q1, q2))
        return false;
    write_points(q1, q2, x1, y1, x2, y2);
    return true;
}

bool vertex_circles_cross_angles(const TutilsVertex& c1, const TutilsVertex& c2, double& x1,
                                 double& y1, double& x2, double& y2, double& a1_from_c1,
                                 double& a2_from_c1, double& a1_from_c2, double& a2_from_c2) {
    dpoint2 q1, q2;
    if (!geom_circles_cross_angles(circle_of(c1), circle_of(c2), q1, q2, a1_from_c1, a2_from_c1,
                                   a1_from_c2, a2_from_c2))
        return false;
    write_points(q1, q2, x1, y1, x2, y2);
    return true;
}

bool vertex_arc_parameter(const double& a0, const double& a1, const double& angle, double& s) {
    return usrcl::geometric::arc_parameter(a0, a1, angle, s);
}

bool vertex_arcs_cross(const TutilsVertex& a, const TutilsVertex& b, double& x1, double& y1,
                       double& x2, double& y2, double& s1a, double& s2a, double& s1b, double& s2b) {
    dpoint2 q1, q2;
    if (!geom_arcs_circle_cross(exchange_arc(a), exchange_arc(b), q1, q2, s1a, s2a, s1b, s2b))
        return false;
    write_points(q1, q2, x1, y1, x2, y2);
    return true;
}

bool test_line_line_cross(const TutilsLine& a, const TutilsLine& b, bool strict, double& x,
                          double& y) {
    double u = 0, v = 0;
    if (!line_line_cross(a, b, x, y, u, v))
        return false;
    return strict ? open_unit(u) && open_unit(v) : is_unit_parameter(u) && is_unit_parameter(v);
}

bool segments_cross_inside(const TutilsLine& a, const TutilsVertex& b0, const TutilsVertex& b1) {
    double u = 0, v = 0;
    return line_line_params(a.points[0], a.points[1], b0, b1, u, v) && open_unit(u) && open_unit(v);
}

int test_line_arc_cross(const TutilsLine& line, const TutilsVertex& arc, bool strict, double& x1,
                        double& y1, double& x2, double& y2) {
    double qx1 = 0, qy1 = 0, qx2 = 0, qy2 = 0, s1 = 0, s2 = 0, t1 = 0, t2 = 0;
    if (!line_vertex_arc_cross(arc, line, qx1, qy1, qx2, qy2, s1, s2, t1, t2))
        return 0;
    const bool first = is_unit_parameter(s1) &&
                       (strict ? t1 >= kStrictLineStart && t1 < 1.0 : is_unit_parameter(t1));
    const bool second = is_unit_parameter(s2) && (strict ? open_unit(t2) : is_unit_parameter(t2));
    return crossing_set(first, second, qx1, qy1, qx2, qy2, x1, y1, x2, y2);
}

int test_arc_arc_cross(const TutilsVertex& a, const TutilsVertex& b, bool strict, double& x1,
                       double& y1, double& x2, double& y2) {
    double qx1 = 0, qy1 = 0, qx2 = 0, qy2 = 0, s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    if (!vertex_arcs_cross(a, b, qx1, qy1, qx2, qy2, s1a, s2a, s1b, s2b))
        return 0;
    // The parameters are not snapped, so a touch at an arc's end comes out a hair inside it:
    // strict tests keep a small margin from the ends of both arcs.
    const auto inside = [](double s) {
        return open_unit(s) && !is_same_value(s, 0.0, kStrictArcEnd) &&
               !is_same_value(s, 1.0, kStrictArcEnd);
    };
    const auto counts = [strict, &inside](double sa, double sb) {
        if (!strict)
            return is_unit_parameter(sa) && is_unit_parameter(sb);
        return inside(sa) && inside(sb);
    };
    return crossing_set(counts(s1a, s1b), counts(s2a, s2b), qx1, qy1, qx2, qy2, x1, y1, x2, y2);
}

bool test_line_crosses_paths(const std::vector<TutilsPath>& paths, const TutilsLine& line, int skip,
                             bool strict, double& x1, double& y1, double& x2, double& y2) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (skip != 0 && static_cast<std::size_t>(skip) == i)
            continue;
        const std::vector<TutilsVertex>& v = paths[i].vertices;
        if (v.size() == 1 && test_line_arc_cross(line, v[0], strict, x1, y1, x2, y2) != 0)
            return true;
        if (v.size() == 2 && test_line_line_cross(line, TutilsLine(v[0], v[1]), strict, x1, y1))
            return true;
    }
    return false;
}

int geom_crossing_angle(const TutilsLine& a, const TutilsLine& b, double& angle) {
    double x = 0, y = 0, u = 0, v = 0;
    if (!line_line_cross(a, b, x, y, u, v))
        return kNoCrossingAngle;
    const TutilsVertex& fa = far_end(a, x, y);
    const TutilsVertex& fb = far_end(b, x, y);
    if (!calc_vector_angle(x, y, fa.x, fa.y, fb.x, fb.y, angle))
        return kNoCrossingAngle;
    return is_unit_parameter(u) && is_unit_parameter(v) ? kCrossingWithinBoth
                                                        : kCrossingOnExtension;
}

namespace {

bool corners_contain(const TRectCorners& a, const TRectCorners& b) {
    return b.x0 >= a.x0 && b.x1 <= a.x1 && b.y0 >= a.y0 && b.y1 <= a.y1;
}

TRectCorners corners_of(const TutilsLine& line) {
    return {line.corners[0].x, line.corners[0].y, line.corners[1].x, line.corners[1].y};
}

} // namespace

bool rect_contains(const TutilsLine& a, const TutilsLine& b) {
    return corners_contain(corners_of(a), corners_of(b));
}

int geom_rect_distance(const TutilsLine& a, const TutilsLine& b, double& distance) {
    return geom_rect_distance(corners_of(a), corners_of(b), distance);
}

int geom_rect_distance(const TRectCorners& a, const TRectCorners& b, double& distance) {
    const int rx = axis_relation(a.x0, a.x1, b.x0, b.x1);
    const int ry = axis_relation(a.y0, a.y1, b.y0, b.y1);
    if (rx == 1 && ry == 1) {
        distance = 0.0;
        if (corners_contain(b, a))
            return kRectWithinOther;
        return corners_contain(a, b) ? kRectContainsOther : kRectOverlap;
    }
    if (ry == 1) {
        distance = rx == 0 ? b.x0 - a.x1 : a.x0 - b.x1;
        return kRectApart;
    }
    if (rx == 1) {
        distance = ry == 0 ? b.y0 - a.y1 : a.y0 - b.y1;
        return kRectApart;
    }
    // Apart in both directions: the two nearest corners.
    const double ax = rx == 0 ? a.x1 : a.x0;
    const double bx = rx == 0 ? b.x0 : b.x1;
    const double ay = ry == 0 ? a.y1 : a.y0;
    const double by = ry == 0 ? b.y0 : b.y1;
    distance = calc_distance(ax, ay, bx, by);
    return kRectApart;
}

} // namespace cutils
