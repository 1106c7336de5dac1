/*
 * Turns a line-and-arc chain into an exchange path in one pass, vertex by vertex in chain order;
 * an empty chain passes no vertices on.
 */
#include "mware/chain_paths.h"

namespace mware {

cutils::TutilsPath chain_to_path(const db_cad2::figure_type::polyarc_type& chain) {
    std::vector<cutils::TutilsVertex> vertices;
    vertices.reserve(chain.arcs.size());
    for (const auto& a : chain.arcs)
        vertices.emplace_back(a.center.x(), a.center.y(), a.angle0(), a.angle1(), a.radius,
                              a.radius != 0.0);
    cutils::TutilsPath path(true, chain.closed, chain.filled, vertices);
    path.pen_index = -1;
    path.story = 0;
    return path;
}

} // namespace mware
