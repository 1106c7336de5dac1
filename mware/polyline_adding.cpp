// One polyline or arc from plain numbers, registered as a new line-and-arc pattern of a layer
// of the main model: the back ends of the host API's polyline and arc adders and of the
// trimming, rounding and area-delete commands.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_registration.h"

#include "Utils/utils_math.h"
#include "usrcl/math/pi.h"

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using pattern_type = db_cad2::pattern_type;
using chain_type = db_cad2::figure_type::polyarc_type;
using point_list = std::vector<std::pair<double, double>>;

constexpr double full_turn = usrcl::math::kTwoPi;

chain_type::arcs_type corner_vertices(const point_list& points) {
    chain_type::arcs_type vertices;
    for (const auto& [x, y] : points)
        vertices.push_back(geo::darc2(geo::dpoint2(x, y), 0.0, 0.0, 0.0));
    return vertices;
}

// Whether the pattern of this chain takes the layer's next group number.
enum class grouping { none, next_group };

} // namespace

// Registers the chain as one new pattern of the layer (the purge has run): kind chain, the
// closed and filled bits of the chain, the pen index as given. True when a layer took it.
static bool register_chain(mware_basis& db, int board_handle, int layer_handle,
                           const chain_type& chain, int pen_index, grouping group, bool keep) {
    if (!keep)
        db.registered_geoms.clear();
    auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return false;
    Prop_Layer& layer = found.layer->prop();
    Prop_Pattern prop;
    layer.AssignPatternId(prop);
    prop.SetKind(psKindChain);
    if (chain.closed)
        prop.state |= psClosed;
    if (chain.filled)
        prop.state |= psFilled;
    if (group == grouping::next_group)
        prop.group_no = static_cast<std::uint16_t>(layer.NextGroupNumber());
    const long id = static_cast<long>(prop.Id());
    const db_cad2::figure_type figure(chain);
    pattern_type pattern = pen_index == -1
                               ? pattern_type(figure, prop)
                               : pattern_type(figure, static_cast<std::uint32_t>(pen_index), prop);
    append_registered_pattern(db, *found.board, *found.layer, std::move(pattern), pen_index);
    // Appending may have moved the patterns that kept entries name.
    if (keep)
        db.RefreshRegisteredGeoms();
    if (db.undo_recording)
        db.RecordUndoUnit(undo_added, board_handle, layer_handle, {id});
    return true;
}

bool mware_basis::RegisterOpenPolyline(int board_handle, int layer_handle, const point_list& points,
                                       int pen_index, bool keep) {
    if (points.size() < 2)
        return false;
    PurgeUndoneObjects();
    const chain_type chain(corner_vertices(points), false, false, false);
    return register_chain(*this, board_handle, layer_handle, chain, pen_index, grouping::none,
                          keep);
}

bool mware_basis::RegisterClosedPolyline(int board_handle, int layer_handle,
                                         const point_list& points, int pen_index, bool filled,
                                         bool keep) {
    if (points.size() < 3)
        return false;
    PurgeUndoneObjects();
    const chain_type chain(corner_vertices(points), true, filled, false);
    return register_chain(*this, board_handle, layer_handle, chain, pen_index, grouping::none,
                          keep);
}

bool mware_basis::RegisterArc(int board_handle, int layer_handle, double center_x, double center_y,
                              double radius, double start_angle, double end_angle, int pen_index,
                              bool keep) {
    PurgeUndoneObjects();
    const bool full_circle = start_angle == 0 && end_angle == full_turn;
    const chain_type chain(
        geo::darc2(geo::dpoint2(center_x, center_y), radius, start_angle, end_angle), full_circle,
        false, false);
    return register_chain(*this, board_handle, layer_handle, chain, pen_index,
                          full_circle ? grouping::next_group : grouping::none, keep);
}

bool mware_basis::RegisterArcByPoints(int board_handle, int layer_handle, double center_x,
                                      double center_y, bool clockwise, double radius,
                                      double start_x, double start_y, double end_x, double end_y,
                                      int pen_index) {
    double start_angle = 0, end_angle = 0;
    cutils::calc_se_angles(start_x, start_y, end_x, end_y, center_x, center_y, clockwise,
                           start_angle, end_angle);
    return RegisterArc(board_handle, layer_handle, center_x, center_y, radius, start_angle,
                       end_angle, pen_index, false);
}

} // namespace mware
