// The layer box of the tool bar (see layer_box.h).

#include "app/layer_box.h"

#include "app/toolbar_boxes_host.h"
#include "mware/cad_kinds.h"
#include "mware/mware_basis.h"
#include "platform/vcl/combo_box.h"

namespace {

bool is_drill_board(int type) {
    return type == mware::tbDrill || type == mware::tbDrillArtwork;
}

} // namespace

LayerBox::LayerBox(TCustomComboBox& box, const mware::mware_basis& database,
                   ToolBarBoxesHost& host)
    : box_(box), database_(database), host_(host) {}

int LayerBox::IndexOfCurrentLayer() const {
    int found = -1;
    for (std::size_t i = 0; i < LayerComboTable.size(); ++i)
        if (LayerComboTable[i].boardHandle == host_.CurrentBoardHandle() &&
            LayerComboTable[i].layerHandle == host_.CurrentLayerHandle())
            found = static_cast<int>(i);
    return found;
}

void LayerBox::Rebuild() {
    box_.Items().Clear();
    LayerComboTable.clear();
    TStrings names;
    for (const mware::Prop_Board& board : database_.Props().boards)
        for (const mware::Prop_Layer& layer : board.layer_props) {
            names.Add(layer.name);
            LayerComboTable.push_back({layer.name, board.board_type, board.handle, layer.handle});
        }
    box_.Items().Assign(names);
    const int found = IndexOfCurrentLayer();
    if (found >= 0) {
        box_.SetItemIndex(found);
    } else {
        box_.SetItemIndex(0);
        Changed();
    }
    host_.ShowCurrentLayerInTree();
}

bool LayerBox::RefusedByPointEntry(int board_handle) const {
    if (!host_.PointEntryActive())
        return false;
    for (const mware::Prop_Board& board : database_.Props().boards)
        if (board.handle == board_handle && is_drill_board(board.board_type))
            return true;
    return false;
}

void LayerBox::Changed() {
    const int index = box_.ItemIndex();
    // An empty box (a document without layers) leaves the current layer as it is.
    if (index < 0 || static_cast<std::size_t>(index) >= LayerComboTable.size())
        return;
    const TCBLayerTable& entry = LayerComboTable[static_cast<std::size_t>(index)];
    if (RefusedByPointEntry(entry.boardHandle)) {
        box_.SetItemIndex(previousLayerBoxIndex);
        return;
    }
    // The rest of the current layer's description follows the chosen entry, so that the tree's
    // refusals and the commands see the layer the box shows.
    int layer_type = 0;
    for (const mware::Prop_Board& board : database_.Props().boards)
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (board.handle == entry.boardHandle && layer.handle == entry.layerHandle)
                layer_type = layer.layer_type;
    const bool other_board = entry.boardHandle != host_.CurrentBoardHandle();
    host_.SetCurrentLayer(entry.boardHandle, entry.boardKind, entry.layerHandle, layer_type);
    previousLayerBoxIndex = index;
    if (other_board && OnBoardChanged)
        OnBoardChanged();
}

void LayerBox::ShowCurrentLayer() {
    const int found = IndexOfCurrentLayer();
    if (found >= 0)
        box_.SetItemIndex(found);
    RememberChoice();
}

void LayerBox::RememberChoice() {
    previousLayerBoxIndex = box_.ItemIndex();
}
