#include "app/main_window_editing_view.h"

#include <QWidget>

#include "app/cad_view_panel.h"
#include "app/commands/editing/editing_view.h"
#include "app/layer_tree_panel.h"

namespace {

class MainWindowEditingView final : public EditingView {
public:
    explicit MainWindowEditingView(CadViewPanel& view) : view_(view), window_(view.Window()) {}

    void AddCrossPoint(const std::string& label, double x, double y) override {
        view_.AddCrossPoint(label, x, y);
    }
    void DeleteCrossPointsByLabel(const std::string& label) override {
        view_.DeleteCrossPointsByLabel(label);
    }
    void ShowTargets() override { view_.ShowTargets(); }
    void DrawUnSelectedOnBoth() override { view_.DrawUnSelectedOnBoth(); }
    void RepaintDocument() override { view_.RepaintDocument(); }
    void PaintView() override { view_.PaintView(); }
    bool StartSelectionPreview(const point2& base) override {
        return view_.StartSelectionPreview(base);
    }
    void BackUpGroupChange(int copies, bool target_list) override {
        window_.DataSaveToBackUp(copies, target_list);
    }
    void ClearStopRequest() override { window_.ClearStopRequest(); }
    void EndNumericEntry() override { window_.EndNumericEntry(); }
    void ClearPointEntered() override { window_.ClearPointEntered(); }

    int FigurePenIndex() const override { return window_.FigurePenIndex(); }
    int DecimalPlaces() const override { return view_.decimalPlaces; }
    TPoint ViewToScreen(const TPoint& pixel) const override {
        return view_.PlotBox1->ClientToScreen(pixel);
    }

    bool TreeNodeAt(const TPoint& release, int& board_handle, int& layer_handle) const override {
        return window_.Tree().LayerAtViewRelease(release, board_handle, layer_handle);
    }
    QPoint TreeClickPlace() const override {
        const LayerTreePanel& tree = window_.Tree();
        return tree.TreeView1().Handle()->mapToGlobal(
            QPoint(tree.ReleasePoint().X, tree.ReleasePoint().Y));
    }
    bool& PointEntryLock() override { return window_.Tree().pointEntryActive; }
    bool Ending() const override { return window_.Ending(); }

private:
    CadViewPanel& view_;
    CadViewHost& window_;
};

} // namespace

std::unique_ptr<EditingView> MakeMainWindowEditingView(CadViewPanel& view) {
    return std::make_unique<MainWindowEditingView>(view);
}
