#include "mware/process_tool_pens.h"

#include "mware/contour_pass_import.h"
#include "mware/mware_basis.h"

#include <algorithm>

namespace mware {

std::vector<int> ContourBoardHandles(const TProp_Cad& props) {
    TContourLayerHandles top, bottom;
    FindContourLayers(props, top, bottom);
    std::vector<int> boards;
    for (const TContourLayerHandles* side : {&top, &bottom})
        if (side->found &&
            std::find(boards.begin(), boards.end(), side->board_handle) == boards.end())
            boards.push_back(side->board_handle);
    return boards;
}

namespace {

// The named boards without apertures get the table; true when one did.
bool give_outline_tables(TProp_Cad& props, const std::vector<int>& board_handles,
                         const std::vector<cutils::TAperture>& outline_apertures) {
    bool changed = false;
    for (Prop_Board& board : props.boards) {
        const bool named = std::find(board_handles.begin(), board_handles.end(), board.handle) !=
                           board_handles.end();
        if (!named || !board.apertures.empty())
            continue;
        board.apertures = outline_apertures;
        board.apertures_changed = true;
        changed = true;
    }
    return changed;
}

} // namespace

bool ProvideProcessToolPens(mware_basis& db, TProp_Cad& props,
                            const std::vector<int>& board_handles,
                            const std::vector<cutils::TAperture>& outline_apertures) {
    if (outline_apertures.empty() || !give_outline_tables(props, board_handles, outline_apertures))
        return false;
    db.ApplyProps(props);
    db.CollectProps(props);
    return true;
}

bool ProvideProcessToolPens(mware_basis& db, const std::vector<int>& board_handles,
                            const std::vector<cutils::TAperture>& outline_apertures) {
    // Tried on a copy first: a document whose boards all have tables is not written back.
    TProp_Cad tried = db.Props();
    if (outline_apertures.empty() || !give_outline_tables(tried, board_handles, outline_apertures))
        return false;
    db.EditProps(
        [&](TProp_Cad& props) { give_outline_tables(props, board_handles, outline_apertures); });
    return true;
}

} // namespace mware
