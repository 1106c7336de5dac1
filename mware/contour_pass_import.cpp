#include "mware/contour_pass_import.h"

#include "mware/contour_sources.h"
#include "mware/layer_appending.h"
#include "mware/mware_basis.h"
#include "mware/result_gerber_loading.h"

namespace mware {

namespace {

// A frame path as a pattern: its vertices in their order, the pass's pen and story.
db_cad2::pattern_type frame_pattern(const cutils::TutilsPath& path, int pen) {
    using chain_type = db_cad2::figure_type::polyarc_type;
    using arc = usrcl::geometric::arc2<double>;
    using point = usrcl::geometric::point2<double>;
    chain_type::arcs_type vertices;
    vertices.reserve(path.vertices.size());
    for (const cutils::TutilsVertex& v : path.vertices)
        vertices.push_back(v.arc ? arc(point(v.x, v.y), v.radius, v.start_angle, v.end_angle)
                                 : arc(point(v.x, v.y), 0.0, 0.0, 0.0));
    chain_type chain(vertices, path.closed, path.filled, !path.positive);
    Prop_Pattern prop;
    prop.SetKind(psKindChain);
    if (path.closed)
        prop.state |= psClosed;
    if (path.filled)
        prop.state |= psFilled;
    if (!path.positive)
        prop.state &= ~psPositive;
    if (pen < 0)
        return db_cad2::pattern_type(db_cad2::figure_type(std::move(chain)), prop);
    return db_cad2::pattern_type(path.story, db_cad2::figure_type(std::move(chain)),
                                 static_cast<std::uint32_t>(pen), prop);
}

// Frame paths whose pen the contour board has (or without pen) become patterns.
int add_frame(mware_basis& db, TProp_Cad& props, const TContourLayerHandles& target,
              const std::vector<cutils::TutilsPath>& frame, int pen) {
    std::size_t apertures = 0;
    for (const Prop_Board& board : props.boards) {
        if (board.handle == target.board_handle)
            apertures = board.apertures.size();
    }
    patterns_type patterns;
    for (const cutils::TutilsPath& path : frame) {
        if (path.vertices.empty() || (pen >= 0 && static_cast<std::size_t>(pen) >= apertures))
            continue;
        patterns.push_back(frame_pattern(path, pen));
    }
    const int added = static_cast<int>(patterns.size());
    if (!AppendLayerPatterns(db, target.board_handle, target.layer_handle, patterns, props))
        return 0;
    return added;
}

} // namespace

void FindContourLayers(const TProp_Cad& props, TContourLayerHandles& top,
                       TContourLayerHandles& bottom) {
    for (const Prop_Board& board : props.boards) {
        for (const Prop_Layer& layer : board.layer_props) {
            TContourLayerHandles* target = layer.layer_type == tcProcsTop      ? &top
                                           : layer.layer_type == tcProcsBottom ? &bottom
                                                                               : nullptr;
            if (target != nullptr)
                *target = {board.handle, layer.handle, true};
        }
    }
}

bool ContourReverseClear(int side_code, double offset_sign) {
    const bool bottom = side_code == side_bottom;
    return offset_sign != 1.0 ? bottom : !bottom;
}

TContourPassImportSummary ImportContourPass(mware_basis& db, TProp_Cad& props,
                                            const TContourPassResult& pass,
                                            std::vector<cutils::TutilsPath>& frame) {
    TContourPassImportSummary summary;
    const bool bottom = pass.side_code == side_bottom;
    TContourLayerHandles top_layer, bottom_layer;
    FindContourLayers(props, top_layer, bottom_layer);
    const TContourLayerHandles target = bottom ? bottom_layer : top_layer;
    const int story = pass.tool_number < 0 ? 0 : pass.pass_number;

    if (pass.offset_sign != 1.0) {
        for (cutils::TutilsPath& path : frame)
            path.story = story;
        if (target.found)
            summary.frame_paths = add_frame(db, props, target, frame, pass.tool_number);
    }

    TResultGerberLoad load;
    load.path = pass.path;
    load.pen_index = pass.tool_number;
    load.shift_x = pass.shift.first;
    load.shift_y = pass.shift.second;
    load.target_kind = bottom ? result_cont_bottom : result_cont_top;
    load.story = story;
    load.reverse_clear = ContourReverseClear(pass.side_code, pass.offset_sign);
    load.outer_only = pass.outer_only;
    summary.loaded = LoadResultGerber(db, props, load) == ResultLoadStatus::Added;

    if (!target.found)
        return summary;
    std::list<long> crossing;
    db.FindCrossingArcLoops(target.board_handle, target.layer_handle,
                            static_cast<int>(pass.source.first),
                            static_cast<int>(pass.source.second), crossing);
    summary.removed_short_loops =
        DeleteLayerPatternsById(db, target.board_handle, target.layer_handle, crossing, props);
    return summary;
}

} // namespace mware
