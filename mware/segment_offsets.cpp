// Offset copies of the selected element: parallel segments beside a straight segment, or
// concentric arcs inside or outside an arc, on the side of the user's pick point.

#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/utils_math.h"

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = db_cad2::figure_type::polyarc_type;
using pattern_type = db_cad2::pattern_type;

chain_type segment_chain(const geo::dpoint2& a, const geo::dpoint2& b) {
    chain_type::arcs_type corners;
    corners.push_back(geo::darc2(a, 0.0, 0.0, 0.0));
    corners.push_back(geo::darc2(b, 0.0, 0.0, 0.0));
    return chain_type(corners, false, false, false);
}

// Parallel copies at 1, 2 ... times the distance, on the pick point's side of the segment (the
// left of its direction, or on its line, counts as left). None for a segment without length.
std::vector<chain_type> segment_copies(const geo::dline2& line, double px, double py,
                                       double distance, int count) {
    std::vector<chain_type> out;
    const double x0 = line.point0().x(), y0 = line.point0().y();
    const double x1 = line.point1().x(), y1 = line.point1().y();
    if (cutils::is_same_point(x0, y0, x1, y1, coincidence_tolerance))
        return out;
    const double a = std::atan2(y1 - y0, x1 - x0);
    double length = 0, ignored = 0, u = 0, v = 0;
    cutils::calc_rotate_point(x1 - x0, y1 - y0, -a, length, ignored);
    cutils::calc_rotate_point(px - x0, py - y0, -a, u, v);
    const double side = v >= 0 ? 1.0 : -1.0;
    const double c = std::cos(a), s = std::sin(a);
    // P0 + R(a)(along, across)
    auto placed = [&](double along, double across) {
        return geo::dpoint2(x0 + along * c - across * s, y0 + along * s + across * c);
    };
    for (int i = 1; i <= count; ++i) {
        const double d = side * i * distance;
        out.push_back(segment_chain(placed(0, d), placed(length, d)));
    }
    return out;
}

// Concentric copies shrinking towards a pick point inside the circle, growing otherwise; copies
// whose radius would not be positive are left out.
std::vector<chain_type> arc_copies(const geo::darc2& arc, double px, double py, double distance,
                                   int count) {
    std::vector<chain_type> out;
    const double t = cutils::calc_distance(arc.center.x(), arc.center.y(), px, py);
    const double step = arc.radius > t ? distance : -distance;
    for (int j = 1; j <= count; ++j) {
        const double r = arc.radius - j * step;
        if (r > 0)
            out.push_back(chain_type(geo::darc2(arc.center, r, arc.angle0(), arc.angle1()), false,
                                     false, false));
    }
    return out;
}

} // namespace

bool mware_basis::AddSegmentOffsets(const double& pick_x, const double& pick_y,
                                    const double& distance, int count, TProp_Cad& props) {
    if (selected_geoms.empty() || count < 1 || !std::isfinite(pick_x) || !std::isfinite(pick_y) ||
        !std::isfinite(distance) || !(distance > 0))
        return false;
    const selected_geom& entry = selected_geoms.front();
    const auto& edges = entry.pattern->edges();
    const std::size_t e =
        entry.element_index == -1 ? 0 : static_cast<std::size_t>(entry.element_index);
    if (entry.element_index < -1 || e >= edges.size())
        return false;
    std::vector<chain_type> copies;
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edges[e])) {
        // A degenerate arc has no circle to offset from.
        if (arc->radius < coincidence_tolerance)
            return false;
        copies = arc_copies(*arc, pick_x, pick_y, distance, count);
    } else {
        copies = segment_copies(boost::get<geo::dline2>(edges[e]), pick_x, pick_y, distance, count);
    }
    if (copies.empty())
        return false;

    const int board_handle = entry.board_handle, layer_handle = entry.layer_handle;
    const int pen_index = entry.pen_index;
    auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return false;
    Prop_Pattern prop;
    found.layer->prop().AssignPatternId(prop);
    prop.SetKind(psKindChain);
    std::list<pattern_type> patterns;
    for (const chain_type& copy : copies) {
        const db_cad2::figure_type figure(copy);
        if (pen_index == -1)
            patterns.emplace_back(figure, prop);
        else
            patterns.emplace_back(figure, static_cast<std::uint32_t>(pen_index), prop);
    }
    RegisterLayerPatterns(board_handle, layer_handle, patterns, false);
    ClearSelectedGeoms();
    RefreshSnapshot(props);
    return true;
}

} // namespace mware
