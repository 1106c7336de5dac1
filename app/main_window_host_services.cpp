// The main window answers the host API: its database, view, tree, command families, mode,
// loop, tray icon, conditions and texts, and the window steps the exports run; and the window
// of the plug-ins' Gerber layer load.

#include "app/main_window_host_services.h"

#include "app/aperture_pass.h"
#include "app/commands/command_registry.h"
#include "app/commands/narrow_result_display.h"
#include "app/commands/view_commands.h"
#include "app/main_window.h"
#include "app/main_window_command_user.h"
#include "app/main_window_command_view.h"
#include "app/toolbar_boxes.h"

namespace {

class MainWindowGerberLoad : public GerberLayerWindow {
public:
    explicit MainWindowGerberLoad(TForm1& form) : form_(form) {}

    mware::mware_basis& Database() override { return form_.CadBasis; }
    CommandUser& User() override { return *form_.UserServices; }
    bool ConversionRunning() const override { return form_.ConversionRunning; }
    void ApertureTableChanged() override { form_.Boxes->RebuildApertures(); }
    void LayerLoaded() override {
        form_.UpdateUndoRedoActions();
        form_.TreeViewRedraw();
        form_.DataSaveToBackUp2(2);
        form_.CadView->DrawSelections(3, true);
    }

private:
    TForm1& form_;
};

class MainWindowHostWindow final : public HostWindow {
public:
    explicit MainWindowHostWindow(TForm1& form) : form_(form) {}

    mware::mware_basis& Database() override { return form_.CadBasis; }
    CadViewPanel& View() override { return *form_.CadView; }
    ViewInteraction& Interaction() override { return form_.Interaction(); }
    LayerTreePanel& Tree() override { return *form_.TreePanel; }
    CommandRegistry& Commands() override { return *form_.Registry; }
    ModeSetup& Mode() override { return *form_.Mode; }
    CommandLoop& Loop() override { return *form_.Loop; }
    TrayNotices& Tray() override { return *form_.Tray; }
    mware::TMWConditions& Conditions() override { return form_.Conditions; }
    mware::TPublicMessages* Messages() override { return form_.Messages.get(); }

    QWidget* MainWidget() override { return form_.Handle(); }
    void SetEnabled(bool enabled) override { form_.SetEnabled(enabled); }
    void SetCaption(const std::string& caption) override { form_.SetCaption(caption); }
    std::string DataFolder() const override { return form_.DataFolder; }
    std::string CaptionFileName() const override { return form_.CaptionFileName; }

    void ResetDocument() override { form_.init_lumora(); }
    int InquireDesing() override { return form_.InquireDesing(); }
    void TakeBoardConditions(const mware::Prop_Board& board) override {
        ::TakeBoardConditions(board, form_.Conditions, form_.TransCondition);
    }
    void MarkConditionsChanged() override { form_.ConditionsChanged = true; }
    void MarkDocumentModified() override { DocumentModified = true; }
    int LoadGerberLayer(const std::string& path, int pen_index, double& offset_x, double& offset_y,
                        int board_handle, int& layer_handle, bool chain_mode) override {
        return LoadGerberIntoLayer(*MakeMainWindowGerberLoad(form_), path, pen_index, offset_x,
                                   offset_y, board_handle, layer_handle, chain_mode);
    }

    int ZoomWhole() override { return form_.Registry->Family<ViewCommands>().ZoomWhole(); }
    void ZoomToRect(double x1, double y1, double x2, double y2) override {
        form_.Registry->Family<ViewCommands>().ZoomToRect(x1, y1, x2, y2);
    }
    void CenterViewAt(double x, double y) override {
        form_.Registry->Family<ViewCommands>().CenterViewAt(x, y);
    }
    void TreeViewRedraw() override { form_.TreeViewRedraw(); }
    void RebuildLayerTree() override { form_.RebuildLayerTree(); }
    void RebuildApertureCombo() override { form_.Boxes->RebuildApertures(); }
    void UpdateUndoRedoActions() override { form_.UpdateUndoRedoActions(); }

    int FigurePenIndex() const override { return form_.FigurePenIndex(); }
    int DisplayUnitIndex() const override { return form_.DisplayUnitIndex(); }
    std::string CurrentUnitName() const override { return form_.ViewServices->GetCurrentUnit(); }
    double DisplayUnitRatio() const override { return ::DisplayUnitRatio(*form_.ViewServices); }
    std::string FormatedNumber(double value) const override { return form_.FormatedNumber(value); }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<HostWindow> MakeMainWindowHostWindow(TForm1& form) {
    return std::make_unique<MainWindowHostWindow>(form);
}

std::unique_ptr<GerberLayerWindow> MakeMainWindowGerberLoad(TForm1& form) {
    return std::make_unique<MainWindowGerberLoad>(form);
}
