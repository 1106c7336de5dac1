#pragma once

// The main window as the layer tree's host (app/layer_tree_host.h) and as the window of the
// tree's menu (app/commands/layer_tree_menu_window.h); the .cpp also holds the window's entries
// that make the tree and run the panel and the menu.

#include <memory>

#include "app/commands/layer_tree_menu_window.h"
#include "app/layer_tree_host.h"

class TForm1;

std::unique_ptr<LayerTreeHost> MakeMainWindowTreeHost(TForm1& form);
std::unique_ptr<LayerTreeMenuWindow> MakeMainWindowTreeMenuWindow(TForm1& form);
