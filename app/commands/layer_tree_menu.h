#pragma once

// The layer tree's right-button menu (the command TreeViewRButton): properties and conditions
// of a board or layer, display priority, deleting a board or layer, clearing a layer, adding a
// layer, showing and hiding the selected layers, and the tool colours of the milling layers.
// Each item acts on the node the right click selected; the tree is rebuilt and the view redrawn
// afterwards.

#include <memory>
#include <string>
#include <utility>

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/layer_tree_menu_window.h"

class ConditionCommands;

class LayerTreeMenu : public Command {
public:
    LayerTreeMenu(const CommandContext& context, CommandEditing& editing,
                  std::unique_ptr<LayerTreeMenuWindow> window, ConditionCommands& conditions,
                  std::string install_folder)
        : context_(context), editing_(editing), window_(std::move(window)),
          conditions_(conditions), install_folder_(std::move(install_folder)) {}

    // Which items a node offers: properties and show/hide always; display priority and clear
    // only on layers, add only on boards; delete on drawing and artwork boards; the tool
    // colours only on the process board, ticked while its milling layer's switch is on.
    TreeMenuStates StatesFor(const TNodeToIndex& node) const;
    // Pops the menu up on the selected node at the tree's last release.
    void Open();
    // The item of that tag on the selected node; the tree rebuilt and the view redrawn unless
    // the item ended early (a refused delete, a clear without its captions, no layer name).
    void Choose(int tag);

private:
    void ShowProperties(const TNodeToIndex& node);
    void EditLayerProperties(int board_handle, int layer_handle);
    // The board's aperture table in the aperture editor, written back on "完了".
    void EditBoardApertures(int board_handle, int board_type);
    // The layer becomes the only one drawn over the others.
    void BringLayerToFront(int board_handle, int layer_handle);
    bool DeleteNode(const TNodeToIndex& node);
    bool ClearLayer(const TNodeToIndex& node);
    bool AddLayer(int board_handle);
    // Every layer of the tree's selection (each once) shown when hidden, hidden when shown.
    void ToggleSelectedLayers();
    void ToggleToolColours(int layer_type);

    CommandContext context_;
    CommandEditing& editing_;
    std::unique_ptr<LayerTreeMenuWindow> window_;
    ConditionCommands& conditions_;
    std::string install_folder_;
};
