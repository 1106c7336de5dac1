#pragma once

// The CAD view and its window as the layer tree's host (app/layer_tree_host.h), and the window
// as the window of the tree's menu (app/commands/layer_tree_menu_window.h).

#include <memory>

#include "app/commands/layer_tree_menu_window.h"
#include "app/layer_tree_host.h"

class CadViewHost;
class CadViewPanel;

std::unique_ptr<LayerTreeHost> MakeMainWindowTreeHost(CadViewPanel& view);
std::unique_ptr<LayerTreeMenuWindow> MakeMainWindowTreeMenuWindow(CadViewHost& window);
