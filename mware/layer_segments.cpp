#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <boost/variant/get.hpp>

namespace mware {

namespace {

// One line edge as its two end points, one arc edge as one arc vertex about its centre.
void append_edge_vertices(const usrcl::geometric::edge2<double>& edge,
                          std::vector<cutils::TutilsVertex>& vertices) {
    if (const auto* arc = boost::get<usrcl::geometric::arc2<double>>(&edge)) {
        vertices.emplace_back(arc->center.x(), arc->center.y(), arc->angle0(), arc->angle1(),
                              arc->radius, true);
        return;
    }
    const auto& line = boost::get<usrcl::geometric::line2<double>>(edge);
    vertices.emplace_back(line.point0().x(), line.point0().y());
    vertices.emplace_back(line.point1().x(), line.point1().y());
}

} // namespace

bool mware_basis::GetLayerPolygonSegments(int board_handle, int layer_handle, object_list& out,
                                          int& elements) const {
    elements = 0;
    const auto found = find_layer(main_model, board_handle, layer_handle);
    if (!found)
        return false;
    for (const pattern_type& pattern : found.layer->patterns()) {
        const Prop_Pattern& prop = pattern.prop();
        const int kind = prop.Kind();
        if (!is_live(prop) || (kind != 4 && kind != 5) || pattern.without_pen())
            continue;
        out.emplace_back(static_cast<int>(pattern.pen_index()), cutils::TutilsPath());
        cutils::TutilsPath& path = out.back().second;
        path.pen_index = static_cast<std::int32_t>(pattern.pen_index());
        path.story = pattern.story();
        path.positive = prop.IsPositive();
        path.closed = prop.IsClosed();
        path.filled = prop.IsFilled();
        path.option = (prop.state & psMarked) != 0;
        path.kind = !prop.IsClosed() ? 20 : prop.IsPositive() ? 12 : 15;
        path.pattern_handle = static_cast<std::int32_t>(prop.Id());
        path.board_handle = board_handle;
        path.layer_handle = layer_handle;
        for (const auto& edge : pattern.edges())
            append_edge_vertices(edge, path.vertices);
        elements += element_count_of(pattern);
    }
    return !out.empty();
}

} // namespace mware
