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

bool copy_pattern_segments(const db_cad2::pattern_type& pattern,
                           const std::vector<std::uint32_t>& chosen_indexes, int pen_index,
                           std::list<db_cad2::pattern_type>& out) {
    std::vector<db_cad2::figure_type> others, chosen;
    split_pattern_edges(pattern, chosen_indexes, others, chosen);
    if (chosen.empty())
        return false;
    Prop_Pattern prop = pattern.prop();
    prop.state &= ~psPicked;
    const bool closed_filled = prop.IsClosed() && prop.IsFilled();
    for (const db_cad2::figure_type& piece : chosen) {
        const chain_type& edge = boost::get<chain_type>(piece.variant);
        const db_cad2::figure_type figure(
            chain_type(edge.arcs, prop.IsClosed(), prop.IsFilled(), !prop.IsPositive()));
        if (closed_filled || pen_index == -1)
            out.emplace_back(figure, prop);
        else
            out.emplace_back(pattern.story(), figure, static_cast<std::uint32_t>(pen_index), prop);
    }
    return !out.empty();
}

} // namespace mware
