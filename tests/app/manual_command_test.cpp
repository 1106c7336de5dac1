// The main window's manual command in a CAM mode, against the simulated machine: it connects,
// brings the head to the work origin, opens the manual dialog of the machine type with the
// captions of the machine dialogs, and retreats and disconnects when the dialog closes.

#include "Usrvcl/modal_runner.h"
#include "app/commands/mode_commands.h"
#include "app/manual_dialog_type14.h"
#include "app/manual_dialog_type6.h"
#include "machine/comm_link.h"
#include "manual_dialog_fixture.h"
#include "mware/program_ini.h"
#include "shell_fixture.h"

#include <gmock/gmock.h>

#include <QApplication>

#include <memory>
#include <string>
#include <typeinfo>

using testing::ElementsAre;

namespace {

class ManualCommand : public ManualDialogFixture {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        dialogs::ResetScript();
        form_ = shell_.NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMQY")));
        ASSERT_EQ(form_->Mode->CurrentModeName, "ModeCAMQY");
        ASSERT_NE(form_->Action("CAMManual"), nullptr);
        // Choosing the mode set up its line from the installation's files, whose machine is a
        // real one; the fixture's line of the type the mode chose, on the simulated machine,
        // takes its place as it would after the same choice.
        const int type = form_->Registry->Family<ModeCommands>().MachineType;
        ASSERT_EQ(type, 2);
        Prepare(type);
        UseMachineType(type);
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(nullptr);
        form_.reset();
        dialogs::ResetScript();
        ManualDialogFixture::TearDown();
    }
    // The dialog the command opens: what it is and what it found, closed by Cancel.
    void RecordDialog() {
        Usrvcl::SetModalRunner([this](QDialog& dialog) {
            opened = typeid(dialog).name();
            title = dialog.windowTitle().toStdString();
            running = form_->Action("CAMManual")->Checked;
            link_open = machine::LinkOpen();
            moves_before = Moves();
            Press(dialog, "CancelBtn");
            return dialog.result();
        });
    }

    ShellFixture shell_;
    std::unique_ptr<TForm1> form_;
    std::string opened;
    std::string title;
    bool running = false;
    bool link_open = false;
    machine_testing::Lines moves_before;
};

TEST_F(ManualCommand, ConnectsMovesToTheOriginOpensTheDialogOfTheTypeAndRetreats) {
    for (const auto& c : kDialogOfType) {
        UseMachineType(c.type);
        State().Proc.P0ABS = {20, -10};
        RecordDialog();
        opened.clear();
        Mark();
        form_->RunAction(form_->Action("CAMManual"));
        EXPECT_EQ(opened, c.dialog) << c.type;
        EXPECT_TRUE(running) << "the command is ticked while it runs";
        EXPECT_TRUE(link_open);
        EXPECT_EQ(title, "Manual operation") << "the captions of the machine dialogs";
        // The machine origin to P1ABS (100, -100) before the dialog, the retreat after it.
        EXPECT_THAT(moves_before, ElementsAre("M 100000,100000")) << c.type;
        EXPECT_THAT(Moves(), ElementsAre("M 100000,100000", "M -80000,-90000")) << c.type;
        EXPECT_FALSE(form_->Action("CAMManual")->Checked);
        EXPECT_FALSE(machine::LinkOpen());
        EXPECT_FALSE(machine::CommState().ManualOperation);
    }
}

// With [Study] DoCameraCoop set the dialog is shown without a modal loop over a link the
// command opened; the command stays disabled until the dialog closes, which closes the link.
TEST_F(ManualCommand, WithCameraCoopTheDialogIsShownModelesslyAndTheCommandWaitsForIt) {
    ASSERT_TRUE(mware::WriteIniValue("Study", "DoCameraCoop", "1"));
    RecordDialog();
    // Here only type 6 has a dialog of its own.
    const TDialogOfType cases[] = {{2, typeid(TJqMLManualDlg).name()},
                                   {6, typeid(TJqMLManualDlg2).name()},
                                   {14, typeid(TJqMLManualDlg).name()}};
    for (const auto& c : cases) {
        UseMachineType(c.type);
        opened.clear();
        form_->RunAction(form_->Action("CAMManual"));
        EXPECT_TRUE(opened.empty()) << "no modal loop";
        TJqMLManualDlg* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* manual = dynamic_cast<TJqMLManualDlg*>(top); manual && manual->isVisible())
                shown = manual;
        ASSERT_NE(shown, nullptr) << c.type;
        EXPECT_EQ(typeid(*shown).name(), std::string(c.dialog));
        EXPECT_EQ(shown->DialogMode, 1);
        EXPECT_FALSE(form_->Action("CAMManual")->Enabled);
        EXPECT_TRUE(machine::LinkOpen());
        Press(*shown, "CancelBtn");
        EXPECT_TRUE(form_->Action("CAMManual")->Enabled);
        EXPECT_FALSE(machine::LinkOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    mware::WriteIniValue("Study", "DoCameraCoop", "0");
}

} // namespace
