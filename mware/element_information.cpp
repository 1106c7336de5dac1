// What the information commands show of the selection: one record per selected geometry, and
// the angle between two selected straight segments. Both only read the document.

#include "mware/element_information.h"
#include "mware/entry_element.h"

#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/io/get_geoms.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;

// Exchange path kind of a single straight or arc element.
constexpr int path_segment = 4;

// The one path of an outline element: a line's two ends, or the arc as its centre vertex.
cutils::TutilsPath element_path(const geo::dedge2& edge) {
    cutils::TutilsPath path;
    path.kind = path_segment;
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge)) {
        path.vertices.emplace_back(arc->center.x(), arc->center.y(), arc->radius, arc->angle0(),
                                   arc->angle1());
        return path;
    }
    const geo::dline2& line = boost::get<geo::dline2>(edge);
    path.vertices.emplace_back(line.point0().x(), line.point0().y());
    path.vertices.emplace_back(line.point1().x(), line.point1().y());
    return path;
}

// Negative, closed and filled from the first outline, or from the state word without one.
void figure_flags(const db_cad2::pattern_type& pattern, bool& negative, bool& closed,
                  bool& filled) {
    std::vector<db_cad2::figure_type::polyarc_type> chains;
    geo::transform_to_polyarc2s(pattern.figure(), chains);
    if (chains.empty()) {
        const Prop_Pattern& prop = pattern.prop();
        negative = !prop.IsPositive();
        closed = prop.IsClosed();
        filled = prop.IsFilled();
        return;
    }
    negative = chains.front().negative;
    closed = chains.front().closed;
    filled = chains.front().filled;
}

// The straight segment an entry stands for: its element, or for a whole pattern edge 0 of one
// or two edges and edge 1 of three. False for other edge counts and for arcs.
bool entry_segment(const selected_geom& entry, geo::dline2& out) {
    const geo::dedge2* edge = entry_element(entry, true);
    const geo::dline2* line = edge != nullptr ? boost::get<geo::dline2>(edge) : nullptr;
    if (line == nullptr)
        return false;
    out = *line;
    return true;
}

geo::dpoint2 far_end(const geo::dline2& line, const geo::dpoint2& from) {
    const double d0 =
        cutils::calc_distance(from.x(), from.y(), line.point0().x(), line.point0().y());
    const double d1 =
        cutils::calc_distance(from.x(), from.y(), line.point1().x(), line.point1().y());
    return d1 > d0 ? line.point1() : line.point0();
}

} // namespace

std::string mware_basis::GetKindName(int kind) const {
    if (kind <= 0 || kind >= static_cast<int>(labels.size()))
        return std::string();
    return labels[static_cast<std::size_t>(kind)];
}

bool mware_basis::GetElementInformation(std::vector<TDBInformation>& out) {
    const std::size_t before = out.size();
    for (const selected_geom& entry : selected_geoms) {
        const db_cad2::pattern_type& pattern = *entry.pattern;
        std::vector<cutils::TutilsPath> paths;
        if (entry.element_index == -1) {
            if (!get_geoms(pattern.figure(), paths))
                continue;
        } else {
            const auto& edges = pattern.edges();
            if (entry.element_index < 0 ||
                static_cast<std::size_t>(entry.element_index) >= edges.size())
                continue; // an element the pattern does not have cannot be described
            paths.push_back(element_path(edges[static_cast<std::size_t>(entry.element_index)]));
        }
        std::vector<cutils::TAperture> apertures;
        std::string board_name, layer_name;
        for (const db_cad2::board_type& board : CurrentModel().boards()) {
            if (board.prop().handle != entry.board_handle)
                continue;
            apertures = board.prop().apertures;
            board_name = board.prop().name;
            for (const db_cad2::layer_type& layer : board.layers())
                if (layer.prop().handle == entry.layer_handle)
                    layer_name = layer.prop().name;
        }
        cutils::TAperture aperture;
        if (entry.pen_index >= 0 && static_cast<std::size_t>(entry.pen_index) < apertures.size())
            aperture = apertures[static_cast<std::size_t>(entry.pen_index)];
        bool negative = false, closed = false, filled = false;
        figure_flags(pattern, negative, closed, filled);
        const Prop_Pattern& prop = pattern.prop();
        out.emplace_back(entry.board_handle, entry.layer_handle,
                         static_cast<std::int32_t>(prop.Id()), prop.GroupNo(), entry.element_index,
                         negative, closed, filled, entry.pen_index, aperture, paths);
        TDBInformation& record = out.back();
        record.board_name = board_name;
        record.layer_name = layer_name;
        record.edge_count = static_cast<std::int32_t>(pattern.edges().size());
        record.kind_name = paths.empty() ? std::string() : GetKindName(paths.front().kind);
        record.story = pattern.story();
    }
    return out.size() > before;
}

bool mware_basis::GetAngleOfSelectedLines(double& angle) const {
    if (selected_geoms.size() < 2)
        return false;
    geo::dline2 first, second;
    if (!entry_segment(selected_geoms[0], first) || !entry_segment(selected_geoms[1], second))
        return false;
    return GetLinesAngle(first, second, angle);
}

bool mware_basis::GetLinesAngle(const geo::dline2& first, const geo::dline2& second,
                                double& angle) {
    geo::dpoint2 crossing;
    double u = 0, v = 0;
    if (!cutils::geom_lines_intersection(first, second, crossing, u, v))
        return false; // parallel: no angle is defined
    const geo::dpoint2 a = far_end(first, crossing);
    const geo::dpoint2 b = far_end(second, crossing);
    return cutils::calc_vector_angle(crossing.x(), crossing.y(), a.x(), a.y(), b.x(), b.y(), angle);
}

} // namespace mware
