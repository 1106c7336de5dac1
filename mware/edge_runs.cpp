#include "mware/edge_runs.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = db_cad2::figure_type::polyarc_type;

void add_corner(chain_type::arcs_type& vertices, const geo::dpoint2& p) {
    if (!vertices.empty() && vertices.back().radius == 0 && vertices.back().center == p)
        return;
    vertices.push_back(geo::darc2(p, 0.0, 0.0, 0.0));
}

} // namespace

db_cad2::figure_type chain_of_edges(std::vector<edge_type>::const_iterator first,
                                    std::vector<edge_type>::const_iterator last) {
    chain_type::arcs_type vertices;
    for (auto it = first; it != last; ++it) {
        if (const geo::darc2* arc = boost::get<geo::darc2>(&*it)) {
            vertices.push_back(*arc);
        } else {
            const geo::dline2& line = boost::get<geo::dline2>(*it);
            add_corner(vertices, line.point0());
            add_corner(vertices, line.point1());
        }
    }
    return db_cad2::figure_type(chain_type(vertices, false, false, false));
}

db_cad2::figure_type edge_figure(const edge_type& edge) {
    const std::vector<edge_type> one{edge};
    return chain_of_edges(one.begin(), one.end());
}

bool split_at_edge(const db_cad2::pattern_type& pattern, std::size_t index,
                   std::vector<db_cad2::figure_type>& runs, edge_type& removed) {
    const auto& edges = pattern.edges();
    if (index >= edges.size())
        return false;
    const std::vector<edge_type> all(edges.begin(), edges.end());
    const auto at = all.begin() + static_cast<std::ptrdiff_t>(index);
    if (at != all.begin())
        runs.push_back(chain_of_edges(all.begin(), at));
    if (at + 1 != all.end())
        runs.push_back(chain_of_edges(at + 1, all.end()));
    removed = *at;
    return true;
}

int picked_edge(const selected_geom& entry) {
    if (entry.pattern == nullptr)
        return -1;
    const std::size_t n = entry.pattern->edges().size();
    if (entry.element_index != -1)
        return static_cast<std::size_t>(entry.element_index) < n ? entry.element_index : -1;
    if (n == 1)
        return 0;
    if (n == 3)
        return 1;
    return -1;
}

} // namespace mware
