#include "app/main_window_mode_services.h"

#include "app/commands/debug_commands.h"
#include "app/commands/machine_mode_marks.h"
#include "app/main_window.h"
#include "machine/machine_settings_files.h"

namespace {

class MainWindowModes : public MainWindowModeServices {
public:
    explicit MainWindowModes(TForm1& form) : form_(form) {}

    int SetupMode(const std::string& mode_name) override { return form_.SetupMode(mode_name); }
    std::vector<TAction*> ModeMenuActions() override {
        std::vector<TAction*> actions;
        for (int i = 0; i < form_.MenuAppChange->Count(); ++i)
            actions.push_back(form_.MenuAppChange->Items(i)->Action());
        return actions;
    }
    const std::string& CurrentActionName() const override { return form_.Loop->CurrentActionName; }
    void ShowDevelopmentActions() override {
        form_.Registry->Family<DebugCommands>().ShowDevelopmentActions();
    }

private:
    TForm1& form_;
};

class MainWindowModeSetup : public ModeSetupWindow {
public:
    explicit MainWindowModeSetup(TForm1& form) : form_(form) {}

    TForm& Window() override { return form_; }
    TActionManager& ActionManager() override { return *form_.ActionManager1; }
    TImageList& Images() override { return *form_.ImageList1; }
    TMainMenu& MainMenu() override { return *form_.MainMenu1; }
    TControlBar& ControlBar() override { return *form_.ControlBar1; }
    std::vector<TMenuItem*> FixedMenus() override {
        return {form_.MenuFile,
                form_.MenuEdit,
                form_.MenuView,
                form_.MenuInfo,
                form_.MenuDefine,
                form_.MenuToolCondition,
                form_.MenuDefineLoadParam,
                form_.MenuDefineMachine,
                form_.MenuCutLen,
                form_.MenuHelp,
                form_.MenuAppChange};
    }
    TMenuItem& ModeMenu() override { return *form_.MenuAppChange; }
    TMenuItem& HelpMenu() override { return *form_.MenuHelp; }
    std::vector<TCustomComboBox*> ToolBarBoxes() override {
        return {form_.ComboBox1, form_.ComboBox2, form_.ComboBox3, form_.ComboBox4};
    }
    TPanel& ViewPanel() override { return *form_.Panel3; }
    TAction* Action(const std::string& name) override { return form_.Action(name); }

    const std::string& InstallFolder() const override { return form_.InstallFolder; }
    const std::string& DataFolder() const override { return form_.DataFolder; }
    bool JapaneseUi() const override { return form_.JapaneseUi; }
    bool IsRectiform() const override { return form_.IsRectiform; }
    const std::string& DocumentPath() const override { return form_.DocumentPath; }
    ProgramSettings& Settings() override { return form_.Settings; }
    const mware::mware_basis& Database() const override { return form_.CadBasis; }
    mware::TPublicMessages* Messages() override { return form_.Messages.get(); }

    void FitLayerTree(bool machine_mode) override {
        form_.TreePanel->FitMode(machine_mode, *form_.Splitter1);
    }
    // The machine layer's keys of PROC.SYS (the origin, the camera offset, the measured
    // values) go with the tool tables and the run state.
    void SaveMachineSettings() override { Mach_SaveSettings(); }
    void ShowMachineModeMarks(bool shown) override {
        if (shown)
            form_.Registry->Family<MachineModeMarks>().Enter();
        else
            form_.Registry->Family<MachineModeMarks>().Leave();
    }
    TAction* CurrentAction() const override { return form_.Loop->CurrentAction; }
    void ForgetCurrentAction() override { form_.Loop->CurrentAction = nullptr; }

private:
    TForm1& form_;
};

} // namespace

std::unique_ptr<MainWindowModeServices> MakeMainWindowModeServices(TForm1& form) {
    return std::make_unique<MainWindowModes>(form);
}

std::unique_ptr<ModeSetupWindow> MakeMainWindowModeSetupWindow(TForm1& form) {
    return std::make_unique<MainWindowModeSetup>(form);
}
