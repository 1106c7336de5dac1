/*
 * Runs four kinds of hatching on the main model: in a rectangle, in a polygon, by layer kind and
 * by contours. Each method packs its arguments into hatch_conditions, calls the matching hatching
 * function and passes the status through finish_hatching, which brings the state derived from the
 * document up to date and returns the status unchanged.
 */
#include "mware/mware_basis.h"

#include "mware/hatching_debug_board.h"

namespace mware {

namespace {

hatch_conditions conditions_of(const std::vector<int>& tools, double overlap, int side,
                               double angle) {
    // Fields of hatch_conditions that are not set here keep what default construction gives them.
    hatch_conditions c;
    c.tools = tools;
    c.overlap = overlap;
    c.side = side;
    c.angle = angle;
    return c;
}

// The end of every hatching run: a run that went through leaves the diagnosis board; the pick
// index and the snapshot follow the document.
hatch_status finish_hatching(mware_basis& db, hatch_status status, TProp_Cad& props) {
    // The board is appended before the two calls below, so the snapshot refilled there already
    // includes it.
    if (status == hatch_status::done)
        AppendHatchingDebugBoard(db.main_model, props);
    // Runs for every status, since the hatching was handed the model itself and nothing here tells
    // what a run that did not finish left in it.
    db.InvalidatePickIndex();
    db.RefreshSnapshot(props);
    return status;
}

} // namespace

hatch_status mware_basis::HatchInRect(const std::vector<int>& tools, double overlap, int side,
                                      double angle, double x1, double y1, double x2, double y2,
                                      TProp_Cad& props, const load_progress_callback& progress) {
    const hatch_status status =
        hatch_rect2(conditions_of(tools, overlap, side, angle),
                    usrcl::geometric::drect2(x1, y1, x2, y2), main_model, progress);
    return finish_hatching(*this, status, props);
}

hatch_status mware_basis::HatchInPolygon(const std::vector<int>& tools, double overlap, int side,
                                         double angle,
                                         const std::vector<usrcl::geometric::dpoint2>& points,
                                         TProp_Cad& props, const load_progress_callback& progress) {
    const hatch_status status =
        hatch_in_polygon(conditions_of(tools, overlap, side, angle), points, main_model, progress);
    return finish_hatching(*this, status, props);
}

hatch_status mware_basis::HatchByLayerType(const std::vector<int>& tools, double overlap, int side,
                                           double angle, int layer_kind, TProp_Cad& props,
                                           const load_progress_callback& progress) {
    const hatch_status status = hatch_area_layers(conditions_of(tools, overlap, side, angle),
                                                  layer_kind, main_model, progress);
    return finish_hatching(*this, status, props);
}

hatch_status mware_basis::HatchInContours(const std::vector<int>& tools, double overlap, int side,
                                          double angle, TProp_Cad& props,
                                          const load_progress_callback& progress) {
    // No region or layer kind is passed, so the outlines to fill have to come from the model
    // itself.
    const hatch_status status =
        hatch_outer_story(conditions_of(tools, overlap, side, angle), main_model, progress);
    return finish_hatching(*this, status, props);
}

} // namespace mware
