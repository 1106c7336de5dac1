// Tarsis as a program of the suite: its policy (names and machine build) chosen at start, and
// the launchers that hold the machine link open only while a dialog runs.

#include "tarsis_fixture.h"

#include "CAM/calibration_launchers.h"
#include "app/process_log.h"
#include "app/program_policy.h"
#include "app/program_settings.h"
#include "app/single_instance.h"
#include "machine/machine_types.h"
#include "support/scoped_env.h"

namespace tarsis_testing {
namespace {

using namespace tarsis;

TEST(TarsisProgram, PolicyGivesItsOwnNamesAndTheCalibrationMachinePolicy) {
    const std::string lumora_log = ProcessLogPath();
    const std::string lumora_lock = InstanceLockName(ProgramPolicy().Program);
    EXPECT_FALSE(&machine::MachinePolicy() == &machine::CalibrationPolicy());

    ChooseProgram(TarsisProgram());
    EXPECT_TRUE(&machine::MachinePolicy() == &machine::CalibrationPolicy());
    EXPECT_NE(ProcessLogPath(), lumora_log);
    EXPECT_EQ(ProcessLogPath().substr(ProcessLogPath().rfind('/') + 1), "tarsis_process.log");
    EXPECT_EQ(SettingsFilePath("/data", false), "/data/tarsis.ini");
    EXPECT_NE(InstanceLockName(ProgramPolicy().Program), lumora_lock)
        << "Tarsis and Lumora run side by side";

    ChooseProgram(LumoraProgram());
    EXPECT_FALSE(&machine::MachinePolicy() == &machine::CalibrationPolicy());
    EXPECT_EQ(ProcessLogPath(), lumora_log);
    EXPECT_EQ(SettingsFilePath("/data", false), "/data/qxpath.ini");
}

class Launchers : public TarsisMachine {
protected:
    // As in the program, no manual operation runs before a launcher (the fixture's is for the
    // dialogs it opens by itself); the launcher's own ends with it.
    void SetUp() override {
        TarsisMachine::SetUp();
        machine::CommState().ManualOperation = false;
    }
    // Dialogs that note whether they ran and whether the link was open meanwhile.
    TCalibrationDialogs Dialogs() {
        TCalibrationDialogs dialogs;
        dialogs.Calibration = [this] {
            calibration_opened = machine::LinkOpen();
            ++opened;
        };
        dialogs.CameraOffset = [this] {
            camera_opened = machine::LinkOpen();
            ++opened;
        };
        return dialogs;
    }
    int opened = 0;
    bool calibration_opened = false;
    bool camera_opened = false;
};

TEST_F(Launchers, CalibrationDialogRunsWithTheLinkOpenAndClosesIt) {
    Prepare(16);
    EXPECT_EQ(CalibrationOperation(0, Dialogs()), 1);
    EXPECT_TRUE(calibration_opened);
    EXPECT_FALSE(machine::LinkOpen());
    EXPECT_FALSE(machine::CommState().ManualOperation);
}

TEST_F(Launchers, UninitialisedTableStillOpensTheCalibrationDialog) {
    // The table starts with "Type=": no "STGPAR=" line.
    PrepareWithMemory(16, {"Type=16", "PRODUCTNO=X", "EOF"});
    CalibrationOperation(0, Dialogs());
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(calibration_opened);
    EXPECT_FALSE(machine::LinkOpen());
    EXPECT_FALSE(Shown().empty()) << "the uninitialised memory is reported";
}

TEST_F(Launchers, CameraOffsetNeedsACameraAndAMachineWithOne) {
    Prepare(16);
    State().Proc.CAMERAEXIST = 0;
    CalibrationOperation(1, Dialogs());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(Logged().empty()) << "no connection without a camera";
    EXPECT_EQ(Shown().size(), 1u);

    for (const int type : {6, 14}) {
        SCOPED_TRACE(type);
        Prepare(type);
        State().Proc.CAMERAEXIST = 1;
        CalibrationOperation(1, Dialogs());
        EXPECT_EQ(opened, 0);
        EXPECT_FALSE(Logged().empty()) << "connected and disconnected";
        EXPECT_FALSE(machine::LinkOpen());
    }

    Prepare(16);
    State().Proc.CAMERAEXIST = 1;
    CalibrationOperation(1, Dialogs());
    EXPECT_TRUE(camera_opened);
    EXPECT_FALSE(machine::LinkOpen());
}

// A GRBL line has no calibration table and no Z levels to calibrate: both launchers say where
// its work origin and camera offset are set, in the user's language, and connect to nothing.
TEST_F(Launchers, OnAGrblLineBothLaunchersSayWhereItsCalibrationIsDone) {
    const struct {
        const char* language;
        const char* text;
    } languages[] = {
        {"C", "Camera adjustment"},
        {"ja_JP.UTF-8", "カメラ調整"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.language);
        testing_support::ScopedEnv locale("LC_ALL", std::string(language.language));
        for (const int n : {0, 1}) {
            SCOPED_TRACE(n);
            Prepare(machine::kGrblMachineType);
            State().Proc.CAMERAEXIST = 1;
            const std::size_t before = Shown().size();
            EXPECT_EQ(CalibrationOperation(n, Dialogs()), 1);
            EXPECT_EQ(opened, 0);
            EXPECT_TRUE(Logged().empty()) << "nothing sent to the controller";
            EXPECT_FALSE(machine::LinkOpen());
            ASSERT_EQ(Shown().size(), before + 1);
            const std::string text = Shown().back();
            EXPECT_NE(text.find("GRBL"), std::string::npos) << text;
            EXPECT_NE(text.find(language.text), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace tarsis_testing
