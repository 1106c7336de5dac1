// The main window's entries of the layer tree (app/layer_tree_panel.h) and of its menu
// (app/commands/layer_tree_menu.h).

#include "app/commands/layer_tree_menu.h"
#include "app/layer_tree_panel.h"
#include "app/main_window.h"
#include "app/main_window_tree_services.h"

void TForm1::CreateLayerTree() {
    TreePanel = std::make_unique<LayerTreePanel>(this, Panel4, *ImageList1, CadBasis,
                                                 MakeMainWindowTreeHost(*this));
    TreeView1 = &TreePanel->TreeView1();
}

void TForm1::ShowLoadedDocument(TObject*) {
    ZoomWhole();
    RebuildLayerTree();
}

void TForm1::RebuildLayerTree() {
    TreePanel->RebuildLayerTree();
}

void TForm1::TreeViewRButtonExecute(TObject*) {
    TreeMenu->Open();
}
