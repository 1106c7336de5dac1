// The layer tree beside the view: boards and layers of the property snapshot with their
// pattern counts and colours. A click makes a layer current, a double click shows or hides it
// without changing the current layer.

#include "app/main_window.h"
#include "app/tree_pictures.h"
#include "mware/prop_cad_queries.h"

namespace {

// Image indexes of the root and of board nodes; layer nodes have none, so their colour square
// takes the picture's place.
constexpr int kRootImage = kTreeRootPicture;
constexpr int kBoardImage = kTreeBoardPicture;
constexpr int kNoImage = -1;

std::string counted(const std::string& name, int count) {
    return name + "(" + std::to_string(count) + ")";
}

const mware::TCadFolder* template_of_board(const std::vector<mware::TCadFolder>& templates,
                                           int board_handle) {
    for (const mware::TCadFolder& folder : templates)
        if (folder.handle == board_handle)
            return &folder;
    return nullptr;
}

const mware::TCadLayer* template_of_layer(const mware::TCadFolder* folder, int layer_handle) {
    if (!folder)
        return nullptr;
    for (const mware::TCadLayer& layer : folder->layers)
        if (layer.handle == layer_handle)
            return &layer;
    return nullptr;
}

// The (board, layer) handles of the layer nodes the tree holds selected.
std::vector<std::pair<long, long>> layers_of_selected_nodes(TTreeView& tree) {
    std::vector<std::pair<long, long>> layers;
    for (int i = 0; i < tree.SelectionCount(); ++i) {
        const auto* record = static_cast<const TForm1::TNodeToIndex*>(tree.Selections(i)->Data());
        if (record && record->layerHandle != 0)
            layers.emplace_back(record->boardHandle, record->layerHandle);
    }
    return layers;
}

// Board types whose layers a point or text entry must not draw into.
bool closed_to_point_entry(int board_type) {
    return board_type == mware::tbDrillArtwork || board_type == mware::tbDrill;
}

} // namespace

void TForm1::CreateLayerTree() {
    TreeView1 = new TTreeView(this);
    TreeView1->SetName("TreeView1");
    AddTreePictures(*ImageList1);
    TreeView1->SetImages(ImageList1);
    TreeView1->SetMultiSelect(true);
    TreeView1->SetMultiSelectStyle(msControlSelect | msShiftSelect);
    TreeView1->RightClickSelect = true;
    TreeView1->SetReadOnly(true);
    TreeView1->SetIndent(19);
    TreeView1->SetAlign(alClient);
    TreeView1->SetParent(Panel4);
    TreeView1->OnAdvancedCustomDrawItem = [this](TTreeView* sender, TTreeNode* node,
                                                 TCustomDrawState state, TCustomDrawStage stage,
                                                 bool& paint_images, bool& default_draw) {
        TreeView1AdvancedCustomDrawItem(sender, node, state, stage, paint_images, default_draw);
    };
    TreeView1->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        TreeView1MouseUp(s, b, sh, x, y);
    };
    TreeView1->OnDblClick = [this](TObject* s) { TreeView1DblClick(s); };
}

void TForm1::ShowLoadedDocument(TObject*) {
    ZoomWhole();
    RebuildLayerTree();
}

// Rebuild ------------------------------------------------------------------------------------

void TForm1::RebuildLayerTree() {
    hoverNode = nullptr;
    TreeView1->Items().Clear();
    treeRecords.clear();

    treeRecords.push_back(std::make_unique<TNodeToIndex>());
    TTreeNode* root =
        TreeView1->Items().AddChildObject(nullptr, CaptionText("TreeView1Root", "Layers"),
                                          treeRecords.back().get());
    root->SetImageIndex(kRootImage);
    root->SetSelectedIndex(kRootImage);

    const std::vector<mware::TCadFolder>& templates = CadBasis.templates;
    TTreeNode* board_node = nullptr;
    int last_board = 0;
    int last_layer = 0;
    bool any_board = false;
    bool renamed = false;
    for (std::size_t k = 0; k < PropCad.boards.size(); ++k) {
        mware::Prop_Board& board = PropCad.boards[k];
        const mware::TCadFolder* folder = template_of_board(templates, board.handle);
        // Two boards of one handle in a row make one node: the second one's layers join it.
        if (board.handle != last_board) {
            if (folder && !folder->name.empty() && board.name != folder->name) {
                board.name = folder->name;
                renamed = true;
            }
            auto record = std::make_unique<TNodeToIndex>();
            record->boardNo = static_cast<int>(k) + 1;
            record->boardType = board.board_type;
            record->boardHandle = board.handle;
            record->boardText = board.name;
            board_node = TreeView1->Items().AddChildObject(
                root, counted(board.name, board.pattern_total), record.get());
            treeRecords.push_back(std::move(record));
            board_node->SetImageIndex(kBoardImage);
            board_node->SetSelectedIndex(kBoardImage);
            board_node->Expand(false);
            last_board = board.handle;
            last_layer = 0;
            any_board = true;
        }
        const std::string board_label = counted(board.name, board.pattern_total);
        bool first_layer = true;
        for (mware::Prop_Layer& layer : board.layer_props) {
            if (layer.handle == last_layer)
                continue;
            const mware::TCadLayer* layer_template = template_of_layer(folder, layer.handle);
            if (layer_template && !layer_template->name.empty() &&
                layer.name != layer_template->name) {
                layer.name = layer_template->name;
                renamed = true;
            }
            auto record = std::make_unique<TNodeToIndex>();
            record->boardNo = static_cast<int>(k) + 1;
            record->boardText = first_layer ? board_label : board.name;
            record->boardHandle = board.handle;
            record->layerText = counted(layer.name, layer.live_pattern_count);
            record->layerHandle = layer.handle;
            record->boardType = board.board_type;
            record->layerType = layer.layer_type;
            record->layerColor = layer.line_color;
            TTreeNode* node =
                TreeView1->Items().AddChildObject(board_node, record->layerText, record.get());
            treeRecords.push_back(std::move(record));
            node->SetImageIndex(kNoImage);
            node->SetSelectedIndex(kNoImage);
            board_node->Expand(false);
            last_layer = layer.handle;
            first_layer = false;
        }
    }
    // Template names become the names of the boards and layers. Only a rename is written: a
    // rebuild that follows a change must not write the whole snapshot over the document.
    if (renamed)
        CadBasis.ApplyProps(PropCad);
    if (any_board)
        root->Expand(false);
    RebuildLayerCombo();
}

// Drawing -----------------------------------------------------------------------------------

void TForm1::TreeView1AdvancedCustomDrawItem(TTreeView* sender, TTreeNode* node, TCustomDrawState,
                                             TCustomDrawStage stage, bool&, bool&) {
    const auto* record = static_cast<const TNodeToIndex*>(node->Data());
    if (!record)
        return;
    if (node->ImageIndex() == kRootImage)
        return;
    if (node->ImageIndex() != kNoImage) {
        // Board counts follow the database between rebuilds.
        if (const mware::Prop_Board* board =
                mware::FindPropBoard(CadBasis.Props(), record->boardHandle))
            node->SetText(counted(board->name, board->pattern_total));
        return;
    }
    if (stage == cdPrePaint)
        return;
    const TRect r = node->DisplayRect(true);
    TCanvas& canvas = *sender->Canvas();
    TPenRecall saved_pen(canvas.Pen());
    TBrushRecall saved_brush(canvas.Brush());
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(record->layerColor);
    if (node->Selected())
        selectedLayers.emplace_back(record->boardHandle, record->layerHandle);
    if (const mware::Prop_Layer* layer =
            mware::FindPropLayer(CadBasis.Props(), record->boardHandle, record->layerHandle)) {
        node->SetText(counted(layer->name, layer->live_pattern_count));
        if (!layer->visible) {
            canvas.Pen().SetWidth(3);
            canvas.Pen().SetColor(record->layerColor);
            canvas.Brush().SetColor(clWhite);
        }
    }
    if (node->Selected())
        canvas.Rectangle({r.Left - 17, r.Top, r.Left - 1, r.Bottom});
    else
        canvas.Rectangle({r.Left - 15, r.Top + 2, r.Left - 3, r.Bottom - 2});
    if (node == hoverNode) {
        canvas.Pen().SetWidth(1);
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetStyle(psDot);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(r);
    }
}

void TForm1::HighlightTreeNode(TTreeNode* node) {
    // The frame is drawn with the node's text while the tree paints, so it goes with the node
    // it was on and never stays behind on the screen.
    if (node == hoverNode)
        return;
    hoverNode = node;
    TreeView1->Invalidate();
}

// Selection by the mouse ---------------------------------------------------------------------

int TForm1::CountTreeNodes(TTreeNode* node) {
    if (!node)
        return 0;
    int count = node->Count();
    for (int i = 0; i < node->Count(); ++i)
        count += CountTreeNodes(node->Item(i));
    return count;
}

void TForm1::SelectTreeNodes(int boardHandle, int layerHandle) {
    // Every node is looked at, the root and the last layer included.
    const int count = CountTreeNodes(TreeView1->Items().GetFirstNode()) + 1;
    for (int i = 0; i < count && i < TreeView1->Items().Count(); ++i) {
        TTreeNode* node = TreeView1->Items().Item(i);
        const auto* record = static_cast<const TNodeToIndex*>(node->Data());
        if (record && record->boardHandle == boardHandle && record->layerHandle == layerHandle)
            TreeView1->SetSelected(node);
    }
}

bool TForm1::TakeTreeNodeAsCurrent(TTreeNode* node) {
    const auto* record = static_cast<const TNodeToIndex*>(node->Data());
    previousBoardHandle = currentBoardHandle;
    previousLayerHandle = currentLayerHandle;
    previousBoardText = currentBoardText;
    previousLayerText = currentLayerText;
    previousBoardType = currentBoardType;
    previousLayerType = currentLayerType;
    currentBoardText = record->boardText;
    currentBoardHandle = toggleBoardHandle = record->boardHandle;
    currentLayerHandle = toggleLayerHandle = record->layerHandle;
    currentLayerText = record->layerText;
    currentBoardType = record->boardType;
    currentLayerType = record->layerType;
    if (landEntryActive || holeEntryActive ||
        (pointEntryActive && closed_to_point_entry(currentBoardType))) {
        RestorePreviousLayer();
        return false;
    }
    return true;
}

void TForm1::RestorePreviousLayer() {
    currentBoardHandle = previousBoardHandle;
    currentLayerHandle = previousLayerHandle;
    currentBoardText = previousBoardText;
    currentLayerText = previousLayerText;
    currentBoardType = previousBoardType;
    currentLayerType = previousLayerType;
}

void TForm1::TreeView1MouseUp(TObject*, TMouseButton button, TShiftState shift, int x, int y) {
    if (treeDoubleClicked)
        SelectTreeNodes(preClickBoardHandle, preClickLayerHandle);
    else
        savedApertureIndex = ComboBox3->ItemIndex();
    TTreeNode* node = TreeView1->Selected();
    if (!node || !node->Data())
        return;
    treeReleasePoint = {x, y};
    preClickBoardHandle = currentBoardHandle;
    preClickLayerHandle = currentLayerHandle;
    if (TakeTreeNodeAsCurrent(node)) {
        if (button == mbRight) {
            // A right click selects the node for the layer menu, which runs as a command; the
            // current layer stays. The menu's show/hide takes the layers selected now: the
            // list the paints filled still names nodes of earlier selections (a layer clicked
            // before, one a Ctrl click took out), which the user did not choose.
            selectedLayers = layers_of_selected_nodes(*TreeView1);
            Action("TreeViewRButton")->Execute();
            TreeView1->SetSelected(node);
            DrawSelections(3, true);
            RestorePreviousLayer();
        } else if (button == mbLeft) {
            if (!shift.Contains(ssCtrl) && !shift.Contains(ssShift)) {
                selectedLayers.clear();
                selectedLayers.emplace_back(currentBoardHandle, currentLayerHandle);
            }
            // The root and the board nodes are no layers.
            if (currentBoardHandle == 0 || currentLayerHandle == 0)
                RestorePreviousLayer();
            else
                ShowCurrentLayerInBox(currentBoardHandle != previousBoardHandle);
        }
    }
    if (treeDoubleClicked) {
        treeDoubleClicked = false;
        ComboBox3->SetItemIndex(savedApertureIndex);
    }
}

void TForm1::TreeView1DblClick(TObject*) {
    const mware::Prop_Layer* layer =
        mware::FindPropLayer(CadBasis.Props(), toggleBoardHandle, toggleLayerHandle);
    if (layer) {
        CadBasis.SetLayerVisible(toggleBoardHandle, toggleLayerHandle, !layer->visible);
        ForceRedraw();
        DataSaveToBackUp2(2);
    }
    treeDoubleClicked = true;
}
