#include "mware/drill_hole_merging.h"

#include "Utils/drill_merging.h"
#include "mware/cad_kinds.h"
#include "mware/layer_walk.h"
#include "mware/selected_geoms.h"

#include <algorithm>
#include <vector>

namespace mware {

namespace {

// Pattern filter of the layer queries that hands out flashes only.
constexpr int kFlashesOnly = 2;

// The ids of the layer's hits that another hit covers, sorted.
std::vector<long> covered_hits(const mware_basis& db, const Prop_Board& board,
                               const Prop_Layer& layer) {
    std::vector<cutils::TGeomStructure1> flashes;
    int elements = 0;
    std::vector<long> ids;
    if (!db.GetLayerPatternsEx(board.handle, layer.handle, kFlashesOnly, flashes, elements))
        return ids;
    drills_type drills = CollectLayerDrills(board.apertures, flashes);
    MarkCoveredDrills(drills);
    for (const drill_type& drill : drills)
        if (drill.deleted)
            ids.push_back(drill.handle);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Selects the live patterns of the layer whose ids are listed; returns how many.
int select_listed(mware_basis& db, int board_handle, int layer_handle,
                  const std::vector<long>& ids) {
    const auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return 0;
    int selected = 0;
    patterns_type& patterns = found.layer->patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Prop_Pattern& prop = patterns[i].prop();
        if (!is_live(prop) ||
            !std::binary_search(ids.begin(), ids.end(), static_cast<long>(prop.Id())))
            continue;
        db.selected_geoms.push_back(handle_entry(*found.board, *found.layer, patterns[i],
                                                 static_cast<std::int32_t>(i), -1));
        prop.state |= psPicked;
        ++selected;
    }
    return selected;
}

} // namespace

int MergeDrillHoles(mware_basis& db, TProp_Cad& props) {
    db.ClearSelectedGeoms();
    int selected = 0;
    for (const Prop_Board& board : props.boards) {
        if (board.board_type != tbDrill || board.deleted || board.undone)
            continue;
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.deleted || layer.undone)
                continue;
            const std::vector<long> ids = covered_hits(db, board, layer);
            if (!ids.empty())
                selected += select_listed(db, board.handle, layer.handle, ids);
        }
    }
    if (selected == 0)
        return 0;
    db.UndoStart();
    db.DeleteSelectedGeoms(props);
    db.UndoStop();
    db.ClearSelectedGeoms();
    return selected;
}

} // namespace mware
