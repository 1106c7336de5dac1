#include "app/main_window_toolbar_services.h"

#include <QTreeWidget>

#include "app/commands/figures/figure_commands.h"
#include "app/layer_box.h"
#include "app/layer_tree_panel.h"
#include "app/main_window.h"
#include "app/toolbar_boxes.h"

namespace {

class MainWindowToolBarHost : public ToolBarBoxesHost {
public:
    explicit MainWindowToolBarHost(TForm1& form) : form_(form) {}

    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return form_.CaptionText(key, fallback);
    }
    bool JapaneseUi() const override { return form_.JapaneseUi; }
    int CurrentBoardHandle() const override { return form_.TreePanel->currentBoardHandle; }
    int CurrentLayerHandle() const override { return form_.TreePanel->currentLayerHandle; }
    void SetCurrentLayer(int board_handle, int board_type, int layer_handle,
                         int layer_type) override {
        LayerTreePanel& tree = *form_.TreePanel;
        tree.currentBoardHandle = board_handle;
        tree.currentBoardType = board_type;
        tree.currentLayerHandle = layer_handle;
        tree.currentLayerType = layer_type;
    }
    void ShowCurrentLayerInTree() override {
        LayerTreePanel& tree = *form_.TreePanel;
        tree.SelectTreeNodes(tree.currentBoardHandle, tree.currentLayerHandle);
        tree.previousBoardHandle = tree.currentBoardHandle;
        tree.previousLayerHandle = tree.currentLayerHandle;
    }
    bool LandEntryActive() const override { return form_.TreePanel->landEntryActive; }
    std::vector<std::string> LandEntryTexts(int unit_index) override {
        form_.Conditions.MakeEntryTexts(form_.JapaneseUi, unit_index);
        return form_.Conditions.RandTexts;
    }
    bool PatternEntryActive() const override {
        const FigureCommands* figures = Figures();
        return figures && figures->Frame.patternEntryActive;
    }
    bool FigureEntryActive() const override {
        const FigureCommands* figures = Figures();
        return figures && figures->Frame.figureEntryActive;
    }
    bool PointEntryActive() const override { return form_.TreePanel->pointEntryActive; }
    void ListClosed() override {
        if (form_.TreeView1 && form_.TreeView1->Enabled())
            form_.TreeView1->Widget()->setFocus();
    }

private:
    // The figure commands, once the registry keeps them.
    const FigureCommands* Figures() const {
        return form_.Registry ? form_.Registry->FindFamily<FigureCommands>() : nullptr;
    }

    TForm1& form_;
};

} // namespace

std::unique_ptr<ToolBarBoxesHost> MakeMainWindowToolBarHost(TForm1& form) {
    return std::make_unique<MainWindowToolBarHost>(form);
}

// The window's entries of the boxes, which the layer tree, the loads and the plug-ins call.

void TForm1::ComboBox1Select(TObject*) {
    Boxes->UnitSelected();
}

void TForm1::ComboBox2Change(TObject*) {
    Boxes->SnapChanged();
}

void TForm1::RebuildApertureCombo() {
    Boxes->RebuildApertures();
}

void TForm1::RebuildLayerCombo() {
    Boxes->Layers->Rebuild();
}

void TForm1::ShowCurrentLayerInBox(bool rebuild_apertures) {
    Boxes->ShowCurrentLayer(rebuild_apertures);
}
