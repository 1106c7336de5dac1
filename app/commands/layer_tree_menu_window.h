#pragma once

// What the layer tree's menu needs of the main window besides the context and the editing
// services: the node the right click selected, the layers selected with it, where the click
// was, the popup menu itself, and the window's actions run by name.

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/layer_tree_node.h"
#include "platform/vcl/types.h"

// The menu's items in tag order: properties, bring to front, delete, clear, add, show/hide,
// tool colours.
constexpr int kTreeMenuItems = 7;
struct TreeMenuStates {
    std::array<bool, kTreeMenuItems> enabled{};
    std::array<bool, kTreeMenuItems> visible{};
    std::array<bool, kTreeMenuItems> checked{};
};

class LayerTreeMenuWindow {
public:
    virtual ~LayerTreeMenuWindow() = default;
    // The record of the tree's selected node; null when none is selected.
    virtual const TNodeToIndex* SelectedNode() const = 0;
    // The board and layer handles of the selected layer nodes (pairs may repeat), and the list
    // emptied.
    virtual std::vector<std::pair<long, long>> TakeSelectedLayers() = 0;
    // The screen point of the last release on the tree.
    virtual TPoint TreeClickPoint() const = 0;
    // The tree's menu with these item texts and states at the screen point; the chosen item's
    // click comes back as LayerTreeMenu::Choose once the menu has closed.
    virtual void PopupTreeMenu(const std::vector<std::string>& texts, const TreeMenuStates& states,
                               const TPoint& screen) = 0;
    // Runs the window's action of that name as the command loop runs one.
    virtual void RunAction(const char* name) = 0;
};
