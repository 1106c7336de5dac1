/*
 * Turns the release of a dragged selection into a move or copy. The release pixel is first
 * resolved to the view or to a layer tree node, and the resulting pair of handles picks the path:
 * both zero shift the figures by the drag, while a layer handle transfers them, asking for an
 * aperture where needed. Questions to the user come before the undo transaction, so a cancelled
 * choice leaves no undo step. After either change, drill apertures are passed on and the view is
 * redrawn.
 */
#include "app/commands/editing/selection_drop.h"

#include "app/aperture_editor.h"
#include "app/view_interaction.h"
#include "mware/undo_transaction.h"

#include <QString>

namespace {

// Passed as the pen index when no aperture was chosen.
constexpr int kKeepPens = -1;

// Boards whose figures take no aperture choice: drill boards and the support board.
bool takes_own_pens(int board_type) {
    return board_type == mware::tbDrill || board_type == 4;
}

} // namespace

int SelectionDrop::GetBoardType(int board_handle) const {
    for (const mware::Prop_Board& board : db_.Props().boards)
        if (board.handle == board_handle)
            return board.board_type;
    // An unknown handle gives 0, which does not count as a board with its own pens.
    return 0;
}

bool SelectionDrop::ChooseDropAperture(int board_handle, int& pen_index) {
    std::vector<cutils::TAperture> table;
    db_.CopyBoardApertures(board_handle, table);
    TForm6 editor(&table, steps_.Editing().DisplayUnitIndex(), false,
                  steps_.Context().user.Window().Handle());
    bool several_boards = false, several_pens = false, without_pen = false;
    int common_board = 0;
    db_.GetSelectionBoardsAndPens(several_boards, common_board, several_pens, without_pen);
    // Figures of one board drawn without pen keep the editor's own texts.
    if (several_boards || !without_pen)
        editor.LoadCaptions(steps_.Context().user.CaptionFile());
    editor.setWindowTitle(QString::fromStdString(
        steps_.Context().user.CaptionText("Form6MoveCaption", "移動先のアパーチャー")));
    if (editor.ShowModal() != 1)
        return false;
    pen_index = editor.ChosenIndex();
    return true;
}

void SelectionDrop::DropSelection(int board_handle, int layer_handle, bool move,
                                  const point2& release) {
    // Without an active move drag there is no start pixel to measure from, so the release is
    // ignored.
    if (!interaction_.moveDragActive)
        return;
    if (board_handle != 0 && layer_handle == 0) {
        // A board node takes nothing.
        steps_.View().PaintView();
        return;
    }
    const point2 down = steps_.Context().view.Box().ViewportToWindow(
        interaction_.dragOriginPixel.X, interaction_.dragOriginPixel.Y);
    int pen_index = kKeepPens;
    if (layer_handle != 0) {
        bool several_boards = false, several_pens = false, without_pen = false;
        int common_board = 0;
        db_.GetSelectionBoardsAndPens(several_boards, common_board, several_pens, without_pen);
        // All three conditions must hold: a selection with one pen on one board still needs a
        // choice when it is dropped on a different board.
        const bool same_pens = !several_pens && !several_boards && common_board == board_handle;
        // The order matters: the aperture editor opens only when the first two tests show that a
        // choice is needed.
        if (!takes_own_pens(GetBoardType(board_handle)) && !same_pens &&
            !ChooseDropAperture(board_handle, pen_index)) {
            steps_.View().PaintView();
            return;
        }
        mware::UndoTransaction undo_step(db_);
        // Both points are zero, so the figures change layer without being shifted.
        db_.MoveSelection(board_handle, layer_handle, 0, 0, 0, 0, pen_index, move, 1, true);
        undo_step.Commit();
        steps_.Editing().DataSaveToBackUp2(2);
    } else {
        mware::UndoTransaction undo_step(db_);
        // The shift runs from the point where the drag began to the release: from (10,5) to (13,9)
        // it is 3 in x and 4 in y.
        db_.MoveSelection(0, 0, down.x(), down.y(), release.x(), release.y(), kKeepPens, move, 1,
                          false);
        undo_step.Commit();
    }
    // Drill tools a transfer added go to the conditions' hole list.
    for (const mware::Prop_Board& board : db_.Props().boards)
        if (board.board_type == mware::tbDrill && board.apertures_changed)
            steps_.Context().conditions.SetHolesFromApertures(board.apertures);
    steps_.DrawSelections(3, true);
    steps_.Context().view.RedrawView();
    steps_.Editing().UpdateUndoRedoActions();
}

bool SelectionDrop::DropTargetAt(const TPoint& release, int& board_handle,
                                 int& layer_handle) const {
    // Both handles are cleared first, so a release in the view reports 0 and 0, which
    // DropSelection reads as a plain shift.
    board_handle = layer_handle = 0;
    // Left of the view lies the layer tree.
    if (release.X < 0)
        return steps_.View().TreeNodeAt(release, board_handle, layer_handle);
    Usrvcl::TAPCadBox& box = steps_.Context().view.Box();
    // The borders count as inside: a release exactly at the box's width or height is still
    // accepted.
    return release.X <= box.Width() && release.Y >= 0 && release.Y <= box.Height();
}

void SelectionDrop::DropAt(const TPoint& release_pixel, bool move, const point2& release) {
    int board = 0, layer = 0;
    if (DropTargetAt(release_pixel, board, layer))
        DropSelection(board, layer, move, release);
}
