// The layer tree's right-button menu: properties and conditions of a board or layer, display
// priority, deleting a board or layer, clearing a layer, adding a layer, showing and hiding the
// selected layers, and the tool colours of the milling layers. Each item acts on the node the
// right click selected; the tree is rebuilt and the view redrawn afterwards.

#include <algorithm>
#include <array>

#include "Usrvcl/clear_type_dialog.h"
#include "Usrvcl/modal_runner.h"
#include "app/aperture_editor.h"
#include "app/command_scopes.h"
#include "app/commands/condition_commands.h"
#include "app/dialog_texts.h"
#include "app/layer_properties_dialog.h"
#include "app/layer_type_rows.h"
#include "app/main_window.h"
#include "app/main_window_command_files.h"
#include "app/popup_menu.h"
#include "mware/prop_cad_queries.h"
#include "mware/story_deletion.h"
#include "mware/undo_transaction.h"
#include "platform/dialogs/dialogs.h"
#include "platform/vcl/application.h"

namespace {

// The items' caption keys and their built-in texts, in tag order.
constexpr std::array<std::pair<const char*, const char*>, TForm1::kTreeMenuItems> kItems{{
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
    // Types 0, 6, 7 and 8 pass, the same four for which TreeMenuStatesFor enables the delete item;
    // a type added to one list must be added to the other.
    return (type >= 1 && type <= 5) || type == 9;
}

} // namespace

// Starts with each item enabled, visible and unticked, then takes away what the node can't do. The
// array indexes are the tags of kItems and of the switch in TreeMenuCommand, so reordering one
// means reordering all three.
TForm1::TreeMenuStates TForm1::TreeMenuStatesFor(const TNodeToIndex& node) const {
    TreeMenuStates states;
    states.enabled.fill(true);
    states.visible.fill(true);
    states.checked.fill(false);
    // A zero layer handle means the root or a board: bringing to front and clearing need a layer,
    // while adding one is offered on such a node and not on a layer.
    if (node.layerHandle == 0) {
        states.enabled[1] = false;
        states.enabled[3] = false;
    } else {
        states.enabled[4] = false;
    }
    const int type = node.boardType;
    states.enabled[2] = type == 0 || type == 6 || type == 7 || type == 8;
    // The tick follows the flag of the node's own side: layer type 6 with rainbow_top set shows
    // it, while type 7 looks at rainbow_bottom. Other layers of this board type show the item
    // unticked.
    if (type == mware::tbProcsCont) {
        states.checked[6] = (node.layerType == kMillTop && CadBasis.rainbow_top) ||
                            (node.layerType == kMillBottom && CadBasis.rainbow_bottom);
    } else {
        states.visible[6] = false;
    }
    return states;
}

void TForm1::TreeViewRButtonExecute(TObject*) {
    TTreeNode* node = TreeView1->Selected();
    if (!node || !node->Data())
        return;
    const TreeMenuStates states =
        TreeMenuStatesFor(*static_cast<const TNodeToIndex*>(node->Data()));
    Popup->Kind = WindowPopupMenu::kTree;
    Popup->Clear();
    std::vector<std::string> texts;
    for (const auto& [key, fallback] : kItems)
        texts.push_back(CaptionText(key, fallback));
    // The items must be built before the loop below, which fetches them by tag to set their
    // states.
    Popup->Build(texts);
    for (int tag = 0; tag < kTreeMenuItems; ++tag) {
        const auto i = static_cast<std::size_t>(tag);
        TMenuItem* item = PopupMenu1->Items(tag);
        item->SetEnabled(states.enabled[i]);
        item->SetVisible(states.visible[i]);
        item->SetChecked(states.checked[i]);
    }
    // The release point is in the tree's client coordinates, so it is converted to screen
    // coordinates first.
    Popup->PopupAt(TreeView1->ClientToScreen(treeReleasePoint));
    Popup->Clear();
}

void TForm1::TreeMenuCommand(int tag) {
    TTreeNode* node = TreeView1->Selected();
    if (!node || !node->Data())
        return;
    // The record is copied, not referenced: a rebuild of the tree destroys the records its nodes
    // point to, and one can run while a dialog opened below is still processing events.
    const TNodeToIndex record = *static_cast<const TNodeToIndex*>(node->Data());
    // Stays true for the items that return nothing; deleting, clearing and adding can set it to
    // false, which skips the rebuild and redraw at the end.
    bool finished = true;
    switch (tag) {
    case 0:
        ShowTreeNodeProperties(record);
        break;
    case 1:
        BringLayerToFront(record.boardHandle, record.layerHandle);
        break;
    case 2:
        finished = DeleteTreeNode(record);
        break;
    case 3:
        finished = ClearTreeLayer(record);
        break;
    case 4:
        finished = AddTreeLayer(record.boardHandle);
        break;
    case 5:
        ToggleSelectedLayers();
        break;
    case 6:
        // Flips the flag of the clicked side alone; a layer of another type changes neither flag.
        if (record.layerType == kMillTop)
            CadBasis.rainbow_top = !CadBasis.rainbow_top;
        else if (record.layerType == kMillBottom)
            CadBasis.rainbow_bottom = !CadBasis.rainbow_bottom;
        break;
    default:
        return;
    }
    if (!finished)
        return;
    RebuildLayerTree();
    ForceRedraw();
    TreeViewRedraw();
}

void TForm1::ShowTreeNodeProperties(const TNodeToIndex& node) {
    // For a layer the handle decides, because the tree stores its text with the pattern count:
    // even an unnamed layer with no patterns has the text "(0)".
    if (node.layerText.empty() || node.layerHandle == 0) {
        switch (node.boardType) {
        case mware::tbSystem:
            ConditionEdits->EditArtwork();
            break;
        case mware::tbDrawingArtwork:
        case mware::tbGerberArtwork:
        case mware::tbDrillArtwork:
            EditBoardApertures(node.boardHandle, node.boardType);
            break;
        case mware::tbDrill:
            RunActionNamed("CondDrill");
            break;
        case mware::tbProcsCont:
            RunActionNamed("CondContour");
            break;
        case 3:
            RunActionNamed("CondOutline");
            break;
        default:
            break;
        }
        return;
    }
    // The dialog is given PropCad itself, and the database receives that snapshot through
    // ApplyProps when the dialog returns 1.
    TForm7 dialog(nullptr, &PropCad, node.boardHandle, node.layerHandle);
    dialog.LoadCaptions(CaptionFileName);
    // Names and keys are paired by index, so layer_type_keys needs at least as many entries as the
    // dialog has names.
    for (std::size_t i = 0; i < dialog.FLayerTypeNames.size(); ++i)
        dialog.FLayerTypeNames[i] = CaptionText(Usrvcl::layer_type_keys[i], "");
    if (dialog.ShowModal() == 1)
        CadBasis.ApplyProps(PropCad);
}

void TForm1::EditBoardApertures(int board_handle, int board_type) {
    const mware::Prop_Board* board = mware::FindPropBoard(CadBasis.Props(), board_handle);
    if (!board)
        return;
    // The editor works on this copy, so leaving it with any result but 1 keeps the board's list as
    // it was.
    std::vector<cutils::TAperture> working = board->apertures;
    TForm6 editor(&working, DisplayUnitIndex(), true, Handle());
    editor.LoadCaptions(CaptionFileName);
    editor.FAplFolder = InstallFolder;
    editor.FOpenFolder = DocumentServices->DirectoryOr("GERBER", "");
    editor.FCadNames = &ApertureFormatNames;
    editor.FCaptionFile = CaptionFileName;
    // A drill board's list is read as a drill list, without guessing its format first.
    if (board_type == mware::tbDrillArtwork)
        editor.FAskCadKind = true;
    if (editor.ShowModal() != 1)
        return;
    // The board is looked up again by handle inside the edit instead of reusing the pointer from
    // before the dialog, which may no longer be valid. If the board has gone meanwhile, nothing is
    // written.
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        if (mware::Prop_Board* entry = mware::FindPropBoard(props, board_handle)) {
            entry->apertures = working;
            entry->apertures_changed = true;
        }
    });
}

// Writes the flag on each layer of each board, so the layer that was in front before loses it in
// the same edit. Both handles must match; handles that match no layer leave none in front.
void TForm1::BringLayerToFront(int board_handle, int layer_handle) {
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                layer.on_top = board.handle == board_handle && layer.handle == layer_handle;
    });
}

bool TForm1::DeleteTreeNode(const TNodeToIndex& node) {
    // Checked here as well as in the menu states, so a call that doesn't depend on the greyed item
    // is still refused, with a message and before anything changes.
    if (protected_board(node.boardType)) {
        ShowTableMessage(1020);
        return false;
    }
    DrawSelections(5, true);
    {
        mware::UndoTransaction step(CadBasis);
        // A zero layer handle deletes the whole board, so the node's handles must be passed on
        // unchanged.
        if (node.layerHandle != 0)
            CadBasis.DeleteLayer(node.boardHandle, node.layerHandle, PropCad);
        else
            CadBasis.DeleteBoard(node.boardHandle, PropCad);
    }
    UpdateUndoRedoActions();
    DataSaveToBackUp2(2);
    return true;
}

bool TForm1::ClearTreeLayer(const TNodeToIndex& node) {
    if (node.layerHandle == 0)
        return false;
    // Kind 0 goes to the deletion for all boards but the contour one, where the user's choice in
    // the dialog replaces it.
    int kind = 0;
    if (node.boardType == mware::tbProcsCont) {
        TForm41 dialog(nullptr);
        if (!LoadDialogLanguage(dialog, "Form41", CaptionFileName, nullptr)) {
            ShowTableMessage(1067);
            return false;
        }
        dialog.SetItemIndex(0);
        if (Usrvcl::RunModal(dialog) != QDialog::Accepted)
            return true;
        kind = dialog.ItemIndex();
    }
    DrawSelections(5, true);
    // Opened after the dialog has been accepted, so cancelling starts no undo step.
    mware::UndoTransaction undo_step(CadBasis);
    mware::DeletePatternsByStory(CadBasis, node.boardHandle, node.layerHandle, PropCad, kind);
    undo_step.Commit();
    UpdateUndoRedoActions();
    DataSaveToBackUp2(2);
    return true;
}

bool TForm1::AddTreeLayer(int board_handle) {
    // Ties the shared input dialog to this function: the destructor deletes it on each return
    // below, whether cancelled, left empty or accepted.
    struct InputScope {
        InputScope() { dialogs::CreateInputATextDialog(nullptr); }
        ~InputScope() { dialogs::DeleteInputATextDialog(); }
    } input;
    const TPoint at = TreeView1->ClientToScreen(treeReleasePoint);
    dialogs::SetLocationInputATextDialog(at.X, at.Y);
    dialogs::SetInputATextDialogCaption(CaptionText("Form19LabeledEditCaption", "レイヤー名"),
                                        CaptionText("Form19Caption", "レイヤー追加"));
    if (dialogs::ShowInputATextDialog() != 1)
        return false;
    std::string name;
    dialogs::GetInputATextDialog(name);
    // An empty name counts as a cancel: no layer is added and the caller skips the refresh.
    if (name.empty())
        return false;
    DrawSelections(3, true);
    int new_handle = 0;
    {
        // The inner block ends the transaction before the undo and redo actions are updated.
        mware::UndoTransaction step(CadBasis);
        CadBasis.AddLayerToBoard(board_handle, name, new_handle, PropCad);
    }
    UpdateUndoRedoActions();
    return true;
}

void TForm1::ToggleSelectedLayers() {
    std::vector<std::pair<long, long>> layers = selectedLayers;
    // Sorting serves both unique, which removes just neighbouring repeats, and the binary search
    // below: (2,5), (1,3), (2,5) becomes (1,3), (2,5).
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    // Walks the layers and looks each one up in the list, so a layer flips once per call. Each
    // flips from its own state: in a mixed selection the shown layers are hidden and the hidden
    // ones shown.
    CadBasis.EditProps([&](mware::TProp_Cad& props) {
        for (mware::Prop_Board& board : props.boards)
            for (mware::Prop_Layer& layer : board.layer_props)
                if (std::binary_search(layers.begin(), layers.end(),
                                       std::pair<long, long>(board.handle, layer.handle)))
                    layer.visible = !layer.visible;
    });
    // Emptied after use, so that the next show or hide doesn't flip these layers again from old
    // entries.
    selectedLayers.clear();
}
