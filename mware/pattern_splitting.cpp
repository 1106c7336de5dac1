#include "mware/pattern_splitting.h"

#include <algorithm>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = db_cad2::figure_type::polyarc_type;

chain_type edge_chain(const geo::dedge2& edge) {
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge))
        return chain_type(*arc, false, false, false);
    const geo::dline2& line = boost::get<geo::dline2>(edge);
    chain_type::arcs_type corners;
    corners.push_back(geo::darc2(line.point0(), 0.0, 0.0, 0.0));
    corners.push_back(geo::darc2(line.point1(), 0.0, 0.0, 0.0));
    return chain_type(corners, false, false, false);
}

} // namespace

bool split_pattern_edges(const db_cad2::pattern_type& pattern,
                         const std::vector<std::uint32_t>& chosen_indexes,
                         std::vector<db_cad2::figure_type>& others,
                         std::vector<db_cad2::figure_type>& chosen) {
    std::vector<std::uint32_t> sorted = chosen_indexes;
    std::sort(sorted.begin(), sorted.end());
    const auto& edges = pattern.edges();
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const bool is_chosen =
            std::binary_search(sorted.begin(), sorted.end(), static_cast<std::uint32_t>(i));
        (is_chosen ? chosen : others).push_back(db_cad2::figure_type(edge_chain(edges[i])));
    }
    return true;
}

} // namespace mware
