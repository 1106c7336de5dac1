#include "app/main_window_editing.h"

#include "app/main_window.h"
#include "app/mode_table.h"
#include "app/view_selection_display.h"
#include "platform/user_services.h"

namespace {

class MainWindowEditing : public MainWindowServices {
public:
    explicit MainWindowEditing(TForm1& form) : form_(form) {}

    TForm14& NumericBar() override { return *form_.Form14; }
    int DisplayUnitIndex() const override { return form_.DisplayUnitIndex(); }
    bool PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                            double& y) override {
        return form_.PickPointByMessage(message, label, mark, x, y);
    }
    bool AskNumericValue(const std::string& caption_key, const std::string& entry, int unit_index,
                         double& value) override {
        return form_.AskNumericValue(caption_key, entry, unit_index, value);
    }
    void DeleteAllCrossPoints() override { form_.DeleteAllCrossPoints(); }

    void EraseSelectionMarks() override {
        for (TCanvas* canvas : {form_.PlotBox1->Canvas(), &form_.OffscreenCanvas}) {
            view::DrawSelectedGeoms(form_.PlotBox1, canvas, form_.CadBasis, 4, false);
            view::DrawSelectedGeoms(form_.PlotBox1, canvas, form_.CadBasis, 4, true);
        }
        form_.OffscreenCanvas.Flush();
    }
    void DrawSelections(int mode, bool withTarget) override {
        form_.DrawSelections(mode, withTarget);
    }
    void DrawRubberBand() override { form_.DrawRubberBand(); }
    void UpdateUndoRedoActions() override { form_.UpdateUndoRedoActions(); }
    void EnableMoveDelete(bool enabled) override { form_.EnableMoveDelete(enabled); }
    void TreeViewRedraw() override { form_.TreeViewRedraw(); }
    void RebuildLayerTree() override { form_.RebuildLayerTree(); }
    void DataSaveToBackUp2(int mode) override { form_.DataSaveToBackUp2(mode); }
    void RedrawAtNextPaint() override {
        form_.RedrawPending = true;
        form_.PlotBox1->Invalidate();
    }
    void ShowViewChanges() override { form_.ShowViewChanges(); }
    bool TakeStopRequest() override { return form_.TakeStopRequest(); }
    int AskTableMessage(int number, unsigned style) override {
        return form_.Messages ? form_.Messages->ShowMessage(number, style) : platform::IDNO;
    }

    std::string MachineModeName() const override {
        return MachineTypeForMode(form_.CurrentModeName) != 0 ? form_.CurrentModeName : "";
    }
    void EnterCadMode() override {
        form_.Loop->CurrentActionName = "ModeCAD";
        form_.ModeCADExecute("Simplan");
    }
    void EnterMachineMode(const std::string& mode_name) override {
        form_.Loop->CurrentActionName = mode_name;
        form_.ModeCAMExecute(&form_);
    }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowServices> MakeMainWindowEditing(TForm1& form) {
    return std::make_unique<MainWindowEditing>(form);
}
