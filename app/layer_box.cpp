// The layer box of the tool bar: every layer of every board, in document order; the layer
// chosen becomes the current one (where new figures go), and a layer of another board brings
// that board's apertures into the aperture box. While a point, text or path command runs, the
// layers of the drill boards are refused.

#include "app/main_window.h"
#include "mware/cad_kinds.h"

namespace {

bool is_drill_board(int type) {
    return type == mware::tbDrill || type == mware::tbDrillArtwork;
}

} // namespace

void TForm1::RebuildLayerCombo() {
    ComboBox4->Items().Clear();
    LayerComboTable.clear();
    TStrings names;
    for (const mware::Prop_Board& board : PropCad.boards)
        for (const mware::Prop_Layer& layer : board.layer_props) {
            names.Add(layer.name);
            LayerComboTable.push_back({layer.name, board.board_type, board.handle, layer.handle});
        }
    ComboBox4->Items().Assign(names);
    int found = -1;
    for (std::size_t i = 0; i < LayerComboTable.size(); ++i)
        if (LayerComboTable[i].boardHandle == TreePanel->currentBoardHandle &&
            LayerComboTable[i].layerHandle == TreePanel->currentLayerHandle)
            found = static_cast<int>(i);
    if (found >= 0) {
        ComboBox4->SetItemIndex(found);
    } else {
        ComboBox4->SetItemIndex(0);
        ComboBox4Change(ComboBox4);
    }
    TreePanel->SelectTreeNodes(TreePanel->currentBoardHandle, TreePanel->currentLayerHandle);
    TreePanel->previousBoardHandle = TreePanel->currentBoardHandle;
    TreePanel->previousLayerHandle = TreePanel->currentLayerHandle;
}

void TForm1::ComboBox4Change(TObject*) {
    const int index = ComboBox4->ItemIndex();
    // An empty box (a document without layers) leaves the current layer as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= LayerComboTable.size())
        return;
    const TCBLayerTable& entry = LayerComboTable[static_cast<std::size_t>(index)];
    if (TreePanel->pointEntryActive)
        for (const mware::Prop_Board& board : PropCad.boards)
            if (board.handle == entry.boardHandle && is_drill_board(board.board_type)) {
                ComboBox4->SetItemIndex(previousLayerBoxIndex);
                return;
            }
    TreePanel->currentLayerHandle = entry.layerHandle;
    // The rest of the current layer's description follows the chosen entry, so that the tree's
    // refusals and the commands see the layer the box shows.
    TreePanel->currentBoardType = entry.boardKind;
    for (const mware::Prop_Board& board : PropCad.boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (board.handle == entry.boardHandle && layer.handle == entry.layerHandle)
                TreePanel->currentLayerType = layer.layer_type;
    previousLayerBoxIndex = index;
    if (entry.boardHandle == TreePanel->currentBoardHandle)
        return;
    TreePanel->currentBoardHandle = entry.boardHandle;
    RebuildApertureCombo();
}

void TForm1::ShowCurrentLayerInBox(bool rebuild_apertures) {
    for (std::size_t i = 0; i < LayerComboTable.size(); ++i)
        if (LayerComboTable[i].boardHandle == TreePanel->currentBoardHandle &&
            LayerComboTable[i].layerHandle == TreePanel->currentLayerHandle)
            ComboBox4->SetItemIndex(static_cast<int>(i));
    previousLayerBoxIndex = ComboBox4->ItemIndex();
    if (rebuild_apertures)
        RebuildApertureCombo();
}
