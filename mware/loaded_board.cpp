#include "mware/loaded_board.h"

#include "mware/mware_basis.h"
#include "mware/undo_transaction.h"

namespace mware {

bool HoldsFigures(const std::vector<cutils::TGeometricDatasComposite>& lists) {
    for (const cutils::TGeometricDatasComposite& list : lists)
        if (!list.figures.empty())
            return true;
    return false;
}

int AddLoadedBoard(mware_basis& db, TProp_Cad& props,
                   const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const cutils::macro_table& macros,
                   const std::string& name, TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists,
                   const std::vector<std::pair<int, int>>& region_pairs,
                   const load_progress_callback& progress) {
    UndoTransaction undo_step(db);
    int board = -1;
    db.AddArtworkBoard(apertures, format, macros, name, type, props, board);
    const bool added = db.LoadArtworkLayers(lists, region_pairs, board, props, progress);
    if (!added)
        db.DeleteBoard(board, props);
    undo_step.Commit();
    return added ? board : -1;
}

int AddLoadedBoard(mware_basis& db, const std::vector<cutils::TAperture>& apertures,
                   const cutils::TGerber274Param& format, const cutils::macro_table& macros,
                   const std::string& name, TCadBoardType type,
                   const std::vector<cutils::TGeometricDatasComposite>& lists,
                   const std::vector<std::pair<int, int>>& region_pairs,
                   const load_progress_callback& progress) {
    // The board's step, opened here, is the one the load joins: its changes of the snapshot
    // belong to it.
    UndoTransaction undo_step(db);
    const int board = AddLoadedBoard(db, undo_step.Props(), apertures, format, macros, name, type,
                                     lists, region_pairs, progress);
    undo_step.Commit();
    return board;
}

} // namespace mware
