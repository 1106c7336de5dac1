// The machine road of a new user, in-process and offscreen: a fresh installation, the
// simulated machine as a program of its own on its terminal, the CAM mode chosen in the Mode
// menu, the run and the manual operation started from the Machining menu, the dialogs
// answered by their buttons. Checked is what the user is shown and what the machine received.

#include "machine_road_fixture.h"

#include "app/commands/mode_commands.h"
#include "app/machining_run_command.h"
#include "app/manual_operation_dialog.h"
#include "app/process_end_dialog.h"
#include "app/progress_window.h"
#include "machine/machine_state.h"
#include "mware/open_loop_switch.h"
#include "platform/ini_file.h"
#include "support/file_contents.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
        return text.find(part) != std::string::npos;
    });
}

// Types the text into the box as the keyboard does.
void TypeInto(QLineEdit* box, const QString& text) {
    if (!box) {
        ADD_FAILURE() << "no box";
        return;
    }
    box->setFocus();
    box->selectAll();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

// What the user set by hand in the machine state reaches the line's PROC.SYS when the mode is
// left, and the mode the program starts in again chooses its machine with it.
TEST_F(MachineRoad, ASettingMadeByHandSurvivesLeavingTheModeAndARestart) {
    StartMachine("qy", 2);
    OpenProgram();
    Choose({"Mode(&P)", "CAM QY"});
    const ModalDriver<TJqMLManualDlg> user([&](TJqMLManualDlg& dialog) {
        TypeInto(dialog.IDC_EDIT1, "5");
        for (const char* press : {"BtnRight", "BtnRight", "BtnPrev", "IDC_SET_ORG0"})
            ClickNamed(dialog, press);
        CloseWith(dialog, "OKBtn");
    });
    Choose({"Machining", "Manual operation"});
    ASSERT_EQ(user.handled(), 1);
    EXPECT_NEAR(machine::MachineState().Proc.P0ABS.x, 10, 1e-9);
    EXPECT_NEAR(machine::MachineState().Proc.P0ABS.y, -5, 1e-9);

    Choose({"Mode(&P)", "Simplan"});
    const TIniFile proc(shell_.data_file("qy/PROC.SYS"));
    EXPECT_EQ(proc.ReadString("ProcSection", "P0ABS", ""), "10;-5");
    CloseProgram();

    OpenProgram();
    Choose({"Mode(&P)", "CAM QY"});
    CloseProgram();
    OpenProgram();
    EXPECT_EQ(form_->Registry->Family<ModeCommands>().CamModeName, "ModeCAMQY")
        << "the program starts in the mode it was left in";
    EXPECT_EQ(machine::MachineState().Proc.Type, 2);
    EXPECT_NEAR(machine::MachineState().Proc.P0ABS.x, 10, 1e-9);
    EXPECT_NEAR(machine::MachineState().Proc.P0ABS.y, -5, 1e-9);
}

// On a machine without a tool changer the run asks for each tool while its status window is
// open: the form must stand in front of the status window (which stays on top of the main
// window), with the keyboard, or the user cannot see what the run waits for.
TEST_F(MachineRoad, TheToolChangeFormComesAboveTheStatusWindow) {
    StartMachine("vx", 8);
    OpenProgram();
    Choose({"Mode(&P)", "CAM VX"});
    AddCamBoard({0.2});
    AddPath({{10, -10}, {20, -10}}, 0);
    int forms = 0;
    const ModalDriver<QDialog> user([&](QDialog& dialog) {
        // Checked before the form is answered: a failed check must not leave it open.
        QWidget* status = Form12;
        if (dialog.objectName() == "IDD_TOOL_CHG" && status && dialog.windowHandle()) {
            ++forms;
            EXPECT_TRUE(status->isVisible()) << "the run's status window is open";
            EXPECT_TRUE(status->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                << "the form stays on top while the status window does";
            EXPECT_EQ(dialog.windowHandle()->transientParent(), status->windowHandle())
                << "the window manager stacks the form above the status window";
            EXPECT_EQ(QApplication::activeWindow(), &dialog) << "the form has the keyboard";
        }
        LetTheRunGoOn(dialog);
    });
    Choose({"Machining", "Start machining"});
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
}

// In the run's manual dialog the head goes back to the machine origin; from there a jog beyond
// the machine's travel is refused before it is sent, and after the machine itself refused a
// move (this one's travel is shorter than its type's) the dialog still moves it.
TEST_F(MachineRoad, TheRunsManualDialogStaysUsableAtTheOriginAndAfterARefusedMove) {
    StartMachine("vx", 8, {"--travel", "50000,50000"});
    OpenProgram();
    Choose({"Mode(&P)", "CAM VX"});
    AddCamBoard({0.2});
    AddPath({{10, -10}, {20, -10}}, 0);
    bool ended = false;
    std::vector<std::string> after_refusal;
    const ModalDriver<QDialog> user([&](QDialog& dialog) {
        auto* manual = dynamic_cast<TJqMLManualDlg*>(&dialog);
        ended = ended || dialog.objectName() == "ProcEnd";
        if (manual && ended) {
            ClickNamed(dialog, "IDC_ORG");
            ClickNamed(dialog, "BtnBack");
            ClickNamed(dialog, "BtnRight");
            TypeInto(manual->IDC_EDIT1, "60");
            ClickNamed(dialog, "BtnRight");
            after_refusal = Messages();
            TypeInto(manual->IDC_EDIT1, "1");
            ClickNamed(dialog, "BtnLeft");
            CloseWith(dialog, "OKBtn");
        } else {
            LetTheRunGoOn(dialog);
        }
    });
    Choose({"Machining", "Start machining"});
    ASSERT_TRUE(ended);
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_TRUE(Contains(after_refusal,
                         "The target lies outside the machine's range: Y above the upper limit."))
        << "Back at the origin is refused before it is sent";
    EXPECT_TRUE(Contains(after_refusal, "The machine refused a move beyond its travel."));

    const TMachineLog log = StopMachine();
    const auto origin = std::find(log.commands.begin(), log.commands.end(), "O0");
    ASSERT_NE(origin, log.commands.end()) << "the head went back to the machine origin";
    std::vector<std::string> moves;
    for (auto line = origin; line != log.commands.end(); ++line)
        if (line->rfind("M ", 0) == 0)
            moves.push_back(*line);
    EXPECT_EQ(moves, (std::vector<std::string>{"M 1000,0", "M 60000,0", "M -1000,0"}))
        << "nothing sent for Back; after the machine's refusal the next jog goes out";
}

} // namespace
