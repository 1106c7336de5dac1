/*
 * Runs the layer tree's popup menu in two separate steps: Open works out the item states for the
 * selected node and shows the menu, and Choose later receives a tag and looks the selected node up
 * again. The tag is the position shared by kItems, the arrays of TreeMenuStates and the switch in
 * Choose, so these must change together. Property edits go through EditProps, while deleting,
 * clearing and adding run in an UndoTransaction and refresh the undo actions afterwards. A helper
 * that returns false keeps Choose from its common rebuild and redraw.
 */
#include "app/commands/layer_tree_menu.h"

#include <algorithm>
#include <array>

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/dialog_texts.h"
#include "Usrvcl/modal_runner.h"
#include "app/aperture_editor.h"
#include "app/commands/condition_commands.h"
#include "app/layer_properties_dialog.h"
#include "app/layer_type_rows.h"
#include "mware/prop_cad_queries.h"
#include "mware/story_deletion.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/control.h"

namespace {

// The items' caption keys and their built-in texts, in tag order.
constexpr std::array<std::pair<const char*, const char*>, kTreeMenuItems> kItems{{
    {"TreeView1PopupItem1", "プロパティ"},
    {"TreeView1PopupItem2", "最前面へ"},
    {"TreeView1PopupItem3", "削除"},
    {"TreeView1PopupItem4", "クリア"},
    {"TreeView1PopupItem5", "追加"},
    {"TreeView1PopupItem6", "表示･非表示"},
    {"TreeView1PopupItem7", "Rainbow"},
}};

// The milling layers whose objects can be drawn in tool colours.
constexpr int kMillTop = 6;
constexpr int kMillBottom = 7;

// Boards whose layers and whole board the user may not delete.
bool protected_board(int type) {
    // StatesFor already disables delete on these types; DeleteNode tests again because Choose does
    // not look at the states.
    return (type >= 1 && type <= 5) || type == 9;
}

} // namespace

TreeMenuStates LayerTreeMenu::StatesFor(const TNodeToIndex& node) const {
    TreeMenuStates states;
    states.enabled.fill(true);
    states.visible.fill(true);
    states.checked.fill(false);
    // Layer handle 0 means the node is the board itself; ShowProperties, DeleteNode and ClearLayer
    // rely on the same convention.
    if (node.layerHandle == 0) {
        states.enabled[1] = false;
        states.enabled[3] = false;
    } else {
        states.enabled[4] = false;
    }
    const int type = node.boardType;
    states.enabled[2] = type == 0 || type == 6 || type == 7 || type == 8;
    if (type == mware::tbProcsCont) {
        // The tick follows the switch of the node's own milling layer: with layer type 7 only
        // rainbow_bottom counts, and a layer type other than 6 or 7 stays unticked.
        states.checked[6] = (node.layerType == kMillTop && context_.database.rainbow_top) ||
                            (node.layerType == kMillBottom && context_.database.rainbow_bottom);
    } else {
        states.visible[6] = false;
    }
    return states;
}

void LayerTreeMenu::Open() {
    const TNodeToIndex* node = window_->SelectedNode();
    if (!node)
        return;
    std::vector<std::string> texts;
    // Pushed in kItems order, so a text's position is its tag.
    for (const auto& [key, fallback] : kItems)
        texts.push_back(context_.user.CaptionText(key, fallback));
    window_->PopupTreeMenu(texts, StatesFor(*node), window_->TreeClickPoint());
}

void LayerTreeMenu::Choose(int tag) {
    const TNodeToIndex* selected = window_->SelectedNode();
    if (!selected)
        return;
    // A copy: the rebuilds the items cause free the records.
    const TNodeToIndex record = *selected;
    // Items without a result of their own count as finished, so the tree is rebuilt even after a
    // properties dialog was cancelled.
    bool finished = true;
    switch (tag) {
    case 0:
        ShowProperties(record);
        break;
    case 1:
        BringLayerToFront(record.boardHandle, record.layerHandle);
        break;
    case 2:
        finished = DeleteNode(record);
        break;
    case 3:
        finished = ClearLayer(record);
        break;
    case 4:
        finished = AddLayer(record.boardHandle);
        break;
    case 5:
        ToggleSelectedLayers();
        break;
    case 6:
        ToggleToolColours(record.layerType);
        break;
    default:
        return;
    }
    if (!finished)
        return;
    editing_.RebuildLayerTree();
    context_.view.RedrawView();
    editing_.TreeViewRedraw();
}

void LayerTreeMenu::ShowProperties(const TNodeToIndex& node) {
    // The layer dialog needs both a text and a nonzero handle. Otherwise the board type decides,
    // so a layer node with an empty text gets its board's conditions.
    if (!node.layerText.empty() && node.layerHandle != 0) {
        EditLayerProperties(node.boardHandle, node.layerHandle);
        return;
    }
    switch (node.boardType) {
    case mware::tbSystem:
        conditions_.EditArtwork();
        break;
    case mware::tbDrawingArtwork:
    case mware::tbGerberArtwork:
    case mware::tbDrillArtwork:
        EditBoardApertures(node.boardHandle, node.boardType);
        break;
    case mware::tbDrill:
        window_->RunAction("CondDrill");
        break;
    case mware::tbProcsCont:
        window_->RunAction("CondContour");
        break;
    case 3:
        window_->RunAction("CondOutline");
        break;
    default:
        break;
    }
}

void LayerTreeMenu::EditLayerProperties(int board_handle, int layer_handle) {
    // The dialog edits a copy; "完了" writes the layer's entry back as one change.
    mware::TProp_Cad working = context_.database.Props();
    TForm7 dialog(nullptr, &working, board_handle, layer_handle);
    dialog.LoadCaptions(context_.user.CaptionFile());
    for (std::size_t i = 0; i < dialog.FLayerTypeNames.size(); ++i)
        dialog.FLayerTypeNames[i] = context_.user.CaptionText(Usrvcl::layer_type_keys[i], "");
    if (dialog.ShowModal() != 1)
        return;
    // The result is found in the copy by its handles; if the entry is not there, nothing is
    // written.
    const mware::Prop_Layer* edited = mware::FindPropLayer(working, board_handle, layer_handle);
    if (!edited)
        return;
    // Only this one entry is copied over, so anything else that differs in the working copy stays
    // out of the document.
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        if (mware::Prop_Layer* layer = mware::FindPropLayer(props, board_handle, layer_handle))
            *layer = *edited;
    });
}

void LayerTreeMenu::EditBoardApertures(int board_handle, int board_type) {
    const mware::Prop_Board* board = mware::FindPropBoard(context_.database.Props(), board_handle);
    if (!board)
        return;
    // The editor gets a pointer to this copy, so the board's own table stays as it was unless the
    // dialog returns 1.
    std::vector<cutils::TAperture> working = board->apertures;
    TForm6 editor(&working, context_.view.DisplayUnitIndex(), true,
                  context_.user.Window().Handle());
    editor.LoadCaptions(context_.user.CaptionFile());
    editor.FAplFolder = install_folder_;
    editor.FOpenFolder = context_.files.DirectoryOr("GERBER", "");
    editor.FCadNames = &context_.aperture_format_names;
    editor.FCaptionFile = context_.user.CaptionFile();
    // A drill board's list is read as a drill list, without guessing its format first.
    if (board_type == mware::tbDrillArtwork)
        editor.FAskCadKind = true;
    if (editor.ShowModal() != 1)
        return;
    // The board is looked up again by handle, since the earlier pointer is const and was taken
    // before the dialog ran. The table and its changed flag are set together, even when the
    // confirmed table equals the old one.
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        if (mware::Prop_Board* entry = mware::FindPropBoard(props, board_handle)) {
            entry->apertures = working;
            entry->apertures_changed = true;
        }
    });
}

void LayerTreeMenu::BringLayerToFront(int board_handle, int layer_handle) {
    // The pass covers the layers of all boards, so the flag of the layer that was in front before
    // is cleared at the same time. Choosing the front layer again leaves it in front; this is no
    // toggle.
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                layer.on_top = board.handle == board_handle && layer.handle == layer_handle;
    });
}

bool LayerTreeMenu::DeleteNode(const TNodeToIndex& node) {
    if (protected_board(node.boardType)) {
        context_.user.ShowTableMessage(1020);
        return false;
    }
    editing_.DrawSelections(5, true);
    {
        // The block destroys step before the undo actions are refreshed and the backup is saved;
        // both must follow the finished deletion.
        mware::UndoTransaction step(context_.database);
        if (node.layerHandle != 0)
            context_.database.DeleteLayer(node.boardHandle, node.layerHandle);
        else
            context_.database.DeleteBoard(node.boardHandle);
    }
    editing_.UpdateUndoRedoActions();
    editing_.DataSaveToBackUp2(2);
    return true;
}

bool LayerTreeMenu::ClearLayer(const TNodeToIndex& node) {
    if (node.layerHandle == 0)
        return false;
    // Kind 0 is used for all boards but the process board, where the dialog's choice replaces it;
    // that dialog also starts on 0.
    int kind = 0;
    if (node.boardType == mware::tbProcsCont) {
        TForm41 dialog(nullptr);
        if (!LoadDialogLanguage(dialog, "Form41", context_.user.CaptionFile(), nullptr)) {
            context_.user.ShowTableMessage(1067);
            return false;
        }
        dialog.SetItemIndex(0);
        if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
            return true;
        kind = dialog.ItemIndex();
    }
    editing_.DrawSelections(5, true);
    mware::UndoTransaction undo_step(context_.database);
    mware::DeletePatternsByStory(context_.database, node.boardHandle, node.layerHandle,
                                 undo_step.Props(), kind);
    // Committed here by hand because undo_step lives to the end of the method, and the undo
    // actions and the backup below have to see the deletion done.
    undo_step.Commit();
    editing_.UpdateUndoRedoActions();
    editing_.DataSaveToBackUp2(2);
    return true;
}

bool LayerTreeMenu::AddLayer(int board_handle) {
    // Creates the input dialog and deletes it on whichever return is taken, so the early exits
    // need no cleanup. It must stay alive until the name has been fetched.
    struct InputScope {
        InputScope() { dialogs::CreateInputATextDialog(nullptr); }
        ~InputScope() { dialogs::DeleteInputATextDialog(); }
    } input;
    const TPoint at = window_->TreeClickPoint();
    dialogs::SetLocationInputATextDialog(at.X, at.Y);
    dialogs::SetInputATextDialogCaption(
        context_.user.CaptionText("Form19LabeledEditCaption", "レイヤー名"),
        context_.user.CaptionText("Form19Caption", "レイヤー追加"));
    if (dialogs::ShowInputATextDialog() != 1)
        return false;
    std::string name;
    dialogs::GetInputATextDialog(name);
    // An empty name is treated like a cancelled dialog: no undo step is opened and Choose skips
    // the rebuild.
    if (name.empty())
        return false;
    editing_.DrawSelections(3, true);
    int new_handle = 0;
    {
        mware::UndoTransaction step(context_.database);
        context_.database.AddLayerToBoard(board_handle, name, new_handle);
    }
    editing_.UpdateUndoRedoActions();
    return true;
}

void LayerTreeMenu::ToggleSelectedLayers() {
    std::vector<std::pair<long, long>> layers = window_->TakeSelectedLayers();
    // Sorting comes first because unique drops only neighbouring repeats and binary_search needs
    // ordered pairs: (2,5), (1,3), (2,5) becomes (1,3), (2,5). The loop below then visits each
    // layer of the document once, so a layer selected twice is not switched back.
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    context_.database.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                if (std::binary_search(layers.begin(), layers.end(),
                                       std::pair<long, long>(board.handle, layer.handle)))
                    layer.visible = !layer.visible;
    });
}

void LayerTreeMenu::ToggleToolColours(int layer_type) {
    // The switches are flipped directly on the database, without EditProps or an undo step. Layer
    // types other than 6 and 7 change neither.
    if (layer_type == kMillTop)
        context_.database.rainbow_top = !context_.database.rainbow_top;
    else if (layer_type == kMillBottom)
        context_.database.rainbow_bottom = !context_.database.rainbow_bottom;
}
