// Parts and layouts through the work model (the process model): a registered part is the
// selection copied there, to be written as a parts file; placing a part or a layout copies the
// work model's figures back into the document, turned about the base point and moved to the
// insertion point, as one placement with its own operation number.

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pattern_lists.h"
#include "mware/pattern_splitting.h"
#include "mware/region_numbering.h"
#include "mware/selection_transforms.h"

#include "usrcl/geometric2/move_rotate_figure.h"

#include <cmath>
#include <stdexcept>

namespace mware {

namespace {

using figure = db_cad2::figure_type;
using pattern_type = db_cad2::pattern_type;

} // namespace

void mware_basis::CopyLiveStructure(db_cad2& destination) {
    // The compacted copy keeps exactly the live boards and layers with their properties and
    // pens; its patterns are dropped.
    BuildCompactModel();
    db_cad2 structure;
    structure.swap(process_model);
    for (db_cad2::board_type& board : structure.boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            patterns_type none;
            layer.patterns().swap(none);
            layer.prop().pattern_count = layer.prop().live_pattern_count = 0;
            layer.prop().element_count = 0;
        }
        board.prop().pattern_total = board.prop().element_total = 0;
    }
    destination.swap(structure);
}

bool mware_basis::CopySelectionToWorkModel(bool delete_selection) {
    if (selected_geoms.empty())
        return false;
    db_cad2 work;
    CopyLiveStructure(work);
    std::list<lb_pats> groups;
    // Single edges first, cut out of their chains; then the whole patterns.
    for (const selected_geom& entry : selected_geoms) {
        if (entry.element_index == -1 || entry.pattern == nullptr)
            continue;
        std::vector<figure> others, chosen;
        split_pattern_edges(*entry.pattern, {static_cast<std::uint32_t>(entry.element_index)},
                            others, chosen);
        lb_pats& group = collection_for(groups, entry.board_handle, entry.layer_handle);
        for (figure& edge : chosen)
            group.patterns.push_back(
                copy_pattern(*entry.pattern, std::move(edge), entry.pen_index));
    }
    for (const selected_geom& entry : selected_geoms) {
        if (entry.element_index != -1 || entry.pattern == nullptr)
            continue;
        collection_for(groups, entry.board_handle, entry.layer_handle)
            .patterns.push_back(
                copy_pattern(*entry.pattern, entry.pattern->figure(), entry.pen_index));
    }
    if (delete_selection)
        DeleteListedGeoms(false);
    bool copied = false;
    for (const lb_pats& group : groups) {
        if (append_pattern_list_to_layer(group.board_handle, group.layer_handle, work,
                                         group.patterns))
            copied = true;
    }
    process_model.swap(work);
    // The part's fills are grouped as the part file will hold them.
    if (!groups.empty()) {
        const auto found =
            find_layer(process_model, groups.front().board_handle, groups.front().layer_handle);
        if (found)
            number_filled_regions(found.layer->patterns(), found.layer->prop().NextGroupNumber());
    }
    return copied;
}

int mware_basis::NextPlacementNo() {
    return ++operation_counter;
}

bool mware_basis::PlaceFromWorkModel(double base_x, double base_y, double insert_x, double insert_y,
                                     double angle, bool layout_only, TProp_Cad& props) {
    registered_geoms.clear();
    const double c = std::cos(angle), s = std::sin(angle);
    std::list<lb_pats> groups;
    for (const db_cad2::board_type& board : process_model.boards()) {
        const TCadBoardType type = board.prop().board_type;
        if (layout_only && type != 1 && type != 3 && type != tbDrill)
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (layer.patterns().empty())
                continue;
            lb_pats& group = collection_for(groups, board.prop().handle, layer.prop().handle);
            for (const pattern_type& pattern : layer.patterns()) {
                figure turned, moved;
                try {
                    if (angle != 0) {
                        if (!rotate_figure(base_x, base_y, c, s, angle, pattern.figure(), turned))
                            continue;
                    } else {
                        turned = pattern.figure();
                    }
                    if (!move_figure(base_x, base_y, insert_x, insert_y, turned, moved))
                        continue;
                } catch (const std::runtime_error&) {
                    continue; // an arc whose turned angles cannot be formed
                }
                const int pen = pattern.without_pen() ? -1 : static_cast<int>(pattern.pen_index());
                group.patterns.push_back(copy_pattern(pattern, std::move(moved), pen));
            }
        }
    }
    bool copied = false;
    for (const lb_pats& group : groups)
        copied = copied || !group.patterns.empty();
    if (copied) {
        NextPlacementNo();
        PurgeUndoneObjects();
        for (lb_pats& group : groups)
            RegisterPlacedPatterns(group.board_handle, group.layer_handle, group.patterns);
    }
    EndListedEdit(false);
    RefreshSnapshot(props);
    return copied;
}

bool mware_basis::PlacePart(double base_x, double base_y, double insert_x, double insert_y,
                            double angle, TProp_Cad& props) {
    return PlaceFromWorkModel(base_x, base_y, insert_x, insert_y, angle, false, props);
}

bool mware_basis::PlaceLayout(double base_x, double base_y, double insert_x, double insert_y,
                              double angle, TProp_Cad& props) {
    return PlaceFromWorkModel(base_x, base_y, insert_x, insert_y, angle, true, props);
}

} // namespace mware
