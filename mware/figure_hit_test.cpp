#include "mware/figure_hit_test.h"

#include "Utils/geom_nearest.h"
#include "Utils/inside_tests.h"
#include "Utils/utils_math.h"

#include <cmath>
#include <utility>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

// Distance to the segment when the point lies in its box grown by the tolerance and the
// tolerance circle about the point meets the segment's line; negative otherwise.
double near_segment(const geo::dline2& line, double x, double y, double tolerance) {
    const geo::dpoint2 a = line.point0(), b = line.point1();
    if (x < std::min(a.x(), b.x()) - tolerance || x > std::max(a.x(), b.x()) + tolerance ||
        y < std::min(a.y(), b.y()) - tolerance || y > std::max(a.y(), b.y()) + tolerance)
        return -1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double length = std::hypot(dx, dy);
    const double d = length > 0 ? std::abs((x - a.x()) * dy - (y - a.y()) * dx) / length
                                : std::hypot(x - a.x(), y - a.y());
    return d <= tolerance ? d : -1;
}

// Distance to the arc when within the tolerance; negative otherwise.
double near_arc(const geo::darc2& arc, double x, double y, double tolerance) {
    geo::dpoint2 nearest;
    if (!cutils::geom_arc_closest_point(arc, geo::dpoint2(x, y), nearest))
        return -1;
    const double d = std::hypot(nearest.x() - x, nearest.y() - y);
    return d <= tolerance ? d : -1;
}

} // namespace

check_composite2_visitor::check_composite2_visitor(double tolerance, double x, double y,
                                                   int group_number, std::vector<chain_type> holes,
                                                   int& kind, double& distance)
    : tolerance_(tolerance), x_(x), y_(y), group_number_(group_number), holes_(std::move(holes)),
      kind_(kind), distance_(distance) {}

bool check_composite2_visitor::operator()(const db_cad2::figure_type::group_type& group) {
    bool any = false;
    for (const auto& member : group)
        any = boost::apply_visitor(*this, member.variant) || any;
    hit_ = any;
    return any;
}

bool check_composite2_visitor::inside_circle(const geo::dpoint2& centre, double radius) const {
    return std::abs(x_ - centre.x()) < radius && std::abs(y_ - centre.y()) < radius &&
           std::hypot(x_ - centre.x(), y_ - centre.y()) < radius;
}

bool check_composite2_visitor::operator()(const geo::circle2<double>& circle) {
    distance_ = cutils::calc_distance(x_, y_, circle.center.x(), circle.center.y());
    if (!inside_circle(circle.center, circle.radius))
        return false;
    kind_ = figure_hit_circle;
    return true;
}

bool check_composite2_visitor::operator()(const chain_type& chain) {
    if (chain.arcs.empty() || chain.negative)
        return false;
    hit_ = false;
    if (!chain.closed)
        return on_open_chain(chain);
    const auto& vertices = chain.arcs;
    if ((vertices.size() == 1 || vertices.size() == 2) && vertices.front().radius != 0) {
        // A full circle, or a round pad drawn as two vertices.
        if (inside_circle(vertices.front().center, vertices.front().radius)) {
            kind_ = vertices.size() == 1 ? figure_hit_circle : figure_hit_chain;
            distance_ = 0;
            hit_ = true;
        }
        return hit_;
    }
    if (cutils::is_point_in_polyarc(chain, x_, y_) != cutils::kPointInside)
        return false;
    kind_ = figure_hit_chain;
    distance_ = 0;
    hit_ = true;
    for (const chain_type& hole : holes_) {
        if (cutils::is_point_in_polyarc(hole, x_, y_) == cutils::kPointInside) {
            hit_ = false; // the point lies in a void of the region
            break;
        }
    }
    return hit_;
}

bool check_composite2_visitor::on_open_chain(const chain_type& chain) {
    geo::dedge_list edges;
    geo::edges(chain, 0.001, edges);
    for (const geo::dedge2& edge : edges) {
        const geo::dline2* line = boost::get<geo::dline2>(&edge);
        const double d = line != nullptr
                             ? near_segment(*line, x_, y_, tolerance_)
                             : near_arc(boost::get<geo::darc2>(edge), x_, y_, tolerance_);
        if (d < 0)
            continue;
        kind_ = figure_hit_chain;
        distance_ = d; // the walk goes on: the last hit gives the distance
        hit_ = true;
    }
    return hit_;
}

bool check_composite2_visitor::operator()(const geo::flush2<double>& flash) {
    distance_ = cutils::calc_distance(x_, y_, flash.point.x(), flash.point.y());
    hit_ =
        std::abs(x_ - flash.point.x()) < tolerance_ && std::abs(y_ - flash.point.y()) < tolerance_;
    if (hit_)
        kind_ = figure_hit_flash;
    return hit_;
}

bool check_composite2_visitor::operator()(const geo::text2<double>& text) {
    geo::rect2<double> box;
    hit_ = text.text_box(box) && box.corner0().x() < x_ && x_ < box.corner1().x() &&
           box.corner0().y() < y_ && y_ < box.corner1().y();
    if (hit_) {
        kind_ = figure_hit_flash;
        distance_ = cutils::calc_distance(x_, y_, box.corner0().x(), box.corner0().y());
    }
    return hit_;
}

bool check_composite2_visitor::operator()(const db_cad2::figure_type::polygon_type&) {
    hit_ = false;
    return false;
}

bool check_composite2_visitor::operator()(const geo::aux2<double>&) {
    hit_ = false;
    return false;
}

bool hit_test_region(const double& x, const double& y, const double& tolerance, int group_number,
                     const db_cad2::figure_type& figure,
                     const std::vector<check_composite2_visitor::chain_type>& holes,
                     double& distance, int& kind) {
    check_composite2_visitor visitor(tolerance, x, y, group_number, holes, kind, distance);
    return boost::apply_visitor(visitor, figure.variant);
}

} // namespace mware
