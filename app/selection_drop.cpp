// The drop of a dragged selection: released in the view it moves (or with Ctrl copies) by the
// drag distance; released on a layer of the layer tree it goes into that layer, also of
// another board, where the user first chooses the aperture it gets when the pens may differ.

#include "app/aperture_editor.h"
#include "app/main_window.h"
#include "app/view_interaction.h"

#include "mware/undo_transaction.h"

#include <QString>

namespace {

constexpr int kKeepPens = -1;

// Boards whose figures take no aperture choice: drill boards and the support board.
bool takes_own_pens(int board_type) {
    return board_type == mware::tbDrill || board_type == 4;
}

} // namespace

int TForm1::GetBoardType(int board_handle) const {
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.handle == board_handle)
            return board.board_type;
    return 0;
}

bool TForm1::ChooseDropAperture(int board_handle, int& pen_index) {
    std::vector<cutils::TAperture> table;
    CadBasis.CopyBoardApertures(board_handle, table);
    TForm6 editor(&table, DisplayUnitIndex(), false, Handle());
    bool several_boards = false, several_pens = false, without_pen = false;
    int common_board = 0;
    CadBasis.GetSelectionBoardsAndPens(several_boards, common_board, several_pens, without_pen);
    // Figures of one board drawn without pen keep the editor's own texts.
    if (several_boards || !without_pen)
        editor.LoadCaptions(CaptionFileName);
    editor.setWindowTitle(
        QString::fromStdString(CaptionValue("Form6MoveCaption", "移動先のアパーチャー")));
    if (editor.ShowModal() != 1)
        return false;
    pen_index = editor.ChosenIndex();
    return true;
}

void TForm1::DropSelection(int board_handle, int layer_handle, bool move, const point2& release) {
    if (!Interaction().moveDragActive)
        return;
    if (board_handle != 0 && layer_handle == 0) {
        // A board node takes nothing.
        PaintView();
        return;
    }
    const point2 down = PlotBox1->ViewportToWindow(Interaction().dragOriginPixel.X,
                                                   Interaction().dragOriginPixel.Y);
    int pen_index = kKeepPens;
    if (layer_handle != 0) {
        bool several_boards = false, several_pens = false, without_pen = false;
        int common_board = 0;
        CadBasis.GetSelectionBoardsAndPens(several_boards, common_board, several_pens, without_pen);
        const bool same_pens = !several_pens && !several_boards && common_board == board_handle;
        if (!takes_own_pens(GetBoardType(board_handle)) && !same_pens &&
            !ChooseDropAperture(board_handle, pen_index)) {
            PaintView();
            return;
        }
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.MoveSelection(board_handle, layer_handle, 0, 0, 0, 0, pen_index, move, 1, true,
                               PropCad);
        undo_step.Commit();
        TreeViewRedraw();
        DataSaveToBackUp2(2);
    } else {
        mware::UndoTransaction undo_step(CadBasis);
        CadBasis.MoveSelection(0, 0, down.x(), down.y(), release.x(), release.y(), kKeepPens, move,
                               1, false, PropCad);
        undo_step.Commit();
    }
    // Drill tools a transfer added go to the conditions' hole list.
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.board_type == mware::tbDrill && board.apertures_changed)
            Conditions.SetHolesFromApertures(board.apertures);
    DrawSelections(3, true);
    ForceRedraw();
    UpdateUndoRedoActions();
}

bool TForm1::DropTargetAt(const TPoint& release, int& board_handle, int& layer_handle) const {
    board_handle = layer_handle = 0;
    if (release.X < 0) {
        // Left of the view lies the layer tree.
        const TTreeNode* node =
            TreeView1->GetNodeAt(TreeView1->Width() + release.X + 10, release.Y);
        if (node == nullptr || node->Data() == nullptr)
            return false;
        const auto* record = static_cast<const TNodeToIndex*>(node->Data());
        board_handle = record->boardHandle;
        layer_handle = record->layerHandle;
        return true;
    }
    return release.X <= PlotBox1->Width() && release.Y >= 0 && release.Y <= PlotBox1->Height();
}
