#include "app/main_window_figure_services.h"

#include "app/cad_view_panel.h"
#include "app/commands/editing/chain_picks.h"
#include "app/commands/editing/editing_steps.h"
#include "app/layer_tree_panel.h"
#include "app/toolbar_boxes.h"
#include "platform/vcl/combo_box.h"

namespace {

class MainWindowFigureServices : public FigureServices {
public:
    explicit MainWindowFigureServices(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    FigureTarget CurrentTarget() const override {
        const LayerTreePanel& tree = window_.Tree();
        return {tree.currentBoardHandle, tree.currentLayerHandle, tree.currentBoardType,
                tree.currentLayerType};
    }
    void SetCurrentTarget(const FigureTarget& target) override {
        LayerTreePanel& tree = window_.Tree();
        tree.currentBoardHandle = target.board;
        tree.currentLayerHandle = target.layer;
        tree.currentBoardType = target.board_type;
        tree.currentLayerType = target.layer_type;
    }

    int PenIndex() const override { return window_.FigurePenIndex(); }
    TCustomComboBox& PenBox() override { return *window_.Boxes().ComboBox3; }
    TCustomComboBox& LayerBox() override { return *window_.Boxes().ComboBox4; }
    void RebuildPenBox() override { window_.Boxes().RebuildApertures(); }
    bool JapaneseUi() const override { return window_.JapaneseUi(); }

    bool& EntryFlag(FigureEntry entry) override {
        switch (entry) {
        case FigureEntry::Hole:
            return window_.Tree().holeEntryActive;
        case FigureEntry::Land:
            return window_.Tree().landEntryActive;
        case FigureEntry::Point:
            break;
        }
        return window_.Tree().pointEntryActive;
    }
    void ClearStopRequest() override { window_.ClearStopRequest(); }
    bool Ending() const override { return window_.Ending(); }
    void EndNumericEntry() override { window_.EndNumericEntry(); }

    void AddCrossPoint(const std::string& label, double x, double y) override {
        view_.AddCrossPoint(label, x, y);
    }
    void DeleteCrossPointsByLabel(const std::string& label) override {
        view_.DeleteCrossPointsByLabel(label);
    }
    std::string LengthText(double millimetres) const override {
        return window_.Steps().LengthText(millimetres);
    }
    // The commands still on the window repaint the layer tree themselves after a change.
    void ShowChange() override {
        window_.Steps().ShowChange();
        window_.TreeViewRedraw();
    }

    int PickOffsetSeries(const std::string& prompt) override {
        return window_.Chains().PickOffsetSeries(prompt);
    }
    int PickSeriesTargets(const std::string& prompt) override {
        return window_.Chains().PickSeriesTargets(prompt);
    }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<FigureServices> MakeMainWindowFigureServices(CadViewPanel& view) {
    return std::make_unique<MainWindowFigureServices>(view);
}
