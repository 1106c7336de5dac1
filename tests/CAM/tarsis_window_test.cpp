// Tarsis's main window: Lumora's window with the two calibration actions in the machine menu,
// run from their items; each refuses what the machine line cannot do before connecting.

#include "CAM/calibration_launchers.h"
#include "Utils/public_messages.h"
#include "app/program_policy.h"
#include "machine/machine_state.h"
#include "shell_fixture.h"

#include "platform/vcl/action.h"
#include "platform/vcl/menus.h"

namespace {

using namespace tarsis;

// The item of the machine menu whose action has the name; null when there is none.
TMenuItem* MenuItemOf(TForm1& form, const std::string& action) {
    for (int i = 0; i < form.MenuDefineMachine->Count(); ++i) {
        TMenuItem* item = form.MenuDefineMachine->Items(i);
        if (item->Action() && item->Action()->Name() == action)
            return item;
    }
    return nullptr;
}

TEST(TarsisWindow, CalibrationActionsAreInTheMachineMenu) {
    ShellFixture shell;
    mware::TPublicMessages messages;
    messages.LoadDefinitionFile(QX_SOURCE_DATA_DIR "/mw_messages_e.def");
    mware::publish_messages(&messages);
    ChooseProgram(TarsisProgram());
    auto form = shell.NewWindow();
    int opened = 0;
    TCalibrationDialogs dialogs;
    dialogs.Calibration = dialogs.CameraOffset = [&opened] { ++opened; };
    AddCalibrationActions(*form, dialogs);

    TMenuItem* manual = MenuItemOf(*form, "CAMManual");
    TMenuItem* camera = MenuItemOf(*form, "CAMCAM01");
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(manual->ShownCaption(), "手操作");
    EXPECT_EQ(camera->ShownCaption(), "Camera offset");

    // No machine settings loaded: message 29000; no camera: message 35103. Nothing connects.
    machine::MachineState().SettingsLoaded = 0;
    machine::MachineState().Proc.CAMERAEXIST = 0;
    // Run as the window's command loop runs an item's action.
    form->RunAction(manual->Action());
    form->RunAction(camera->Action());
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(shell.services.messages().size(), 2u);
    EXPECT_EQ(shell.services.messages()[1].text, "This machine has no camera.");
    EXPECT_FALSE(manual->Action()->Checked) << "the action is free again";
    ChooseProgram(LumoraProgram());
    mware::publish_messages(nullptr);
}

} // namespace
