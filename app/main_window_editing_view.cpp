#include "app/main_window_editing_view.h"

#include "app/commands/editing/editing_view.h"
#include "app/dialog_position.h"
#include "app/main_window.h"
#include "app/view_selection_display.h"

namespace {

class MainWindowEditingView final : public EditingView {
public:
    explicit MainWindowEditingView(TForm1& form) : form_(form) {}

    void AddCrossPoint(const std::string& label, double x, double y) override {
        form_.AddCrossPoint(label, x, y);
    }
    void DeleteCrossPointsByLabel(const std::string& label) override {
        form_.DeleteCrossPointsByLabel(label);
    }
    void ShowTargets() override {
        for (TCanvas* canvas : {form_.PlotBox1->Canvas(), &form_.OffscreenCanvas})
            view::DrawSelectedGeoms(form_.PlotBox1, canvas, form_.CadBasis, 0, true);
        form_.OffscreenCanvas.Flush();
        form_.ShowViewChanges();
    }
    void DrawUnSelectedOnBoth() override { form_.DrawUnSelectedOnBoth(); }
    void RepaintDocument() override { form_.RepaintDocument(); }
    void PaintView() override { form_.PaintView(); }
    bool StartSelectionPreview(const point2& base) override {
        return form_.StartSelectionPreview(base);
    }
    void BackUpGroupChange(int copies, bool target_list) override {
        form_.DataSaveToBackUp(copies, target_list);
    }
    void ClearStopRequest() override { form_.Loop->StopRequest = false; }
    void EndNumericEntry() override { form_.Loop->NumericEntryMode = false; }
    void ClearPointEntered() override { form_.Loop->PointEntered = false; }

    int FigurePenIndex() const override { return form_.FigurePenIndex(); }
    int DecimalPlaces() const override { return form_.decimalPlaces; }
    TPoint ViewToScreen(const TPoint& pixel) const override {
        return form_.PlotBox1->ClientToScreen(pixel);
    }

    bool TreeNodeAt(const TPoint& release, int& board_handle, int& layer_handle) const override {
        return form_.TreePanel &&
               form_.TreePanel->LayerAtViewRelease(release, board_handle, layer_handle);
    }
    QPoint TreeClickPlace() const override {
        if (!form_.TreeView1)
            return QPoint(DialogLeftPosition, DialogTopPosition);
        return form_.TreeView1->Handle()->mapToGlobal(
            QPoint(form_.TreePanel->ReleasePoint().X, form_.TreePanel->ReleasePoint().Y));
    }
    bool& PointEntryLock() override { return form_.TreePanel->pointEntryActive; }
    bool Ending() const override { return form_.Ending; }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<EditingView> MakeMainWindowEditingView(TForm1& form) {
    return std::make_unique<MainWindowEditingView>(form);
}
