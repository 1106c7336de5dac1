#include "app/main_window_toolbar_services.h"

#include <QTreeWidget>

#include "app/commands/figures/figure_commands.h"
#include "app/layer_box.h"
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
    int CurrentBoardHandle() const override { return form_.currentBoardHandle; }
    int CurrentLayerHandle() const override { return form_.currentLayerHandle; }
    void SetCurrentLayer(int board_handle, int board_type, int layer_handle,
                         int layer_type) override {
        form_.currentBoardHandle = board_handle;
        form_.currentBoardType = board_type;
        form_.currentLayerHandle = layer_handle;
        form_.currentLayerType = layer_type;
    }
    void ShowCurrentLayerInTree() override {
        form_.SelectTreeNodes(form_.currentBoardHandle, form_.currentLayerHandle);
        form_.previousBoardHandle = form_.currentBoardHandle;
        form_.previousLayerHandle = form_.currentLayerHandle;
    }
    bool LandEntryActive() const override { return form_.landEntryActive; }
    std::vector<std::string> LandEntryTexts(int unit_index) override {
        form_.Conditions.MakeEntryTexts(form_.JapaneseUi, unit_index);
        return form_.Conditions.RandTexts;
    }
    bool PatternEntryActive() const override {
        return form_.Figures && form_.Figures->Frame.patternEntryActive;
    }
    bool FigureEntryActive() const override {
        return form_.Figures && form_.Figures->Frame.figureEntryActive;
    }
    bool PointEntryActive() const override { return form_.pointEntryActive; }
    void ListClosed() override {
        if (form_.TreeView1 && form_.TreeView1->Enabled())
            form_.TreeView1->Widget()->setFocus();
    }

private:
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
