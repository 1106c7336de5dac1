#include "app/main_window_figure_services.h"

#include "app/main_window.h"

namespace {

class MainWindowFigureServices : public FigureServices {
public:
    explicit MainWindowFigureServices(TForm1& form) : form_(form) {}

    FigureTarget CurrentTarget() const override {
        return {form_.TreePanel->currentBoardHandle, form_.TreePanel->currentLayerHandle, form_.TreePanel->currentBoardType,
                form_.TreePanel->currentLayerType};
    }
    void SetCurrentTarget(const FigureTarget& target) override {
        form_.TreePanel->currentBoardHandle = target.board;
        form_.TreePanel->currentLayerHandle = target.layer;
        form_.TreePanel->currentBoardType = target.board_type;
        form_.TreePanel->currentLayerType = target.layer_type;
    }

    int PenIndex() const override { return form_.FigurePenIndex(); }
    TCustomComboBox& PenBox() override { return *form_.ComboBox3; }
    TCustomComboBox& LayerBox() override { return *form_.ComboBox4; }
    void RebuildPenBox() override { form_.RebuildApertureCombo(); }
    bool JapaneseUi() const override { return form_.JapaneseUi; }

    bool& EntryFlag(FigureEntry entry) override {
        switch (entry) {
        case FigureEntry::Hole:
            return form_.TreePanel->holeEntryActive;
        case FigureEntry::Land:
            return form_.TreePanel->landEntryActive;
        case FigureEntry::Point:
            break;
        }
        return form_.TreePanel->pointEntryActive;
    }
    void ClearStopRequest() override { form_.Loop->StopRequest = false; }
    bool Ending() const override { return form_.Ending; }
    void EndNumericEntry() override { form_.Loop->NumericEntryMode = false; }

    void AddCrossPoint(const std::string& label, double x, double y) override {
        form_.AddCrossPoint(label, x, y);
    }
    void DeleteCrossPointsByLabel(const std::string& label) override {
        form_.DeleteCrossPointsByLabel(label);
    }
    std::string LengthText(double millimetres) const override {
        return form_.LengthText(millimetres);
    }
    void ShowChange() override { form_.ShowChange(); }

    int PickOffsetSeries(const std::string& prompt) override {
        return form_.PickOffsetSeries(prompt);
    }
    int PickSeriesTargets(const std::string& prompt) override {
        return form_.PickSeriesTargets(prompt);
    }

private:
    TForm1& form_;
};

} // namespace

int TForm1::FigurePenIndex() const {
    return ComboBox3 ? ComboBox3->ItemIndex() : -1;
}

std::unique_ptr<FigureServices> MakeMainWindowFigureServices(TForm1& form) {
    return std::make_unique<MainWindowFigureServices>(form);
}
