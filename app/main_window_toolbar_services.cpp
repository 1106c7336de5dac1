#include "app/main_window_toolbar_services.h"

#include <QTreeWidget>

#include "app/commands/figures/figure_commands.h"
#include "app/layer_tree_panel.h"
#include "app/cad_view_host.h"

namespace {

class MainWindowToolBarHost : public ToolBarBoxesHost {
public:
    explicit MainWindowToolBarHost(CadViewHost& window) : window_(window) {}

    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return window_.CaptionText(key, fallback);
    }
    bool JapaneseUi() const override { return window_.JapaneseUi(); }
    int CurrentBoardHandle() const override { return window_.Tree().currentBoardHandle; }
    int CurrentLayerHandle() const override { return window_.Tree().currentLayerHandle; }
    void SetCurrentLayer(int board_handle, int board_type, int layer_handle,
                         int layer_type) override {
        LayerTreePanel& tree = window_.Tree();
        tree.currentBoardHandle = board_handle;
        tree.currentBoardType = board_type;
        tree.currentLayerHandle = layer_handle;
        tree.currentLayerType = layer_type;
    }
    void ShowCurrentLayerInTree() override {
        LayerTreePanel& tree = window_.Tree();
        tree.SelectTreeNodes(tree.currentBoardHandle, tree.currentLayerHandle);
        tree.previousBoardHandle = tree.currentBoardHandle;
        tree.previousLayerHandle = tree.currentLayerHandle;
    }
    bool LandEntryActive() const override { return window_.Tree().landEntryActive; }
    std::vector<std::string> LandEntryTexts(int unit_index) override {
        return window_.LandEntryTexts(unit_index);
    }
    bool PatternEntryActive() const override {
        const FigureCommands* figures = window_.Figures();
        return figures && figures->Frame.patternEntryActive;
    }
    bool FigureEntryActive() const override {
        const FigureCommands* figures = window_.Figures();
        return figures && figures->Frame.figureEntryActive;
    }
    bool PointEntryActive() const override { return window_.Tree().pointEntryActive; }
    void ListClosed() override {
        TTreeView& tree = window_.Tree().TreeView1();
        if (tree.Enabled())
            tree.Widget()->setFocus();
    }

private:
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<ToolBarBoxesHost> MakeMainWindowToolBarHost(CadViewHost& window) {
    return std::make_unique<MainWindowToolBarHost>(window);
}
