#include "mware/figure_reference.h"

namespace mware {

namespace {

using figure = db_cad2::figure_type;

struct reference_visitor : boost::static_visitor<int> {
    double& x;
    double& y;
    double& angle;
    int& style;
    reference_visitor(double& x, double& y, double& angle, int& style)
        : x(x), y(y), angle(angle), style(style) {}

    int operator()(const figure::group_type&) const { return figure_other; }
    int operator()(const figure::circle_type& c) const {
        x = c.center.x();
        y = c.center.y();
        return figure_circle;
    }
    int operator()(const figure::polyarc_type&) const { return figure_chain; }
    int operator()(const figure::polygon_type&) const { return figure_polygon; }
    int operator()(const figure::flush_type& f) const {
        x = f.point.x();
        y = f.point.y();
        angle = f.angle;
        return figure_flash;
    }
    int operator()(const figure::text_type& t) const {
        x = t.point().x();
        y = t.point().y();
        style = t.style();
        return figure_text;
    }
    int operator()(const figure::aux_type&) const { return figure_auxiliary; }
};

} // namespace

int get_figure_reference(const db_cad2::figure_type& figure, double& x, double& y, double& angle,
                         int& style) {
    angle = 0.0;
    style = -1;
    return boost::apply_visitor(reference_visitor(x, y, angle, style), figure.variant);
}

} // namespace mware
