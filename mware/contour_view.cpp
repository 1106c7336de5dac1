// The contour preview model: the main model's live boards and layers without their patterns, then
// the live patterns of the chosen layers and of the machining layer of the preview's kind,
// mirrored at the y axis when that kind is seen from the other side of the board.

#include "mware/contour_view.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/selection_transforms.h"
#include "usrcl/geometric2/mirror_figure.h"
#include "usrcl/geometric2/move_rotate_figure.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using figure = db_cad2::figure_type;

// The machining layer of a kind: (board type, layer type); (0, 0) for the kinds without one.
struct MachiningLayer {
    int board_type = 0;
    int layer_type = 0;
};

MachiningLayer machining_layer_of(int kind) {
    if (kind >= 0 && kind <= 2)
        return {tbProcsCont, 6}; // top milling
    if (kind >= 3 && kind <= 5)
        return {tbProcsCont, 7}; // bottom milling
    if (kind == 6)
        return {tbDrill, 10};
    if (kind == 7)
        return {3, 11}; // the routing board's outline
    return {};
}

// The handles of the first live layer of the type on the first live board of the type.
bool find_machining_layer(const db_cad2& model, const MachiningLayer& wanted, long& board_handle,
                          long& layer_handle) {
    for (const db_cad2::board_type& board : model.boards()) {
        if (!is_live(board.prop()) || board.prop().board_type != wanted.board_type)
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (is_live(layer.prop()) && layer.prop().layer_type == wanted.layer_type) {
                board_handle = board.prop().handle;
                layer_handle = layer.prop().handle;
                return true;
            }
        }
    }
    return false;
}

// The figure mirrored at the y axis (x negated): turned onto the horizontal, mirrored there and
// turned back. False for figures without a mirror (polygons, auxiliary marks).
bool mirror_at_y_axis(const figure& source, figure& out) {
    const double angle = std::atan2(1.0, 0.0);
    const double c = std::cos(angle), s = std::sin(angle);
    figure level, mirrored;
    if (!rotate_figure(0.0, 0.0, c, -s, -angle, source, level) || level.empty())
        return false;
    if (!mirror_figure(0.0, angle, level, mirrored) || mirrored.empty())
        return false;
    return rotate_figure(0.0, 0.0, c, s, angle, mirrored, out) && !out.empty();
}

// The live patterns of the main model's layer into the same layer of the preview model.
void copy_layer_patterns(const db_cad2& main, db_cad2& preview, long board_handle,
                         long layer_handle, bool mirrored) {
    const auto source =
        find_layer(main, static_cast<int>(board_handle), static_cast<int>(layer_handle));
    const auto target =
        find_layer(preview, static_cast<int>(board_handle), static_cast<int>(layer_handle));
    if (!source || !target)
        return;
    patterns_type& patterns = target.layer->patterns();
    for (const db_cad2::pattern_type& pattern : source.layer->patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
        figure shown = pattern.figure();
        if (mirrored) {
            figure turned;
            // A figure without a mirror would show on the wrong side: it is left out.
            if (!mirror_at_y_axis(pattern.figure(), turned))
                continue;
            shown = std::move(turned);
        }
        patterns.push_back(copy_pattern(pattern, std::move(shown), pen));
    }
    Prop_Layer& prop = target.layer->prop();
    prop.pattern_count = prop.live_pattern_count = static_cast<std::int32_t>(patterns.size());
}

} // namespace

bool ContourViewMirrored(int kind, bool side) {
    const bool top = (kind >= 0 && kind <= 2) || (kind >= 6 && kind <= 8);
    const bool bottom = (kind >= 3 && kind <= 5) || kind == 9;
    return (top && !side) || (bottom && side);
}

bool mware_basis::BuildContourView(int kind, const std::vector<std::pair<long, long>>& layers,
                                   bool side) {
    if (kind < 0 || kind > 9)
        return false;
    const MachiningLayer wanted = machining_layer_of(kind);
    long machining_board = 0, machining_layer = 0;
    const bool has_machining_layer = wanted.board_type != 0;
    if (has_machining_layer &&
        !find_machining_layer(main_model, wanted, machining_board, machining_layer))
        return false;
    // Each layer once, the machining layer after the chosen ones.
    std::vector<std::pair<long, long>> shown;
    for (const auto& pair : layers)
        if (std::find(shown.begin(), shown.end(), pair) == shown.end())
            shown.push_back(pair);
    const std::pair<long, long> machining(machining_board, machining_layer);
    if (has_machining_layer && std::find(shown.begin(), shown.end(), machining) == shown.end())
        shown.push_back(machining);
    db_cad2 preview;
    CopyLiveStructure(preview);
    const bool mirrored = ContourViewMirrored(kind, side);
    for (const auto& [board_handle, layer_handle] : shown)
        copy_layer_patterns(main_model, preview, board_handle, layer_handle, mirrored);
    preview_model.swap(preview);
    current_model = 2;
    return true;
}

} // namespace mware
