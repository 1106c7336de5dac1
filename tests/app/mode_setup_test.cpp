// The mode set-up on its own, over a window of its own that records what the set-up asks of
// the rest of the main window: the layer tree's width, the machine line's settings and marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_setup.h"
#include "app/program_settings.h"
#include "mware/mware_basis.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/control.h"
#include "platform/vcl/image_list.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/tool_bar.h"
#include "shell_fixture.h"

namespace {

// Stands in for the main window so that ModeSetup can be run alone: it hands out real but bare
// controls, menus, settings and a database, and answers null or empty where the set-up has to
// manage without an action, a message sink or tool bar boxes. The three requests that reach into
// the rest of the window are written to calls as short texts, in the order they arrive. The test
// switches from a machine mode to a CAD mode and then to APP_END, and compares that record at the
// end.
class RecordingModeWindow : public ModeSetupWindow {
public:
    RecordingModeWindow(const std::string& install, const std::string& data)
        : install_(install), data_(data) {
        // The order matters: HelpMenu and ModeMenu pick their items from menus_ by index, 1 and 2.
        for (const char* name : {"MenuFile", "MenuHelp", "MenuAppChange"}) {
            auto* item = new TMenuItem(&form_);
            item->SetName(name);
            menu_->Items()->Add(item);
            menus_.push_back(item);
        }
        control_bar_->SetParent(&form_);
        panel_->SetParent(&form_);
    }

    TForm& Window() override { return form_; }
    TActionManager& ActionManager() override { return *actions_; }
    TImageList& Images() override { return *images_; }
    TMainMenu& MainMenu() override { return *menu_; }
    TControlBar& ControlBar() override { return *control_bar_; }
    std::vector<TMenuItem*> FixedMenus() override { return menus_; }
    TMenuItem& ModeMenu() override { return *menus_[2]; }
    TMenuItem& HelpMenu() override { return *menus_[1]; }
    std::vector<TCustomComboBox*> ToolBarBoxes() override { return {}; }
    TPanel& ViewPanel() override { return *panel_; }
    TAction* Action(const std::string&) override { return nullptr; }
    const std::string& InstallFolder() const override { return install_; }
    const std::string& DataFolder() const override { return data_; }
    bool JapaneseUi() const override { return false; }
    bool IsRectiform() const override { return false; }
    const std::string& DocumentPath() const override { return document_; }
    ProgramSettings& Settings() override { return settings_; }
    const mware::mware_basis& Database() const override { return database_; }
    mware::TPublicMessages* Messages() override { return nullptr; }
    void FitLayerTree(bool machine_mode) override {
        calls.push_back(machine_mode ? "tree narrow" : "tree wide");
    }
    void SaveMachineSettings() override { calls.push_back("machine saved"); }
    void ShowMachineModeMarks(bool shown) override {
        calls.push_back(shown ? "marks shown" : "marks hidden");
    }
    TAction* CurrentAction() const override { return nullptr; }
    void ForgetCurrentAction() override {}

    // Never cleared, so it holds the requests of every mode change since the window was made.
    std::vector<std::string> calls;

private:
    std::string install_, data_, document_ = "/boards/panel.vlb";
    // Declared ahead of the controls below, since each of them is created with form_ as its owner
    // and members are initialised in the order of declaration. Nothing here deletes those
    // pointers.
    TForm form_{nullptr};
    TActionManager* actions_ = new TActionManager(&form_);
    TImageList* images_ = new TImageList(&form_);
    TMainMenu* menu_ = new TMainMenu(&form_);
    TControlBar* control_bar_ = new TControlBar(&form_);
    TPanel* panel_ = new TPanel(&form_);
    std::vector<TMenuItem*> menus_;
    ProgramSettings settings_;
    mware::mware_basis database_;
};

TEST(ModeSetup, ModesChangeWithoutTheMainWindow) {
    ShellFixture shell;
    auto owned = std::make_unique<RecordingModeWindow>(shell.install(), shell.data());
    // The reference is taken before ownership moves to modes, and stays good only as long as modes
    // keeps the window.
    RecordingModeWindow& window = *owned;
    ModeSetup modes(std::move(owned));
    int leaves = 0;
    modes.OnLeaveMachineMode = [&](TObject* sender) {
        EXPECT_EQ(sender, &window.Window());
        ++leaves;
    };
    EXPECT_EQ(modes.ModeFilePath("ModeCAM40RS"), shell.data_file("xcam_40rs_com.ini"));
    // An unknown mode gives an empty path.
    EXPECT_EQ(modes.ModeFilePath("NoSuchMode"), "");

    ASSERT_EQ(modes.SetupMode("ModeCAM40RS"), 1);
    EXPECT_EQ(modes.MachineMode, 1);
    // Only the file name of the document path /boards/panel.vlb goes into the caption.
    EXPECT_EQ(window.Window().Caption(), "Lumora(CAM 40RS) - panel.vlb");
    EXPECT_EQ(window.Settings().PreviousApplication, "ModeCAM40RS");
    ASSERT_EQ(modes.ToolBarLists.size(), 1u);
    EXPECT_NE(modes.ToolBarLists[0].Created, nullptr);

    // Going from a machine mode to a CAD mode is the change that runs OnLeaveMachineMode;
    // MachineMode drops from 1 to 0.
    ASSERT_EQ(modes.SetupMode("Simplan"), 1);
    EXPECT_EQ(modes.CurrentModeName, "Simplan");
    EXPECT_EQ(modes.MachineMode, 0);
    modes.SetupMode("APP_END");
    EXPECT_EQ(leaves, 1) << "leaving a CAD mode has no machine step";
    // Entering the machine mode accounts for the first two entries and leaving it for the other
    // three. The settings are saved before the marks are hidden and the tree is widened again, and
    // the comparison fails if that order changes.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"tree narrow", "marks shown", "machine saved",
                                                      "marks hidden", "tree wide"}));
    // The list checked after the first mode change is dropped here, leaving no tool bar entries
    // behind.
    modes.UnloadAuxialCommands();
    EXPECT_TRUE(modes.ToolBarLists.empty());
}

} // namespace
