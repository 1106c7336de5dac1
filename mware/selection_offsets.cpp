#include "mware/selection_offsets.h"
#include "mware/undo_transaction.h"

#include "mware/chain_paths.h"
#include "mware/engine_gerber_export.h"
#include "mware/mware_basis.h"

#include "platform/user_services.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mware {

namespace {

constexpr double kFullTurn = usrcl::math::kTwoPi;

// The box of the paths' vertices, widened by the largest aperture, so that strokes and flashes
// stay inside it.
void extents(const std::vector<cutils::TGeomStructure1>& paths,
             const std::vector<cutils::TAperture>& apertures, ContoraOffsetRequest& request) {
    double min_x = std::numeric_limits<double>::max(), min_y = min_x;
    double max_x = -min_x, max_y = -min_x;
    for (const cutils::TGeomStructure1& path : paths)
        for (const cutils::TutilsVertex& v : path.third.vertices) {
            const double r = v.arc ? std::fabs(v.radius) : 0.0;
            min_x = std::min(min_x, v.x - r);
            min_y = std::min(min_y, v.y - r);
            max_x = std::max(max_x, v.x + r);
            max_y = std::max(max_y, v.y + r);
        }
    double widest = 0.0;
    for (const cutils::TAperture& a : apertures)
        widest = std::max({widest, a.size1, a.size2});
    request.min_x = min_x - widest;
    request.min_y = min_y - widest;
    request.max_x = max_x + widest;
    request.max_y = max_y + widest;
}

// The outlines of one result as unfilled paths with the pen.
void append_outlines(const std::vector<cutils::TGeometricDatasComposite>& figures, int pen,
                     mware_basis::object_list& out) {
    for (const cutils::TGeometricDatasComposite& layer : figures)
        for (const cutils::TComposite2Triple& entry : layer.figures) {
            const cutils::TComposite2Prim& figure = entry.third;
            cutils::TutilsPath path;
            if (figure.kind() == cutils::TComposite2Prim::kChain) {
                path = chain_to_path(figure.chain());
            } else if (figure.kind() == cutils::TComposite2Prim::kCircle) {
                const auto& c = figure.circle();
                path.vertices.emplace_back(c.center.x(), c.center.y(), 0.0, kFullTurn, c.radius,
                                           true);
                path.closed = true;
            } else {
                continue;
            }
            path.filled = false;
            path.positive = true;
            path.pen_index = pen;
            out.emplace_back(pen, std::move(path));
        }
}

} // namespace

ContoraOffsetStatus MakeOffsetsByEngine(mware_basis& db, const selection_offsets& request,
                                        int board_handle, int layer_handle, int pen_index) {
    const TProp_Cad& props = db.Props();
    std::vector<cutils::TGeomStructure1> paths;
    if (db.selected_geoms.empty() || !db.GetSelectedPaths(0, true, paths, false))
        return ContoraOffsetStatus::NothingToDo;
    const int source_board = db.selected_geoms.front().board_handle;
    const auto board = std::find_if(props.boards.begin(), props.boards.end(),
                                    [&](const Prop_Board& b) { return b.handle == source_board; });
    if (board == props.boards.end())
        return ContoraOffsetStatus::NothingToDo;

    ContoraOffsetRequest engine;
    engine.count = request.count;
    engine.first_distance = request.first_distance;
    engine.step = request.step;
    engine.outside = request.outward;
    engine.corner_arc = request.corner_arc;
    engine.pattern_count = paths.size();
    extents(paths, board->apertures, engine);

    TEngineGerberSource source;
    source.paths = &paths;
    source.apertures = &board->apertures;
    source.macros = &board->macro_apertures;
    source.param = EngineGerberParam(board->gerber_param, 4, 4);
    std::vector<ContoraOffsetResult> results;
    const ContoraOffsetStatus status = CreateOffsetByContora(
        engine,
        [&](const std::string& path, double shift_x, double shift_y) {
            source.shift_x = shift_x;
            source.shift_y = shift_y;
            std::string error;
            if (WriteEngineGerber(path, source, error))
                return true;
            platform::user_services().show_message(error, "Error", platform::MessageStyle::Error);
            return false;
        },
        results);

    // The selection names patterns whose storage the additions may move.
    db.ClearSelectedGeoms();
    mware_basis::object_list outlines;
    for (const ContoraOffsetResult& result : results)
        append_outlines(result.figures, pen_index, outlines);
    if (!outlines.empty()) {
        UndoTransaction undo_step(db);
        db.AddPathsToLayer(outlines, board_handle, layer_handle);
        undo_step.Commit();
    }
    return status;
}

} // namespace mware
