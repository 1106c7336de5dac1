/*
 * Runs the two land-contour steps on the main model with the same bookkeeping around them. The
 * public functions only choose the step; run_step does the rest, before and after it.
 */
#include "mware/database_land_contours.h"

#include "mware/cad_kinds.h"
#include "mware/contour_lookups.h"
#include "mware/land_contours.h"
#include "mware/mware_basis.h"

#include <utility>
#include <vector>

namespace mware {

namespace {

constexpr TCadLayerType tcProcsBottom = 7;

using side_step = void (*)(int, db_cad2&, const load_progress_callback&);

// (board handle, layer handle) of the process layers the kind names.
std::vector<std::pair<int, int>> side_layers(const db_cad2& model, int kind) {
    const db_cad2::board_type& board = get_board(model.boards(), tbProcsCont);
    std::vector<std::pair<int, int>> out;
    // Here s is the side number: kind 1 gives the bottom layer alone, kind 2 gives top and bottom,
    // and a kind outside 0 to 2 gives an empty list.
    for (int s = 0; s <= 1; ++s)
        if (kind == 2 || kind == s)
            out.emplace_back(board.prop().handle,
                             get_layer(board, s == 0 ? tcProcsTop : tcProcsBottom).prop().handle);
    return out;
}

// The layers' patterns are replaced, so no list may keep pointing at them.
void run_step(mware_basis& db, int kind, TProp_Cad& props, const load_progress_callback& progress,
              side_step step) {
    // The whole list is built before the loop starts, so a missing board or layer throws before
    // any entry is dropped.
    for (const auto& [board, layer] : side_layers(db.main_model, kind))
        db.DropLayerEntries(board, layer);
    step(kind, db.main_model, progress);
    db.InvalidatePickIndex();
    db.CollectProps(props);
}

} // namespace

void MakeLandContours(mware_basis& db, int kind, TProp_Cad& props,
                      const load_progress_callback& progress) {
    run_step(db, kind, props, progress, &make_land_contours);
}

void MakeLinedLandContours(mware_basis& db, int kind, TProp_Cad& props,
                           const load_progress_callback& progress) {
    run_step(db, kind, props, progress, &make_lining);
}

} // namespace mware
