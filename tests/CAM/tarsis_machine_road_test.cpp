// Tarsis on the machine road of a new user, in-process: the CAM mode chosen in the Mode menu
// gives the calibration launchers the machine of its line, and what a dialog measured is in
// the line's PROC.SYS as soon as the dialog is done.

#include "machine_road_fixture.h"

#include "CAM/calibration_dialog.h"
#include "CAM/calibration_launchers.h"
#include "CAM/camera_offset_dialog.h"
#include "CAM/tarsis_dialogs.h"
#include "CAM/tarsis_policy.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cstdio>

namespace {

class TarsisRoad : public MachineRoad {
protected:
    void SetUp() override {
        ChooseProgram(tarsis::TarsisPolicy());
        WindowCreated = [](TForm1& window) {
            tarsis::AddCalibrationActions(window, tarsis::TarsisDialogs(window));
        };
    }
    void TearDown() override {
        MachineRoad::TearDown();
        ChooseProgram(LumoraProgram());
    }
    // The bench line, its camera on.
    void StartBench() {
        const std::string proc = shell_.data_file("wb/PROC.SYS");
        std::string text;
        ASSERT_TRUE(platform::read_file(proc, text));
        const std::string section = "[ProcSection]\n";
        text.insert(text.find(section) + section.size(), "CAMERAEXIST=1\n");
        platform::write_file_atomically(proc, text);
        StartMachine("wb", 16);
    }
};

TEST_F(TarsisRoad, TheModeFromTheMenuLetsTheCalibrationDialogReachTheMachine) {
    StartBench();
    OpenProgram();
    Choose({"Mode(&P)", "CAM Bench"});
    EXPECT_EQ(machine::MachineState().Proc.Type, 16);
    int dialogs = 0;
    const ModalDriver<tarsis::TJqCalibrationDlg> user([&](tarsis::TJqCalibrationDlg& dialog) {
        ++dialogs;
        CloseWith(dialog, "CancelBtn");
    });
    Choose({"Machining", "Manual operation"});
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(std::none_of(Messages().begin(), Messages().end(), [](const std::string& text) {
        return text.find("have not been read") != std::string::npos;
    }));
    const TMachineLog log = StopMachine();
    for (const char* command : {"C", "IT", "IR"})
        EXPECT_NE(std::find(log.commands.begin(), log.commands.end(), command), log.commands.end())
            << command;
}

TEST_F(TarsisRoad, TheCameraOffsetIsInTheLinesProcSysOnceTheDialogIsDone) {
    StartBench();
    OpenProgram();
    Choose({"Mode(&P)", "CAM Bench"});
    const ModalDriver<tarsis::TJqCameraSetDlg> user([&](tarsis::TJqCameraSetDlg& dialog) {
        for (const char* press :
             {"IDC_SET_DRILLPOS", "BtnRight", "BtnRight", "BtnPrev", "IDC_SET_CAMERAPOS"})
            ClickNamed(dialog, press);
        CloseWith(dialog, "OKBtn");
    });
    Choose({"&Machine conditions", "カメラオフセット"});
    ASSERT_EQ(user.handled(), 1);
    const std::string offset =
        TIniFile(shell_.data_file("wb/PROC.SYS")).ReadString("ProcSection", "CMROFFST", "");
    double x = 0, y = 0;
    ASSERT_EQ(std::sscanf(offset.c_str(), "%lf;%lf", &x, &y), 2) << offset;
    EXPECT_NEAR(x, 2, 1e-6);
    EXPECT_NEAR(y, -1, 1e-6);
}

} // namespace
