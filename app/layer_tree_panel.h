#pragma once

// The layer tree beside the view: the boards and layers of the database's property snapshot
// with their pattern counts and colours, one root, a node per board and a node per layer with
// its colour square (hollow when the layer is hidden). A click makes a layer current, a double
// click shows or hides it without changing the current layer, a right click opens the layer
// menu, the arrow keys make the node they reach current. The tree follows the database's change notices: it repaints after every change and is
// built anew, once the change has ended, when boards or layers came or went.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "app/layer_tree_host.h"
#include "app/layer_tree_node.h"
#include "mware/document_listener.h"
#include "mware/document_notices.h"
#include "platform/vcl/tree_view.h"

class TImageList;
class TWinControl;
namespace mware {
class mware_basis;
}

class LayerTreePanel : public mware::DocumentListener {
public:
    // The tree view TreeView1 made in `parent` (owned by `owner`), its pictures added to
    // `images`.
    LayerTreePanel(TComponent* owner, TWinControl* parent, TImageList& images,
                   mware::mware_basis& database, std::unique_ptr<LayerTreeHost> host);
    ~LayerTreePanel();
    LayerTreePanel(const LayerTreePanel&) = delete;
    LayerTreePanel& operator=(const LayerTreePanel&) = delete;

    TTreeView& TreeView1() const { return *tree_; }

    // The current board and layer (where new figures go), and their values before the last
    // release on the tree, which a refused selection puts back.
    int currentBoardHandle = 0, currentLayerHandle = 0;
    std::string currentBoardText, currentLayerText;
    int currentBoardType = 0, currentLayerType = 0;
    int previousBoardHandle = 0, previousLayerHandle = 0;
    std::string previousBoardText, previousLayerText;
    int previousBoardType = 0, previousLayerType = 0;
    // Board and layer handles of the selected layer nodes, as they were painted; pairs may
    // repeat.
    std::vector<std::pair<long, long>> selectedLayers;
    // Set by entry commands while they wait: no tree click changes the current layer during a
    // land or hole entry, nor to a board of type 8 or 9 during a point or text entry.
    bool landEntryActive = false, holeEntryActive = false, pointEntryActive = false;

    // Built anew from the snapshot; template names become the names of boards and layers.
    void RebuildLayerTree();
    // The records of the nodes, the root first.
    const std::vector<std::unique_ptr<TNodeToIndex>>& Records() const { return records_; }
    // The record of the selected node; null when none is selected.
    const TNodeToIndex* SelectedRecord() const;
    // The board and layer of the node at a release counted from the view's left edge (x
    // negative left of the view, where the tree is); false where no node is.
    bool LayerAtViewRelease(const TPoint& release, int& boardHandle, int& layerHandle) const;
    // Where the last release on the tree was, in the tree's client coordinates; the layer menu
    // pops up there.
    const TPoint& ReleasePoint() const { return treeReleasePoint_; }
    // Set by a double click until the release that ends it.
    bool DoubleClickPending() const { return treeDoubleClicked_; }

    // The tree's events.
    void TreeView1AdvancedCustomDrawItem(TTreeView* sender, TTreeNode* node, TCustomDrawState state,
                                         TCustomDrawStage stage, bool& paintImages,
                                         bool& defaultDraw);
    void TreeView1MouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void TreeView1DblClick(TObject* sender);
    // While the pointer is over the view the navigation keys move the view, not the tree.
    void TreeView1KeyDown(TObject* sender, unsigned short& key, TShiftState shift);
    // Up, Down and Right away from the view: the node they reached becomes current.
    void TreeView1KeyUp(TObject* sender, unsigned short& key, TShiftState shift);

    // Moves the hover frame to a node; none only removes it.
    void HighlightTreeNode(TTreeNode* node);
    // The number of nodes below a node, at every depth.
    static int CountTreeNodes(TTreeNode* node);
    // Selects the node of a board and layer handle (the root for two zeros).
    void SelectTreeNodes(int boardHandle, int layerHandle);
    // The previous board and layer become current again.
    void RestorePreviousLayer();
    // The tree is a CAD-mode panel: in a CAM mode its panel folds to nothing (the splitter
    // beside it moved to the edge) and keeps its width, which the next CAD mode opens again.
    void FitMode(bool cam_mode, TControl& splitter);

    void PropsChanged(const mware::TProp_Cad& props) override;

private:
    // Takes the node's board and layer as current (the previous ones remembered); puts the
    // previous ones back and answers false when a running entry refuses that layer.
    bool TakeTreeNodeAsCurrent(TTreeNode* node);
    // The node the keys moved to becomes current, as a click on it would make it.
    void TakeSelectedNodeByKeys();
    // Template names written into the snapshot's boards and layers where they differ.
    void TakeTemplateNames();
    void AddBoardNodes(TTreeNode* root);
    void DrawLayerSquare(TTreeView& tree, TTreeNode* node, const TNodeToIndex& record);
    // The queued rebuild after a change that added or removed boards or layers.
    void FollowNodes(const mware::TProp_Cad& props);

    mware::mware_basis& database_;
    std::unique_ptr<LayerTreeHost> host_;
    // The panel the tree fills, and its width while a CAM mode folds it (0 while open).
    TWinControl* parent_ = nullptr;
    int foldedWidth_ = 0;
    TTreeView* tree_ = nullptr;
    std::vector<std::unique_ptr<TNodeToIndex>> records_;
    // The layer a double click toggles, and the current layer before it, chosen again after.
    int toggleBoardHandle_ = 0, toggleLayerHandle_ = 0;
    int preClickBoardHandle_ = 0, preClickLayerHandle_ = 0;
    bool treeDoubleClicked_ = false;
    int savedApertureIndex_ = -1;
    TPoint treeReleasePoint_{0, 0};
    TTreeNode* hoverNode_ = nullptr;
    // Ends the queued rebuild with the panel.
    QObject context_;
    bool rebuild_queued_ = false;
    mware::DocumentNotices::Subscription subscription_;
};
