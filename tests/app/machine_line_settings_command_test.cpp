// The machine line of a CAM mode as the user meets it in the window: choosing the mode makes
// the line's machine of its kind current (a GRBL controller on CAM GRBL) and another mode lets
// it go; Machining > Machine line settings... takes the port and the baud rate, refuses a port
// that is missing with the reason and the choice kept in the dialog, writes the line's file and
// gives the line's machine the new port.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <fstream>
#include <memory>

#include "app/machine_line_link.h"
#include "app/machine_line_settings_dialog.h"
#include "app/machine_link_binding.h"
#include "app/mode_table.h"
#include "grbl/grbl_machine.h"
#include "machine/link_settings.h"
#include "machine/machine.h"
#include "machine/seeds_machine.h"
#include "modal_driver.h"
#include "platform/ini_file.h"
#include "platform/vcl/action.h"
#include "shell_fixture.h"

namespace {

constexpr const char* kGrblMode = "ModeCAMGRBL";

class MachineLineSettingsCommand : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        binding_ = std::make_unique<TMachineLinkBinding>(form_->Machine, *form_->Loop);
        // A stand-in for the controller's port: any file the dialog finds there.
        std::ofstream(port_.file("ttyACM0")) << "";
    }

    void Enter(const char* mode) {
        form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent(mode)));
        ASSERT_EQ(form_->Mode->CurrentModeName, mode);
    }

    grbl::TGrblMachine* Controller() {
        return dynamic_cast<grbl::TGrblMachine*>(&machine::CurrentMachine());
    }

    std::string LineFile() const { return LineLinkFile(MachineLineFolder(kGrblMode)); }

    // The command with the user acting on its dialog.
    int Run(const std::function<void(TMachineLineSettingsDialog&)>& act) {
        ModalDriver<TMachineLineSettingsDialog> user(act);
        form_->RunAction(form_->Action("CAMLineSettings"));
        return user.handled();
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& message : shell_.services.messages())
            texts.push_back(message.text);
        return texts;
    }

    testing_support::TempDir port_;
    std::unique_ptr<TMachineLinkBinding> binding_;
};

TEST_F(MachineLineSettingsCommand, TheGrblModeHoldsAControllerUntilAnotherModeIsChosen) {
    Enter(kGrblMode);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(machine::CurrentMachine().State().Proc.Type, machine::kGrblMachineType);
    EXPECT_EQ(&machine::CurrentMachine().State().Settings(), &form_->Machine);
    // The line's shipped tool tables were read.
    EXPECT_NE(form_->Machine.Tools.LoadedMarks, 0);
    Enter("ModeCAMQY");
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_NE(dynamic_cast<machine::TSeedsMachine*>(&machine::CurrentMachine()), nullptr);
    form_->ModeCADExecute("Simplan");
    EXPECT_EQ(Controller(), nullptr);
}

TEST_F(MachineLineSettingsCommand, APortIsTakenOnceItIsThereAndTheMachineUsesIt) {
    Enter(kGrblMode);
    const std::string port = port_.file("ttyACM0");
    std::vector<std::string> offered_rate;
    EXPECT_EQ(Run([&](TMachineLineSettingsDialog& dialog) {
                  offered_rate.push_back(dialog.BaudBox->currentText().toStdString());
                  // No port yet: OK tells so and the dialog stays.
                  dialog.Button1->click();
                  EXPECT_TRUE(dialog.isVisible());
                  // A port that is not there: likewise, the typed text kept.
                  dialog.PortBox->setCurrentText(QString::fromStdString(port + "x"));
                  dialog.Button1->click();
                  EXPECT_TRUE(dialog.isVisible());
                  EXPECT_EQ(dialog.PortBox->currentText().toStdString(), port + "x");
                  dialog.PortBox->setCurrentText(QString::fromStdString(port));
                  dialog.Button1->click();
              }),
              1);
    EXPECT_EQ(offered_rate, std::vector<std::string>{"115200"});
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Choose or type the port the machine is connected to.");
    EXPECT_EQ(Messages()[1], "The port " + port +
                                 "x is not there. Check that the machine is "
                                 "connected and switched on.");
    const TMemIniFile ini(LineFile());
    EXPECT_EQ(ini.ReadString("Link", "Port", ""), port);
    EXPECT_EQ(ini.ReadInteger("Link", "BaudRate", 0), 115200);
    ASSERT_NE(Controller(), nullptr);
    EXPECT_EQ(Controller()->LineSettings().Port, port);
    EXPECT_EQ(Controller()->LineSettings().Baud, 115200);
    EXPECT_EQ(machine::LinkSettings().Port, port);
    // The next time the dialog shows what the line has.
    Run([&](TMachineLineSettingsDialog& dialog) {
        EXPECT_EQ(dialog.PortBox->currentText().toStdString(), port);
        dialog.BaudBox->setCurrentText("57600");
        dialog.Button1->click();
    });
    EXPECT_EQ(TMemIniFile(LineFile()).ReadInteger("Link", "BaudRate", 0), 57600);
    EXPECT_EQ(Controller()->LineSettings().Baud, 57600);
}

// On a GRBL line the dialog takes the camera's height over the work (the seeds' lines keep a
// camera Z level instead and show no such box): a height that is no number of 0 to 50 mm is
// refused with the reason and the dialog stays; one in the range becomes the line's.
TEST_F(MachineLineSettingsCommand, AGrblLineTakesTheCameraHeightInItsRange) {
    Enter(kGrblMode);
    const QString port = QString::fromStdString(port_.file("ttyACM0"));
    EXPECT_EQ(Run([&](TMachineLineSettingsDialog& dialog) {
                  EXPECT_TRUE(dialog.CameraHeightBox->isVisible());
                  EXPECT_EQ(dialog.CameraHeightBox->text(), "0.000");
                  dialog.PortBox->setCurrentText(port);
                  for (const char* refused : {"high", "50.5", "-1", "nan"}) {
                      dialog.CameraHeightBox->setText(refused);
                      dialog.Button1->click();
                      EXPECT_TRUE(dialog.isVisible()) << refused;
                      EXPECT_EQ(dialog.CameraHeightBox->text(), refused);
                  }
                  dialog.CameraHeightBox->setText("3.5");
                  dialog.Button1->click();
              }),
              1);
    const std::vector<std::string> refusals(4, "Type the camera height as a number from 0 to "
                                               "50 mm (0: none).");
    EXPECT_EQ(Messages(), refusals);
    EXPECT_DOUBLE_EQ(machine::CurrentMachine().State().Proc.CMRHEIGHT, 3.5);
    // The next time the dialog shows the line's height.
    Run([&](TMachineLineSettingsDialog& dialog) {
        EXPECT_EQ(dialog.CameraHeightBox->text(), "3.500");
        dialog.Button2->click();
    });

    Enter("ModeCAMQY");
    const double seeds_height = machine::CurrentMachine().State().Proc.CMRHEIGHT;
    Run([&](TMachineLineSettingsDialog& dialog) {
        EXPECT_FALSE(dialog.CameraHeightBox->isVisible());
        dialog.CameraHeightBox->setText("7");
        dialog.Button1->click();
    });
    EXPECT_DOUBLE_EQ(machine::CurrentMachine().State().Proc.CMRHEIGHT, seeds_height);
}

TEST_F(MachineLineSettingsCommand, CancelChangesNothing) {
    Enter(kGrblMode);
    { std::ofstream(LineFile()) << "[Link]\nPort=/dev/ttyUSB4\nBaudRate=9600\n"; }
    Enter(kGrblMode);
    Run([&](TMachineLineSettingsDialog& dialog) {
        EXPECT_EQ(dialog.PortBox->currentText(), "/dev/ttyUSB4");
        EXPECT_EQ(dialog.BaudBox->currentText(), "9600");
        dialog.PortBox->setCurrentText(QString::fromStdString(port_.file("ttyACM0")));
        dialog.Button2->click();
    });
    EXPECT_EQ(TMemIniFile(LineFile()).ReadString("Link", "Port", ""), "/dev/ttyUSB4");
    EXPECT_EQ(Controller()->LineSettings().Port, "/dev/ttyUSB4");
    EXPECT_TRUE(Messages().empty());
}

} // namespace
