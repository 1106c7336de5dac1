/*
 * Turns area outlines into hatch lines and stores them in one layer as paths of a single pen.
 * Layer and pen are looked up first, the hatching is then computed in full and converted to
 * chains, and only the last step, AddPathsToLayer, changes the database, so the early returns
 * leave the document as it was.
 */
#include "mware/database_area_hatching.h"

#include "mware/chain_paths.h"
#include "mware/contour_lookups.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/area_hatching.h"

#include "usrcl/geometric2/chain_conversion.h"
#include "usrcl/geometric2/composite2_measures.h"

namespace mware {

area_hatch_status HatchAreas(mware_basis& db, int board_handle, int layer_handle, int tool,
                             double angle, double pitch,
                             const std::vector<db_cad2::figure_type>& areas, TProp_Cad& props) {
    auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return area_hatch_status::no_layer;
    // Paths refer to their pen by its index in the board's aperture table, not by the tool number.
    const int pen = find_aperture_index(found.board->prop().apertures, tool);
    if (pen < 0)
        return area_hatch_status::unknown_pen;
    db_cad2::figure_type lines;
    if (!cutils::hatch_areas(areas, angle, pitch, lines))
        return area_hatch_status::cancelled;

    std::vector<db_cad2::figure_type::polyarc_type> chains;
    usrcl::geometric::transform_to_polyarc2s(lines, chains);
    if (chains.empty())
        return area_hatch_status::done;
    mware_basis::object_list paths;
    paths.reserve(chains.size());
    for (const auto& chain : chains)
        paths.emplace_back(pen, chain_to_path(chain));
    db.AddPathsToLayer(paths, board_handle, layer_handle, props);
    return area_hatch_status::done;
}

} // namespace mware
