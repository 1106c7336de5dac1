// The main window answers its CAD view and what hangs on it: the database's start, the other
// parts of the window, its marks and settings, and the window steps they run; and the editing
// commands' side of the view (the numeric bar, the picks by message, the cross points, the
// redraws after a change) with the steps out to the CAD mode and back.

#include "app/main_window_view_services.h"

#include "app/cad_view_host.h"
#include "app/commands/command_registry.h"
#include "app/commands/editing/chain_picks.h"
#include "app/commands/editing/editing_steps.h"
#include "app/commands/editing/selection_drop.h"
#include "app/commands/figures/figure_commands.h"
#include "app/commands/layer_tree_menu.h"
#include "app/commands/view_commands.h"
#include "app/commands/view_idle_menu.h"
#include "app/main_window.h"
#include "app/main_window_command_user.h"
#include "app/mode_table.h"
#include "app/status_panel.h"
#include "platform/user_services.h"

namespace {

class MainWindowViewHost final : public CadViewHost {
public:
    explicit MainWindowViewHost(TForm1& form) : form_(form) {}

    bool DatabaseStarted() const override { return form_.Lifecycle->DatabaseStarted(); }
    int UnitBoxIndex() const override { return form_.ComboBox1->ItemIndex(); }
    void SetStatusPanel(int index, const std::string& text) override {
        form_.Status->SetText(index, text);
    }
    void EnableAction(const char* name, bool enabled) override {
        if (auto* action = dynamic_cast<TAction*>(form_.FindComponent(name)))
            action->Enabled = enabled;
    }

    QWidget* MainWidget() override { return form_.Handle(); }
    int WindowHeight() const override { return form_.Height(); }
    LayerTreePanel& Tree() override { return *form_.TreePanel; }
    StatusBarPanel& Status() override { return *form_.Status; }
    WindowPopupMenu& Popup() override { return *form_.Popup; }
    ToolBarBoxes& Boxes() override { return *form_.Boxes; }
    QWidget* ToolBarArea() override {
        return form_.ControlBar1 ? form_.ControlBar1->Handle() : nullptr;
    }
    TCustomLabel& PromptLabel() override { return *form_.StaticText1; }
    TStatusBar& StatusBar() override { return *form_.StatusBar1; }
    HoverTip& Hover() override { return *form_.Hover; }
    TForm14& NumericBar() override { return *form_.Form14; }

    bool Ending() const override { return form_.Ending; }
    bool StopRequested() const override { return form_.Loop->StopRequest; }
    void ClearStopRequest() override { form_.Loop->StopRequest = false; }
    bool TakeStopRequest() override { return form_.TakeStopRequest(); }
    bool KeepFocus() const override { return form_.Loop->KeepFocus; }
    void SetKeepFocus(bool keep) override { form_.Loop->KeepFocus = keep; }
    void EndNumericEntry() override { form_.Loop->NumericEntryMode = false; }
    void ClearPointEntered() override { form_.Loop->PointEntered = false; }

    const ProgramSettings& Settings() const override { return form_.Settings; }
    std::string MessageText(int number) const override {
        return form_.UserServices->MessageOf(number);
    }
    std::string CaptionText(const std::string& key, const std::string& fallback) const override {
        return form_.CaptionText(key, fallback);
    }
    void ShowTableMessage(int number) override { form_.ShowTableMessage(number); }
    bool JapaneseUi() const override { return form_.JapaneseUi; }
    int DisplayUnitIndex() const override { return form_.DisplayUnitIndex(); }
    std::string FormatedNumber(double value) const override { return form_.FormatedNumber(value); }
    int FigurePenIndex() const override { return form_.FigurePenIndex(); }

    void SetCommandsEnabled(int mask, bool on) override { form_.SetUIPartsEnabled(mask, on); }
    void DataSaveToBackUp(int copies, bool target_list) override {
        form_.DataSaveToBackUp(copies, target_list);
    }
    void DataSaveToBackUp2(int mode) override { form_.DataSaveToBackUp2(mode); }
    TAction* Action(const std::string& name) override { return form_.Action(name); }
    void RunAction(TAction* action) override { form_.RunAction(action); }
    std::vector<std::string> LandEntryTexts(int unit_index) override {
        form_.Conditions.MakeEntryTexts(form_.JapaneseUi, unit_index);
        return form_.Conditions.RandTexts;
    }
    void TreeViewRedraw() override { form_.TreeViewRedraw(); }
    void DocumentLoaded() override {
        if (form_.OnDocumentLoaded)
            form_.OnDocumentLoaded(&form_);
    }
    void SelectByGroupingMask() override {
        form_.Registry->Family<ViewIdleMenu>().SelectByGroupingMask();
    }
    void SelectSeriesSegments() override {
        form_.Registry->Family<ViewIdleMenu>().SelectSeriesSegments();
    }
    void ChooseTreeMenu(int place) override {
        form_.Registry->Family<LayerTreeMenu>().Choose(place);
    }
    void ShowChoiceMenu() override { form_.ShowChoiceMenu(); }
    EditingSteps& Steps() override { return form_.Registry->Family<EditingSteps>(); }
    ChainPicks& Chains() override { return form_.Registry->Family<ChainPicks>(); }
    SelectionDrop& Drops() override { return form_.Registry->Family<SelectionDrop>(); }
    ViewCommands& Views() override { return form_.Registry->Family<ViewCommands>(); }
    ViewIdleMenu& IdleMenu() override { return form_.Registry->Family<ViewIdleMenu>(); }
    FigureCommands* Figures() override {
        return form_.Registry ? form_.Registry->FindFamily<FigureCommands>() : nullptr;
    }

private:
    TForm1& form_;
};

class MainWindowEditing : public MainWindowServices {
public:
    explicit MainWindowEditing(TForm1& form) : form_(form) {}

    TForm14& NumericBar() override { return *form_.Form14; }
    int DisplayUnitIndex() const override { return form_.DisplayUnitIndex(); }
    bool PickPointByMessage(int message, const std::string& label, bool mark, double& x,
                            double& y) override {
        return form_.Registry->Family<EditingSteps>().PickPointByMessage(message, label, mark, x,
                                                                         y);
    }
    bool AskNumericValue(const std::string& caption_key, const std::string& entry, int unit_index,
                         double& value) override {
        return form_.Registry->Family<EditingSteps>().AskNumericValue(caption_key, entry,
                                                                      unit_index, value);
    }
    void DeleteAllCrossPoints() override { form_.CadView->DeleteAllCrossPoints(); }

    void EraseSelectionMarks() override { form_.CadView->EraseSelectionMarks(); }
    void DrawSelections(int mode, bool withTarget) override {
        form_.CadView->DrawSelections(mode, withTarget);
    }
    void DrawRubberBand() override { form_.CadView->DrawRubberBand(); }
    void UpdateUndoRedoActions() override { form_.UpdateUndoRedoActions(); }
    void EnableMoveDelete(bool enabled) override { form_.CadView->EnableMoveDelete(enabled); }
    void TreeViewRedraw() override { form_.TreeViewRedraw(); }
    void RebuildLayerTree() override { form_.RebuildLayerTree(); }
    void DataSaveToBackUp2(int mode) override { form_.DataSaveToBackUp2(mode); }
    void RedrawAtNextPaint() override { form_.CadView->RedrawAtNextPaint(); }
    void ShowViewChanges() override { form_.CadView->ShowViewChanges(); }
    bool TakeStopRequest() override { return form_.TakeStopRequest(); }
    int AskTableMessage(int number, unsigned style) override {
        return form_.Messages ? form_.Messages->ShowMessage(number, style) : platform::IDNO;
    }

    std::string MachineModeName() const override {
        const std::string& mode = form_.Mode->CurrentModeName;
        return MachineTypeForMode(mode) != 0 ? mode : "";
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

std::unique_ptr<CadViewHost> MakeMainWindowViewHost(TForm1& form) {
    return std::make_unique<MainWindowViewHost>(form);
}

std::unique_ptr<MainWindowServices> MakeMainWindowEditing(TForm1& form) {
    return std::make_unique<MainWindowEditing>(form);
}
