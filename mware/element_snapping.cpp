// Snapping a picked point onto one edge of a selected pattern, as the cut-segment command does
// before it cuts: the foot of the perpendicular on a line, the point on an arc's circle along
// the ray from its centre.

#include "Utils/geom_advanced.h"
#include "mware/mware_basis.h"

namespace mware {

bool mware_basis::SnapToSelectedElement(int index, double& x, double& y, double limit,
                                        double& out_x, double& out_y, bool target_list) {
    const std::vector<selected_geom>& list = target_list ? target_geoms : selected_geoms;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return false;
    const selected_geom& entry = list[static_cast<std::size_t>(index)];
    const auto& edges = entry.pattern->edges();
    // A whole-pattern entry snaps onto the pattern's first edge.
    const std::size_t element =
        entry.element_index < 0 ? 0 : static_cast<std::size_t>(entry.element_index);
    if (element >= edges.size())
        return false;
    snap_points.clear();
    snap_kinds.clear();
    bool found = false;
    if (const auto* line = boost::get<usrcl::geometric::dline2>(&edges[element]))
        found = cutils::snap_line_perpendicular(*line, x, y, limit, snap_points, snap_kinds);
    else if (const auto* arc = boost::get<usrcl::geometric::darc2>(&edges[element]))
        found = cutils::snap_arc_perpendicular(*arc, x, y, limit, snap_points, snap_kinds);
    if (found) {
        out_x = snap_points.front().first;
        out_y = snap_points.front().second;
    }
    snap_points.clear();
    snap_kinds.clear();
    return found;
}

} // namespace mware
