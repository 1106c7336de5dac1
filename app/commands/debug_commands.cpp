/*
 * Runs the developer actions and builds the menu entries that start them. The unfill command loops
 * over picks; each successful pick starts a pass that copies the selected filled figures, asks for
 * an aperture and replaces the originals with unfilled copies. The preview command lists boards
 * and layers in a dialog, turns the marked rows back into board and layer handles and passes them
 * on for display. Starting a preview enables the action that ends it, and ending it disables that
 * action again.
 */
#include "app/commands/debug_commands.h"

#include <algorithm>

#include <QString>

#include "Usrvcl/dialog_captions.h"
#include "Usrvcl/radio_group_box.h"
#include "app/aperture_editor.h"
#include "app/dialog_position.h"
#include "app/file_command_guards.h"
#include "app/layer_multiple_select.h"
#include "app/view_interaction.h"
#include "platform/vcl/application.h"

#include "mware/prop_cad_queries.h"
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

// Only the board name is cut: a 40-character board name keeps its first 30 characters, while the
// layer name stays whole. Board "main" with layer "top" gives "main(top)".
std::string aperture_title(const std::string& board_name, const std::string& layer_name) {
    return board_name.substr(0, kTitleBoardLength) + "(" + layer_name + ")";
}

} // namespace

void DebugCommands::CreateDebugMenu(TComponent& owner, TMenuItem& edit_menu, TMenuItem& view_menu) {
    const struct {
        const char* name;
        TMenuItem* menu;
    } entries[] = {{"Action1", &edit_menu}, {"DebugTest1", &view_menu}, {"DebugTest2", &view_menu}};
    for (const auto& entry : entries) {
        auto* item = new TMenuItem(&owner);
        // The component names are built from the action names, such as "MenuAction1". Each entry
        // is bound to its registered action, so the names in the table must exist in the registry.
        item->SetName(std::string("Menu") + entry.name);
        item->SetAction(&actions_.Get(entry.name));
        entry.menu->Add(item);
    }
    ShowDevelopmentActions();
}

void DebugCommands::ShowDevelopmentActions() {
    const bool shown = context_.settings.UseDebugToolbar != 0;
    for (const char* name : {"ViewPoint", "Action1", "DebugTest1", "DebugTest2"})
        actions_.Get(name).Visible = shown;
}

// Unfill -----------------------------------------------------------------------------------------

int DebugCommands::ChooseBoardAperture(int board_handle, const std::string& title) {
    // The editor works on a copy of the board's apertures, so changes made in it do not reach the
    // document. An unknown board handle leaves the table empty, and then every index ends as -1.
    std::vector<cutils::TAperture> table;
    for (const mware::Prop_Board& board : context_.database.Props().boards)
        if (board.handle == board_handle)
            table = board.apertures;
    TForm6 editor(&table, context_.view.DisplayUnitIndex(), false, context_.user.Window().Handle());
    editor.LoadCaptions(context_.user.CaptionFile());
    editor.setWindowTitle(QString::fromStdString(title));
    editor.FBadShapeMessage = context_.user.MessageOf(kBadShapeMessage);
    editor.FNoApertureMessage = context_.user.MessageOf(kNoApertureMessage);
    if (editor.ShowModal() != 1)
        return -1;
    const int index = editor.ChosenIndex();
    // Only an aperture of the table can draw the figures: anything else keeps them as they are.
    return index >= 0 && index < static_cast<int>(table.size()) ? index : -1;
}

void DebugCommands::Action1Execute() {
    TRunningGuard running(actions_.Get("Action1"));
    if (!running)
        return;
    Application->ProcessMessages();
    // Figures selected before the command are its one pass.
    const bool single_pass = !context_.database.selected_geoms.empty();
    // A pick that yields nothing is asked again unless the user requested a stop. With figures
    // selected beforehand the loop ends after one round, whether or not that round found anything
    // to unfill.
    for (bool finished = false; !finished && !window_.Ending();) {
        if (interaction_.PickObjectsWithFilterEx(context_.user.MessageOf(kPickPrompt),
                                                 kFilledFiguresKind))
            UnfillSelectedFigures();
        else if (editing_.TakeStopRequest())
            break;
        finished = single_pass;
    }
    editing_.DrawSelections(3, true);
}

void DebugCommands::UnfillSelectedFigures() {
    mware::mware_basis& database = context_.database;
    mware::mware_basis::object_list fetched;
    database.GetSelectedPathPairs(0, true, fetched, false);
    mware::mware_basis::object_list work;
    std::vector<int> boards;
    for (auto& [pen, path] : fetched) {
        if (!path.filled)
            continue;
        path.filled = false;
        // Only neighbouring repeats are dropped: boards 1, 1 give one entry, while 1, 2, 1 give
        // three. That is enough, because the list only has to tell one board from several and to
        // name the single one.
        if (boards.empty() || boards.back() != path.board_handle)
            boards.push_back(path.board_handle);
        work.emplace_back(pen, std::move(path));
    }
    std::sort(boards.begin(), boards.end());
    const bool several_boards = boards.size() != 1;
    editing_.DrawSelections(3, true);
    if (work.empty())
        return;

    // The aperture index is valid only in the table of the board that receives the figures.
    // Figures of one board stay on their layers and use that board's table; figures of several
    // boards use the current board's table.
    const int current_board = context_.view.CurrentBoardHandle();
    const int current_layer = context_.view.CurrentLayerHandle();
    int aperture_board = current_board;
    std::string board_name, layer_name;
    if (several_boards) {
        // Figures of several boards all go to the current layer: without one they stay.
        if (!mware::FindLayerNames(database.Props(), current_board, current_layer, board_name,
                                   layer_name))
            return;
    } else {
        aperture_board = boards.front();
        // The names serve only the editor's title here, so the result is not checked, and layer 1
        // stands in for whichever layers the figures are on.
        mware::FindLayerNames(database.Props(), aperture_board, 1, board_name, layer_name);
    }
    // The aperture is asked for before the undo step opens, so a cancelled editor leaves the
    // document unchanged.
    const int aperture =
        ChooseBoardAperture(aperture_board, aperture_title(board_name, layer_name));
    if (aperture == -1)
        return;
    // The pen held beside the path and the path's own index must agree, so both get the new
    // aperture. Selecting the originals by their handles is what lets the delete below find them;
    // the copies in the work list then take their place.
    for (auto& [pen, path] : work) {
        pen = path.pen_index = aperture;
        database.SelectPatternByHandles(path.board_handle, path.layer_handle, path.pattern_handle,
                                        false);
    }
    // Deletion and insertion share one transaction, so a single undo reverses the whole
    // replacement.
    mware::UndoTransaction undo_step(database);
    database.DeleteSelectedGeoms();
    editing_.DrawSelections(3, true);
    if (several_boards)
        database.AddPathsToLayer(work, current_board, current_layer);
    else
        database.AddPathsToTheirLayers(work);
    undo_step.Commit();
    editing_.UpdateUndoRedoActions();
    context_.view.RedrawView();
    editing_.TreeViewRedraw();
    editing_.DataSaveToBackUp2(2);
}

// Machining preview ------------------------------------------------------------------------------

void DebugCommands::DebugTest1Execute() {
    const mware::TProp_Cad& props = context_.database.Props();
    TLayerMultipleSelect dialog(context_.user.Window().Handle());
    LoadDialogCaptions(dialog, "LayerMultipleSelect", context_.user.CaptionFile());
    for (const mware::Prop_Board& board : props.boards) {
        if (!offered_in_preview(board))
            continue;
        // A board takes one row and each of its layers one more, with the two lists growing
        // together. The layer rows are preset from the layer's output flag.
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
    // This walk must repeat the order and the board filter used to fill the dialog, or marks would
    // land on the wrong layers. With two layers on the first offered board, row 0 is the board,
    // rows 1 and 2 are its layers, and row 3 is the next board. A row beyond the returned marks
    // counts as not chosen.
    std::size_t row = 0;
    for (const mware::Prop_Board& board : props.boards) {
        if (!offered_in_preview(board))
            continue;
        ++row; // the board's own row
        for (const mware::Prop_Layer& layer : board.layer_props) {
            if (row < dialog.FMarks.size() && dialog.FMarks[row].second)
                layers.emplace_back(board.handle, layer.handle);
            ++row;
        }
    }
    // Only index 1 gives false; any other state of the radio group gives true.
    const bool side = dialog.RadioGroup1->ItemIndex() != 1;
    const int kind = dialog.FProcessKind;
    // The preview is requested even when no layer was marked, with an empty list.
    preview_.ViewContoureLayer(kind, layers, side);
    actions_.Get("DebugTest2").Enabled = true;
}

void DebugCommands::DebugTest2Execute() {
    preview_.StopViewContoureLayer();
    actions_.Get("DebugTest2").Enabled = false;
}
