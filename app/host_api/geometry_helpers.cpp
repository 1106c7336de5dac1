// The host API's geometry helpers: the geometry utilities' calculations, so that plug-ins get
// exactly the main program's results. Degenerate input that the utilities refuse with an
// error answers the helper's "nothing found" value here, since no error may reach a plug-in.

#include "app/host_api/host_api.h"

#include "Utils/exchange_crossings.h"
#include "Utils/geom_advanced.h"
#include "Utils/geom_arcs.h"
#include "Utils/geom_nearest.h"
#include "Utils/inside_tests.h"
#include "Utils/point_matching.h"
#include "Utils/utils_math.h"
#include "mware/hit_tests.h"
#include "usrcl/geometric2/point_distance.h"

#include <cmath>

namespace {

template <class R, class Work> R Guarded(R failure, Work&& work) {
    try {
        return work();
    } catch (...) {
        return failure;
    }
}

std::vector<cutils::TMatchPoint> MatchPoints(const TPointList& points) {
    std::vector<cutils::TMatchPoint> out;
    out.reserve(points.size());
    for (const auto& [x, y] : points)
        out.emplace_back(x, y);
    return out;
}

} // namespace

double get_distance(double& x1, double& y1, double& x2, double& y2) {
    return Guarded(0.0, [&] { return usrcl::geometric::calc_distance(x1, y1, x2, y2); });
}

int get_short_distance(double& ax, double& ay, double& bx, double& by, double& px, double& py,
                       double& x, double& y, double& distance) {
    return Guarded(0, [&] {
        return cutils::geom_get_short_distance(ax, ay, bx, by, px, py, x, y, distance);
    });
}

int get_check_vertline(double& ax, double& ay, double& bx, double& by, double& px, double& py,
                       double& x, double& y, double& distance) {
    return Guarded(0, [&] {
        return cutils::check_vertline(ax, ay, bx, by, px, py, x, y, distance) ? 1 : 0;
    });
}

int get_circumference(double& radius, double& start, double& end, double& length) {
    return Guarded(0, [&] {
        return cutils::geom_get_circumference(radius, start, end, length) ? 1 : 0;
    });
}

bool get_tangent_to_arc(double& cx, double& cy, double& radius, double& px, double& py,
                        double& x1, double& y1, double& x2, double& y2) {
    return Guarded(false, [&] {
        return cutils::geom_get_tangent_to_arc(cx, cy, radius, px, py, x1, y1, x2, y2);
    });
}

void get_rotaterpoint(double& x, double& y, double& angle, double& out_x, double& out_y) {
    Guarded(0, [&] {
        cutils::calc_rotate_point(x, y, angle, out_x, out_y);
        return 0;
    });
}

void get_arc_r_xy(double& radius, double& cx, double& cy, double angle, double& x, double& y) {
    x = cx + radius * std::cos(angle);
    y = cy + radius * std::sin(angle);
}

double match_coodinates(const TPointList& a, const TPointList& b) {
    return Guarded(0.0, [&] { return cutils::match_coodinates(MatchPoints(a), MatchPoints(b)); });
}

double eq_threshold() {
    return mware::coincidence_tolerance;
}

int geom_distance_rect(const cutils::TutilsLine& a, const cutils::TutilsLine& b,
                       double& distance) {
    return Guarded(0, [&] { return cutils::geom_rect_distance(a, b, distance); });
}

bool geom_line_line_cross(const usrcl::geometric::line2<double>& a,
                          const usrcl::geometric::line2<double>& b, double& x, double& y) {
    return Guarded(false, [&] { return cutils::geom_segment_cross(a, b, x, y); });
}

int geom_line_arc_cross(const usrcl::geometric::line2<double>& line,
                        const usrcl::geometric::arc2<double>& arc, double& x1, double& y1,
                        double& x2, double& y2) {
    return Guarded(0, [&] { return cutils::geom_segment_arc_cross(line, arc, x1, y1, x2, y2); });
}

int geom_arc_arc_cross(const usrcl::geometric::arc2<double>& a,
                       const usrcl::geometric::arc2<double>& b, double& x1, double& y1,
                       double& x2, double& y2) {
    return Guarded(0, [&] { return cutils::geom_arc_pair_cross(a, b, x1, y1, x2, y2); });
}

int geom_line_line_angle(const cutils::TutilsLine& a, const cutils::TutilsLine& b,
                         double& angle) {
    return Guarded(0, [&] { return cutils::geom_crossing_angle(a, b, angle); });
}

int geom_chk_fig_in(const TPointList& a, const TPointList& b, int strict) {
    return Guarded(cutils::kPointsPartly,
                   [&] { return cutils::points_in_polygon(a, b, strict != 0); });
}

int geom_intersection_vertices_line(const std::vector<cutils::TutilsPath>& paths,
                                    const cutils::TutilsLine& extent, bool flag,
                                    const cutils::TutilsLine& element, int strict) {
    return Guarded(0, [&] {
        return cutils::check_element_in_paths(paths, extent, flag, element, strict != 0);
    });
}

int geom_chk_fig_in1(const std::vector<cutils::TutilsPath>& paths,
                     const cutils::TutilsLine& extent, bool flag,
                     const cutils::TutilsLine& element, int strict) {
    return geom_intersection_vertices_line(paths, extent, flag, element, strict);
}
