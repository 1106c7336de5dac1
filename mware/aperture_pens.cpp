#include "mware/aperture_pens.h"

#include "Utils/polygon_measures.h"

#include "usrcl/geometric2/oval2.h"

#include <algorithm>

namespace mware {

namespace {

// A polygon aperture is given at least 3 and at most this many corners: RS-274X allows up to
// 12, and a count from a damaged table must not make the pen an unbounded list of points.
constexpr int most_polygon_corners = 360;

using figure = db_cad2::figure_type;
using point = usrcl::geometric::point2<double>;
using circle = usrcl::geometric::circle2<double>;

db_cad2::pen_type round_pen(double radius) {
    return db_cad2::pen_type(circle(point(0, 0), radius, true, false), Prop_Pen());
}

// An oblong lies along its longer side; equal sides make it round.
db_cad2::pen_type oblong_pen(double size_x, double size_y) {
    if (size_x == size_y)
        return round_pen(size_x / 2);
    const bool along_x = size_x > size_y;
    const double half_axis = (along_x ? size_x - size_y : size_y - size_x) / 2;
    const point p0 = along_x ? point(-half_axis, 0) : point(0, -half_axis);
    const point p1 = along_x ? point(half_axis, 0) : point(0, half_axis);
    const double radius = (along_x ? size_y : size_x) / 2;
    const usrcl::geometric::oval2<double> stroke(p0, p1, radius, true, false, true, true);
    return db_cad2::pen_type(figure(stroke.polyarc()), Prop_Pen());
}

// The outlines of a macro or polygon aperture, each a closed filled chain that erases when its
// exposure is off.
db_cad2::pen_type outline_pen(const cutils::TAperture& aperture, double factor) {
    figure::group_type group;
    for (const cutils::TMacroPolygon<double>& polygon : aperture.polygons) {
        if (polygon.points.empty())
            continue;
        figure::polyarc_type::arcs_type vertices;
        for (const cutils::TPolygonPoint<double>& p : polygon.points)
            vertices.push_back(usrcl::geometric::arc2<double>(
                point(p.x * factor, p.y * factor), p.radius * factor, p.start_angle, p.end_angle));
        group.push_back(figure(figure::polyarc_type(vertices, true, true, !polygon.exposure)));
    }
    return db_cad2::pen_type(figure(group), Prop_Pen());
}

} // namespace

void apertures_to_pens(pens_type& pens, std::vector<cutils::TAperture>& apertures, double factor) {
    pens.reserve(pens.size() + apertures.size());
    for (cutils::TAperture& aperture : apertures) {
        switch (aperture.kind) {
        case cutils::apCircle:
            pens.push_back(round_pen(aperture.size1 / 2));
            break;
        case cutils::apRectangle: {
            const double hx = aperture.size1 / 2, hy = aperture.size2 / 2;
            pens.push_back(
                db_cad2::pen_type(usrcl::geometric::rect2<double>(-hx, -hy, hx, hy), Prop_Pen()));
            break;
        }
        case cutils::apOblong:
            pens.push_back(oblong_pen(aperture.size1, aperture.size2));
            break;
        case cutils::apPolygon:
            if (aperture.polygons.empty())
                cutils::geom_regular_polygon(0.0, 0.0, aperture.size1 / factor,
                                             std::min(aperture.vertices, most_polygon_corners),
                                             aperture.size2, aperture.polygons);
            pens.push_back(outline_pen(aperture, factor));
            break;
        case cutils::apMacro:
            pens.push_back(outline_pen(aperture, factor));
            break;
        default: // an undefined slot keeps the later pens aligned with their apertures
            pens.push_back(round_pen(0));
            break;
        }
    }
}

} // namespace mware

namespace mware {

double pen_pick_tolerance(const figure_type& pen, double base, int draw_style) {
    if (draw_style == 0 || draw_style == 3)
        return base;
    if (const auto* round = boost::get<usrcl::geometric::circle2<double>>(&pen))
        return round->radius + base;
    if (const auto* rect = boost::get<usrcl::geometric::rect2<double>>(&pen))
        return std::max(std::abs(rect->corners[1].x() - rect->corners[0].x()),
                        std::abs(rect->corners[1].y() - rect->corners[0].y()));
    return base;
}

} // namespace mware
