/*
 * Finds a board by its type and turns one entry of the conditions into up to three flashes: a pad
 * on one or both artwork layers and a drill.
 */
#include "app/commands/figures/land_combination.h"

#include <cstddef>

namespace {

// The fixed layers of the artwork board (top, bottom) and of the drill board.
constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 2;
constexpr int kDrillLayer = 1;

} // namespace

bool FindBoardHandleByType(const mware::TProp_Cad& props, int type, int& handle) {
    for (const mware::Prop_Board& board : props.boards)
        if (board.board_type == type) {
            handle = board.handle;
            return true;
        }
    // The handle is left untouched here; callers that start it at 0 get a board that the flash
    // helper below skips.
    return false;
}

void PlaceLandCombination(mware::mware_basis& db, const mware::TMWConditions& conditions, int index,
                          const Usrvcl::point2& p, int system_board, int drill_board) {
    if (index < 0 || static_cast<std::size_t>(index) >= conditions.Rands.size())
        return;
    const mware::TRandCombi& land = conditions.Rands[index];
    const auto flash = [&](int board, int layer, int pen) {
        if (board != 0)
            db.AddFlash(board, layer, p.x(), p.y(), false, pen);
    };
    // Pad and hole numbers count from one, with 0 for none, while pens count from zero. ArtWorkNo
    // 5 with Side 0 flashes pen 4 on the top only; Side 1 gives the bottom only, another value
    // both.
    if (land.ArtWorkNo != 0) {
        if (land.Side != 1)
            flash(system_board, kTopLayer, land.ArtWorkNo - 1);
        if (land.Side != 0)
            flash(system_board, kBottomLayer, land.ArtWorkNo - 1);
    }
    const int hole = land.HoleNo - 1;
    if (land.HoleNo != 0 && static_cast<std::size_t>(hole) < conditions.Holes.size() &&
        conditions.Holes[hole] != 0)
        flash(drill_board, kDrillLayer, hole);
}
