#include "app/layer_tree_panel.h"

#include <QTimer>

#include <algorithm>
#include <tuple>

#include "app/tree_pictures.h"
#include "mware/mware_basis.h"
#include "mware/prop_cad_queries.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/keys.h"

namespace {

// Image indexes of the root and of board nodes; layer nodes have none, so their colour square
// takes the picture's place.
constexpr int kRootImage = kTreeRootPicture;
constexpr int kBoardImage = kTreeBoardPicture;
constexpr int kNoImage = -1;

using BoardLayer = std::pair<int, int>;

bool is_navigation_key(unsigned short key) {
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

std::string counted(const std::string& name, int count) {
    return name + "(" + std::to_string(count) + ")";
}

// A board counts what its layers show: the patterns neither deleted nor undone. The board's
// pattern total also holds the deleted entries kept for undo, which the user no longer sees.
int live_patterns(const mware::Prop_Board& board) {
    int count = 0;
    for (const mware::Prop_Layer& layer : board.layer_props)
        count += layer.live_pattern_count;
    return count;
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

// Walks the snapshot as the tree shows it: `board(k)` for each board that gets a node (two
// boards of one handle in a row make one node, the second one's layers join it), `layer(k, j,
// first)` for each layer that gets a node (a repeat of the layer before is left out).
template <class OnBoard, class OnLayer>
void walk_tree_entries(const mware::TProp_Cad& props, OnBoard board_node, OnLayer layer_node) {
    int last_board = 0;
    int last_layer = 0;
    for (std::size_t k = 0; k < props.boards.size(); ++k) {
        const mware::Prop_Board& board = props.boards[k];
        if (board.handle != last_board) {
            board_node(k);
            last_board = board.handle;
            last_layer = 0;
        }
        bool first = true;
        for (std::size_t j = 0; j < board.layer_props.size(); ++j) {
            if (board.layer_props[j].handle == last_layer)
                continue;
            layer_node(k, j, first);
            last_layer = board.layer_props[j].handle;
            first = false;
        }
    }
}

// The (board, layer) handles of the layer nodes the tree holds selected.
std::vector<std::pair<long, long>> layers_of_selected_nodes(TTreeView& tree) {
    std::vector<std::pair<long, long>> layers;
    for (int i = 0; i < tree.SelectionCount(); ++i) {
        const auto* record = static_cast<const TNodeToIndex*>(tree.Selections(i)->Data());
        if (record && record->layerHandle != 0)
            layers.emplace_back(record->boardHandle, record->layerHandle);
    }
    return layers;
}

// Board types whose layers a point or text entry must not draw into.
bool closed_to_point_entry(int board_type) {
    return board_type == mware::tbDrillArtwork || board_type == mware::tbDrill;
}

// The six values of the current layer choice, and of the one before the last release.
auto current_choice(LayerTreePanel& panel) {
    return std::tie(panel.currentBoardHandle, panel.currentLayerHandle, panel.currentBoardText,
                    panel.currentLayerText, panel.currentBoardType, panel.currentLayerType);
}
auto previous_choice(LayerTreePanel& panel) {
    return std::tie(panel.previousBoardHandle, panel.previousLayerHandle, panel.previousBoardText,
                    panel.previousLayerText, panel.previousBoardType, panel.previousLayerType);
}

std::vector<BoardLayer> sorted_unique(std::vector<BoardLayer> nodes) {
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

// The (board, layer) handles of every listed board (layer 0) and layer, in order, repeats
// removed as the tree removes them.
std::vector<BoardLayer> listed_nodes(const mware::TProp_Cad& props) {
    std::vector<BoardLayer> nodes;
    for (const mware::Prop_Board& board : props.boards) {
        nodes.emplace_back(board.handle, 0);
        for (const mware::Prop_Layer& layer : board.layer_props)
            nodes.emplace_back(board.handle, layer.handle);
    }
    return sorted_unique(std::move(nodes));
}

// The same handles of the nodes the tree shows, the root left out.
std::vector<BoardLayer> shown_nodes(const std::vector<std::unique_ptr<TNodeToIndex>>& records) {
    std::vector<BoardLayer> nodes;
    for (const auto& record : records)
        if (record->boardHandle != 0)
            nodes.emplace_back(record->boardHandle, record->layerHandle);
    return sorted_unique(std::move(nodes));
}

} // namespace

LayerTreePanel::LayerTreePanel(TComponent* owner, TWinControl* parent, TImageList& images,
                               mware::mware_basis& database, std::unique_ptr<LayerTreeHost> host)
    : database_(database), host_(std::move(host)), parent_(parent),
      subscription_(database.Subscribe(*this)) {
    tree_ = new TTreeView(owner);
    tree_->SetName("TreeView1");
    AddTreePictures(images);
    tree_->SetImages(&images);
    tree_->SetMultiSelect(true);
    tree_->SetMultiSelectStyle(msControlSelect | msShiftSelect);
    tree_->RightClickSelect = true;
    tree_->SetReadOnly(true);
    tree_->SetIndent(19);
    tree_->SetAlign(alClient);
    tree_->SetParent(parent);
    tree_->OnAdvancedCustomDrawItem = [this](TTreeView* sender, TTreeNode* node,
                                             TCustomDrawState state, TCustomDrawStage stage,
                                             bool& paint_images, bool& default_draw) {
        TreeView1AdvancedCustomDrawItem(sender, node, state, stage, paint_images, default_draw);
    };
    tree_->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
        TreeView1MouseUp(s, b, sh, x, y);
    };
    tree_->OnDblClick = [this](TObject* s) { TreeView1DblClick(s); };
    tree_->OnKeyDown = [this](TObject* s, unsigned short& key, TShiftState shift) {
        TreeView1KeyDown(s, key, shift);
    };
    tree_->OnKeyUp = [this](TObject* s, unsigned short& key, TShiftState shift) {
        TreeView1KeyUp(s, key, shift);
    };
}

LayerTreePanel::~LayerTreePanel() {
    // The tree view belongs to the window and outlives the panel by a moment: it must neither
    // call back nor keep nodes that point at the records.
    tree_->OnAdvancedCustomDrawItem = nullptr;
    tree_->OnMouseUp = nullptr;
    tree_->OnDblClick = nullptr;
    tree_->OnKeyDown = nullptr;
    tree_->OnKeyUp = nullptr;
    tree_->Items().Clear();
}

// Rebuild ------------------------------------------------------------------------------------

void LayerTreePanel::RebuildLayerTree() {
    // Only a rename is written: a rebuild that follows a change must not write the snapshot
    // over the document.
    TakeTemplateNames();
    hoverNode_ = nullptr;
    tree_->Items().Clear();
    records_.clear();

    records_.push_back(std::make_unique<TNodeToIndex>());
    TTreeNode* root = tree_->Items().AddChildObject(
        nullptr, host_->CaptionText("TreeView1Root", "Layers"), records_.back().get());
    root->SetImageIndex(kRootImage);
    root->SetSelectedIndex(kRootImage);
    AddBoardNodes(root);
    if (root->Count() > 0)
        root->Expand(false);
    host_->LayerTreeRebuilt();
}

void LayerTreePanel::TakeTemplateNames() {
    struct Rename {
        std::size_t board;
        std::size_t layer; // npos for the board itself
        std::string name;
    };
    constexpr std::size_t kBoard = static_cast<std::size_t>(-1);
    const mware::TProp_Cad& props = database_.Props();
    const std::vector<mware::TCadFolder>& templates = database_.templates;
    std::vector<Rename> renames;
    walk_tree_entries(
        props,
        [&](std::size_t k) {
            const mware::Prop_Board& board = props.boards[k];
            const mware::TCadFolder* folder = template_of_board(templates, board.handle);
            if (folder && !folder->name.empty() && board.name != folder->name)
                renames.push_back({k, kBoard, folder->name});
        },
        [&](std::size_t k, std::size_t j, bool) {
            const mware::Prop_Board& board = props.boards[k];
            const mware::TCadLayer* layer = template_of_layer(
                template_of_board(templates, board.handle), board.layer_props[j].handle);
            if (layer && !layer->name.empty() && board.layer_props[j].name != layer->name)
                renames.push_back({k, j, layer->name});
        });
    if (renames.empty())
        return;
    database_.EditProps([&](mware::TProp_Cad& edited) {
        for (const Rename& rename : renames) {
            mware::Prop_Board& board = edited.boards[rename.board];
            (rename.layer == kBoard ? board.name : board.layer_props[rename.layer].name) =
                rename.name;
        }
    });
}

void LayerTreePanel::AddBoardNodes(TTreeNode* root) {
    const mware::TProp_Cad& props = database_.Props();
    TTreeNode* board_node = nullptr;
    walk_tree_entries(
        props,
        [&](std::size_t k) {
            const mware::Prop_Board& board = props.boards[k];
            auto record = std::make_unique<TNodeToIndex>();
            record->boardNo = static_cast<int>(k) + 1;
            record->boardType = board.board_type;
            record->boardHandle = board.handle;
            record->boardText = board.name;
            board_node = tree_->Items().AddChildObject(
                root, counted(board.name, live_patterns(board)), record.get());
            records_.push_back(std::move(record));
            board_node->SetImageIndex(kBoardImage);
            board_node->SetSelectedIndex(kBoardImage);
            board_node->Expand(false);
        },
        [&](std::size_t k, std::size_t j, bool first) {
            const mware::Prop_Board& board = props.boards[k];
            const mware::Prop_Layer& layer = board.layer_props[j];
            auto record = std::make_unique<TNodeToIndex>();
            record->boardNo = static_cast<int>(k) + 1;
            record->boardText = first ? counted(board.name, live_patterns(board)) : board.name;
            record->boardHandle = board.handle;
            record->layerText = counted(layer.name, layer.live_pattern_count);
            record->layerHandle = layer.handle;
            record->boardType = board.board_type;
            record->layerType = layer.layer_type;
            record->layerColor = layer.line_color;
            TTreeNode* node =
                tree_->Items().AddChildObject(board_node, record->layerText, record.get());
            records_.push_back(std::move(record));
            node->SetImageIndex(kNoImage);
            node->SetSelectedIndex(kNoImage);
            board_node->Expand(false);
        });
}

// Drawing -----------------------------------------------------------------------------------

void LayerTreePanel::TreeView1AdvancedCustomDrawItem(TTreeView* sender, TTreeNode* node,
                                                     TCustomDrawState, TCustomDrawStage stage,
                                                     bool&, bool&) {
    const auto* record = static_cast<const TNodeToIndex*>(node->Data());
    if (!record || node->ImageIndex() == kRootImage)
        return;
    if (node->ImageIndex() != kNoImage) {
        // Board counts follow the database between rebuilds.
        if (const mware::Prop_Board* board =
                mware::FindPropBoard(database_.Props(), record->boardHandle))
            node->SetText(counted(board->name, live_patterns(*board)));
        return;
    }
    if (stage != cdPrePaint)
        DrawLayerSquare(*sender, node, *record);
}

void LayerTreePanel::DrawLayerSquare(TTreeView& tree, TTreeNode* node, const TNodeToIndex& record) {
    const TRect r = node->DisplayRect(true);
    TCanvas& canvas = *tree.Canvas();
    TPenRecall saved_pen(canvas.Pen());
    TBrushRecall saved_brush(canvas.Brush());
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(record.layerColor);
    if (node->Selected())
        selectedLayers.emplace_back(record.boardHandle, record.layerHandle);
    if (const mware::Prop_Layer* layer =
            mware::FindPropLayer(database_.Props(), record.boardHandle, record.layerHandle)) {
        node->SetText(counted(layer->name, layer->live_pattern_count));
        if (!layer->visible) {
            canvas.Pen().SetWidth(3);
            canvas.Pen().SetColor(record.layerColor);
            canvas.Brush().SetColor(clWhite);
        }
    }
    if (node->Selected())
        canvas.Rectangle({r.Left - 17, r.Top, r.Left - 1, r.Bottom});
    else
        canvas.Rectangle({r.Left - 15, r.Top + 2, r.Left - 3, r.Bottom - 2});
    if (node == hoverNode_) {
        canvas.Pen().SetWidth(1);
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetStyle(psDot);
        canvas.Brush().SetStyle(bsClear);
        canvas.Rectangle(r);
    }
}

void LayerTreePanel::HighlightTreeNode(TTreeNode* node) {
    // The frame is drawn with the node's text while the tree paints, so it goes with the node
    // it was on and never stays behind on the screen.
    if (node == hoverNode_)
        return;
    hoverNode_ = node;
    tree_->Invalidate();
}

// Selection ---------------------------------------------------------------------------------

int LayerTreePanel::CountTreeNodes(TTreeNode* node) {
    if (!node)
        return 0;
    int count = node->Count();
    for (int i = 0; i < node->Count(); ++i)
        count += CountTreeNodes(node->Item(i));
    return count;
}

void LayerTreePanel::SelectTreeNodes(int boardHandle, int layerHandle) {
    // Every node is looked at, the root and the last layer included.
    const int count = CountTreeNodes(tree_->Items().GetFirstNode()) + 1;
    for (int i = 0; i < count && i < tree_->Items().Count(); ++i) {
        TTreeNode* node = tree_->Items().Item(i);
        const auto* record = static_cast<const TNodeToIndex*>(node->Data());
        if (record && record->boardHandle == boardHandle && record->layerHandle == layerHandle)
            tree_->SetSelected(node);
    }
}

const TNodeToIndex* LayerTreePanel::SelectedRecord() const {
    const TTreeNode* node = tree_->Selected();
    return node ? static_cast<const TNodeToIndex*>(node->Data()) : nullptr;
}

bool LayerTreePanel::LayerAtViewRelease(const TPoint& release, int& boardHandle,
                                        int& layerHandle) const {
    // The view's left edge meets the tree's right edge.
    const TTreeNode* node = tree_->GetNodeAt(tree_->Width() + release.X + 10, release.Y);
    if (node == nullptr || node->Data() == nullptr)
        return false;
    const auto* record = static_cast<const TNodeToIndex*>(node->Data());
    boardHandle = record->boardHandle;
    layerHandle = record->layerHandle;
    return true;
}

bool LayerTreePanel::TakeTreeNodeAsCurrent(TTreeNode* node) {
    const auto* record = static_cast<const TNodeToIndex*>(node->Data());
    previous_choice(*this) = current_choice(*this);
    currentBoardText = record->boardText;
    currentBoardHandle = toggleBoardHandle_ = record->boardHandle;
    currentLayerHandle = toggleLayerHandle_ = record->layerHandle;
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

void LayerTreePanel::RestorePreviousLayer() {
    current_choice(*this) = previous_choice(*this);
}

void LayerTreePanel::FitMode(bool cam_mode, TControl& splitter) {
    if (cam_mode) {
        if (parent_->Width() > 0) {
            foldedWidth_ = parent_->Width();
            parent_->SetWidth(0);
            splitter.SetLeft(2);
        }
    } else if (foldedWidth_ > 0) {
        parent_->SetWidth(foldedWidth_);
        splitter.SetLeft(foldedWidth_);
        foldedWidth_ = 0;
    }
}

void LayerTreePanel::TreeView1MouseUp(TObject*, TMouseButton button, TShiftState shift, int x,
                                      int y) {
    if (treeDoubleClicked_)
        SelectTreeNodes(preClickBoardHandle_, preClickLayerHandle_);
    else
        savedApertureIndex_ = host_->ApertureChoice();
    TTreeNode* node = tree_->Selected();
    if (!node || !node->Data())
        return;
    treeReleasePoint_ = {x, y};
    preClickBoardHandle_ = currentBoardHandle;
    preClickLayerHandle_ = currentLayerHandle;
    if (TakeTreeNodeAsCurrent(node)) {
        if (button == mbRight) {
            // A right click selects the node for the layer menu, which runs as a command; the
            // current layer stays. The menu's show/hide takes the layers selected now: the
            // list the paints filled still names nodes of earlier selections (a layer clicked
            // before, one a Ctrl click took out), which the user did not choose.
            selectedLayers = layers_of_selected_nodes(*tree_);
            host_->OpenLayerMenu();
            tree_->SetSelected(node);
            host_->ClearSelectionMarks();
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
                host_->ShowCurrentLayerInBox(currentBoardHandle != previousBoardHandle);
        }
    }
    if (treeDoubleClicked_) {
        treeDoubleClicked_ = false;
        host_->SetApertureChoice(savedApertureIndex_);
    }
}

void LayerTreePanel::TreeView1KeyDown(TObject*, unsigned short& key, TShiftState) {
    if (is_navigation_key(key) && host_->PointerOverView())
        key = 0;
}

void LayerTreePanel::TreeView1KeyUp(TObject*, unsigned short& key, TShiftState) {
    if ((key != VK_UP && key != VK_DOWN && key != VK_RIGHT) || host_->PointerOverView())
        return;
    TakeSelectedNodeByKeys();
}

void LayerTreePanel::TakeSelectedNodeByKeys() {
    TTreeNode* node = tree_->Selected();
    if (!node || !node->Data() || !TakeTreeNodeAsCurrent(node))
        return;
    if (currentBoardHandle == 0 || currentLayerHandle == 0)
        RestorePreviousLayer();
    else
        host_->ShowCurrentLayerInBox(currentBoardHandle != previousBoardHandle ||
                                     previousLayerHandle == 0);
}

void LayerTreePanel::TreeView1DblClick(TObject*) {
    const mware::Prop_Layer* layer =
        mware::FindPropLayer(database_.Props(), toggleBoardHandle_, toggleLayerHandle_);
    if (layer) {
        database_.SetLayerVisible(toggleBoardHandle_, toggleLayerHandle_, !layer->visible);
        host_->LayerVisibilityToggled();
    }
    treeDoubleClicked_ = true;
}

// Following the database ----------------------------------------------------------------------

void LayerTreePanel::PropsChanged(const mware::TProp_Cad& props) {
    // The painting reads names, counts and visibility from the snapshot.
    tree_->Invalidate();
    FollowNodes(props);
}

void LayerTreePanel::FollowNodes(const mware::TProp_Cad& props) {
    if (rebuild_queued_ || listed_nodes(props) == shown_nodes(records_))
        return;
    // Rebuilt once the change has ended: a command or an import changing the document many
    // times in a row rebuilds it once, and the rebuild (which writes the template names back)
    // never runs inside the change that asked for it.
    rebuild_queued_ = true;
    QTimer::singleShot(0, &context_, [this] {
        rebuild_queued_ = false;
        if (listed_nodes(database_.Props()) != shown_nodes(records_))
            RebuildLayerTree();
    });
}
