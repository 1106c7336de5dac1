#include "mware/drill_hole_merging.h"
#include "mware/undo_transaction.h"

#include "Utils/drill_merging.h"
#include "mware/document_builder.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace mware {

namespace {

// Layer filter of the layer queries that hands out flashes only.
constexpr int kFlashesOnly = 2;

const Prop_Board* board_in_snapshot(const TProp_Cad& props, int board_handle) {
    const auto found = std::find_if(props.boards.begin(), props.boards.end(),
                                    [&](const Prop_Board& b) { return b.handle == board_handle; });
    return found == props.boards.end() ? nullptr : &*found;
}

// Selects, in one walk of the layer, its live patterns whose ids are listed. Selecting hit by
// hit would walk the layer once per hit.
std::size_t select_patterns_by_id(mware_basis& db, int board_handle, int layer_handle,
                                  const std::unordered_set<std::int32_t>& ids) {
    auto found = find_layer(db.main_model, board_handle, layer_handle);
    if (!found)
        return 0;
    patterns_type& patterns = found.layer->patterns();
    std::size_t selected = 0;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        Prop_Pattern& prop = patterns[i].prop();
        if (!is_live(prop) || ids.count(static_cast<std::int32_t>(prop.Id())) == 0)
            continue;
        db.selected_geoms.push_back(handle_entry(*found.board, *found.layer, patterns[i],
                                                 static_cast<std::int32_t>(i), -1));
        prop.state |= psPicked;
        ++selected;
    }
    return selected;
}

// Deletes the selection in the caller's undo step, or in one of its own, refilling `refill`
// (null: the database's own snapshot).
void delete_selection_as_one_step(mware_basis& db, TProp_Cad* refill) {
    UndoTransaction step(db);
    if (refill)
        db.DeleteSelectedGeoms(*refill);
    else
        db.DeleteSelectedGeoms();
}

// MergeLayerDrills, reading the board's apertures from `props` and refilling `refill` (null:
// the database's own snapshot).
int merge_layer_drills(mware_basis& db, int board_handle, int layer_handle, const TProp_Cad& props,
                       TProp_Cad* refill) {
    const Prop_Board* board = board_in_snapshot(props, board_handle);
    if (board == nullptr || !find_layer(std::as_const(db.main_model), board_handle, layer_handle))
        return kNoDrillLayer;

    std::vector<cutils::TGeomStructure1> flashes;
    int elements = 0;
    if (!db.GetLayerPatternsEx(board_handle, layer_handle, kFlashesOnly, flashes, elements))
        return 0;
    drills_type drills = CollectLayerDrills(board->apertures, flashes);
    if (drills.size() < 2)
        return 0;
    MarkCoveredDrills(drills);

    std::unordered_set<std::int32_t> covered;
    for (const drill_type& hit : drills)
        if (hit.deleted)
            covered.insert(hit.handle);
    // Whatever was selected before must not go with the hits.
    db.ClearSelectedGeoms();
    std::size_t deleted = 0;
    if (!covered.empty()) {
        deleted = select_patterns_by_id(db, board_handle, layer_handle, covered);
        delete_selection_as_one_step(db, refill);
    }
    db.ClearSelectedGeoms();
    return static_cast<int>(deleted);
}

} // namespace

int MergeLayerDrills(mware_basis& db, int board_handle, int layer_handle, TProp_Cad& props) {
    return merge_layer_drills(db, board_handle, layer_handle, props, &props);
}

int MergeDrills(mware_basis& db, TProp_Cad& props) {
    std::int32_t board = 0, layer = 0;
    if (!get_layer_handles_2(props, tbDrill, tcDrill, board, layer))
        return kNoDrillLayer;
    return MergeLayerDrills(db, board, layer, props);
}

int MergeDrills(mware_basis& db) {
    std::int32_t board = 0, layer = 0;
    if (!get_layer_handles_2(db.Props(), tbDrill, tcDrill, board, layer))
        return kNoDrillLayer;
    return merge_layer_drills(db, board, layer, db.Props(), nullptr);
}

} // namespace mware
