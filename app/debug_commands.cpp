// The developer commands of the main window (category "Debug"), shown with USE_DEBUGTOOLBAR:
// Action1 turns picked filled figures into unfilled figures drawn with an aperture the user
// chooses; DebugTest1 shows chosen layers as the machining preview and DebugTest2 ends it.

#include <algorithm>

#include <QString>

#include "Usrvcl/radio_group_box.h"
#include "app/aperture_editor.h"
#include "app/dialog_captions.h"
#include "app/file_command_guards.h"
#include "app/layer_multiple_select.h"
#include "app/main_window.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

#include "mware/undo_transaction.h"

namespace {

// The search kind of the unfill pick: filled closed figures only.
constexpr int kFilledFiguresKind = 12;
constexpr int kPickPrompt = 2015;
constexpr int kBadShapeMessage = 1032;
constexpr int kNoApertureMessage = 1034;
// Board names longer than this are cut in the aperture editor's title.
constexpr std::size_t kTitleBoardLength = 30;

// Boards whose layers the preview does not offer: the process, routing and drill boards.
bool offered_in_preview(const mware::Prop_Board& board) {
    return board.board_type != mware::tbProcsCont && board.board_type != mware::tbDrill &&
           board.board_type != 3;
}

std::string aperture_title(const std::string& board_name, const std::string& layer_name) {
    return board_name.substr(0, kTitleBoardLength) + "(" + layer_name + ")";
}

} // namespace

void TForm1::CreateDebugMenu() {
    const struct {
        const char* name;
        TMenuItem* menu;
    } entries[] = {{"Action1", MenuEdit}, {"DebugTest1", MenuView}, {"DebugTest2", MenuView}};
    for (const auto& entry : entries) {
        auto* item = new TMenuItem(this);
        item->SetName(std::string("Menu") + entry.name);
        item->SetAction(Action(entry.name));
        entry.menu->Add(item);
    }
    ShowDevelopmentActions();
}

void TForm1::ShowDevelopmentActions() {
    const bool shown = Settings.UseDebugToolbar != 0;
    for (TAction* action :
         {Action("ViewPoint"), Action("Action1"), Action("ViewRotate"), Action("ViewResetRotate"), Action("DebugTest1"), Action("DebugTest2")})
        action->Visible = shown;
}

void TForm1::TransPolExecute(TObject*) {}

// Unfill -----------------------------------------------------------------------------------------

bool TForm1::GetLayerNameByHandle(int board_handle, int layer_handle, std::string& board_name,
                                  std::string& layer_name) const {
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (board.handle != board_handle)
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props) {
            if (layer.handle == layer_handle) {
                board_name = board.name;
                layer_name = layer.name;
                return true;
            }
        }
    }
    return false;
}

int TForm1::ChooseBoardAperture(int board_handle, const std::string& title) {
    std::vector<cutils::TAperture> table;
    for (const mware::Prop_Board& board : PropCad.boards)
        if (board.handle == board_handle)
            table = board.apertures;
    TForm6 editor(&table, DisplayUnitIndex(), false, Handle());
    editor.LoadCaptions(CaptionFileName);
    editor.setWindowTitle(QString::fromStdString(title));
    editor.FBadShapeMessage = MessageText(kBadShapeMessage);
    editor.FNoApertureMessage = MessageText(kNoApertureMessage);
    if (editor.ShowModal() != 1)
        return -1;
    const int index = editor.ChosenIndex();
    // Only an aperture of the table can draw the figures: anything else keeps them as they are.
    return index >= 0 && index < static_cast<int>(table.size()) ? index : -1;
}

void TForm1::Action1Execute(TObject*) {
    TRunningGuard running(*Action("Action1"));
    if (!running)
        return;
    Application->ProcessMessages();
    // Figures selected before the command are its one pass.
    const bool single_pass = !CadBasis.selected_geoms.empty();
    for (bool finished = false; !finished && !Ending;) {
        if (Interaction().PickObjectsWithFilterEx(MessageText(kPickPrompt), kFilledFiguresKind))
            UnfillSelectedFigures();
        else if (TakeStopRequest())
            break;
        finished = single_pass;
    }
    DrawSelections(3, true);
}

void TForm1::UnfillSelectedFigures() {
    mware::mware_basis::object_list fetched;
    CadBasis.GetSelectedPathPairs(0, true, fetched, false);
    mware::mware_basis::object_list work;
    std::vector<int> boards;
    for (auto& [pen, path] : fetched) {
        if (!path.filled)
            continue;
        path.filled = false;
        if (boards.empty() || boards.back() != path.board_handle)
            boards.push_back(path.board_handle);
        work.emplace_back(pen, std::move(path));
    }
    std::sort(boards.begin(), boards.end());
    const bool several_boards = boards.size() != 1;
    DrawSelections(3, true);
    if (work.empty())
        return;

    int aperture_board = currentBoardHandle;
    std::string board_name, layer_name;
    if (several_boards) {
        // Figures of several boards all go to the current layer: without one they stay.
        if (!GetLayerNameByHandle(currentBoardHandle, currentLayerHandle, board_name, layer_name))
            return;
    } else {
        aperture_board = boards.front();
        GetLayerNameByHandle(aperture_board, 1, board_name, layer_name);
    }
    const int aperture =
        ChooseBoardAperture(aperture_board, aperture_title(board_name, layer_name));
    if (aperture == -1)
        return;
    for (auto& [pen, path] : work) {
        pen = path.pen_index = aperture;
        CadBasis.SelectPatternByHandles(path.board_handle, path.layer_handle, path.pattern_handle,
                                        false);
    }
    mware::UndoTransaction undo_step(CadBasis);
    CadBasis.DeleteSelectedGeoms(PropCad);
    DrawSelections(3, true);
    if (several_boards)
        CadBasis.AddPathsToLayer(work, currentBoardHandle, currentLayerHandle, PropCad);
    else
        CadBasis.AddPathsToTheirLayers(work, PropCad);
    undo_step.Commit();
    ShowChange();
    DataSaveToBackUp2(2);
}

// Machining preview ------------------------------------------------------------------------------

void TForm1::DebugTest1Execute(TObject*) {
    TLayerMultipleSelect dialog(Handle());
    LoadDialogCaptions(dialog, "LayerMultipleSelect", CaptionFileName);
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (!offered_in_preview(board))
            continue;
        dialog.FRows.emplace_back(false, board.name);
        dialog.FPreset.emplace_back(0, false);
        for (const mware::Prop_Layer& layer : board.layer_props) {
            dialog.FRows.emplace_back(true, layer.name);
            dialog.FPreset.emplace_back(0, layer.gerber_out);
        }
    }
    dialog.move(DialogLeftPosition, DialogTopPosition);
    if (dialog.ShowModal() != 1)
        return;
    std::vector<std::pair<long, long>> layers;
    std::size_t row = 0;
    for (const mware::Prop_Board& board : PropCad.boards) {
        if (!offered_in_preview(board))
            continue;
        ++row; // the board's own row
        for (const mware::Prop_Layer& layer : board.layer_props) {
            if (row < dialog.FMarks.size() && dialog.FMarks[row].second)
                layers.emplace_back(board.handle, layer.handle);
            ++row;
        }
    }
    const bool side = dialog.RadioGroup1->ItemIndex() != 1;
    const int kind = dialog.FProcessKind;
    ViewContoureLayer(kind, layers, side);
    Action("DebugTest2")->Enabled = true;
}

void TForm1::DebugTest2Execute(TObject*) {
    StopViewContoureLayer();
    Action("DebugTest2")->Enabled = false;
}
