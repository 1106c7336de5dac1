// Tarsis on the machine of its line from a fresh install: the maker chooses the CAM mode of the
// line in the Mode menu (the line's link pointed at the simulated machine, its camera on in the
// line's settings), measures the camera offset with the camera offset dialog from the machine
// conditions menu, and finds it in the line's PROC.SYS once the dialog is done, after Tarsis
// is ended and started again and after the mode is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

#include "interface_walk.h"
#include "lumora_road.h"
#include "road_grbl.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::kLumoraWindow;
using road::Path;

// The bench line: a machine of type 16 with a camera.
constexpr int kBenchType = 16;
constexpr const char* kBenchMode = "CAM Bench";
constexpr const char* kBenchFolder = "wb";

// `yes` is found as part of the button's caption: Qt's Japanese "Yes" carries its access key,
// "はい(Y)".
struct TarsisCaptions {
    QString mode, machine_conditions, camera_offset, file, exit, yes, calibration;
};

TarsisCaptions TarsisCaptionsOf(const road::Language& language) {
    if (language.japanese)
        return {"切り替え(P)", "加工機条件(M)", "カメラオフセット", "ファイル(F)", "終了(X)",
                "はい",        "手操作"};
    return {"Mode(P)", "Machine conditions", "Camera offset", "File", "Exit",
            "Yes",     "Manual operation"};
}

// The GRBL line and where the message on it sends the maker: Lumora's camera adjustment.
constexpr const char* kGrblMode = "CAM GRBL";
constexpr const char* kGrblFolder = "grbl";
QString CameraAdjustmentCaption(const road::Language& language) {
    return language.japanese ? "カメラ調整" : "Camera adjustment";
}

// A key of the line's PROC.SYS as the file holds it now ("" when it is not there).
std::string ProcValue(const std::string& line_folder, const std::string& key) {
    std::ifstream file(line_folder + "/PROC.SYS");
    const std::string prefix = key + "=";
    for (std::string text; std::getline(file, text);) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.rfind(prefix, 0) == 0)
            return text.substr(prefix.size());
    }
    return "";
}

class TarsisRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
    // Tarsis started, its window shown, in the CAM mode of the bench line.
    std::unique_ptr<road::RoadProgram> StartTarsis(const road::Language& language) {
        auto tarsis =
            std::make_unique<road::RoadProgram>(home, road::ProgramStart{"tarsis", {}, language});
        if (!tarsis->Started() || !tarsis->WaitForWindow(kLumoraWindow))
            return nullptr;
        return tarsis;
    }
    bool ChooseMode(road::RoadProgram& tarsis, const TarsisCaptions& captions,
                    const QString& mode) {
        return tarsis.Menu(kLumoraWindow, {captions.mode, mode}) &&
               tarsis.WaitFor(
                   [&] { return tarsis.TextOf(kLumoraWindow, {}).contains("(" + mode + ")"); },
                   "the window names the mode " + mode.toStdString());
    }
    std::string Line() const { return home.SharedData() + "/" + kBenchFolder; }
    road::RoadHome home;
};

TEST_P(TarsisRoad, TheMeasuredCameraOffsetIsKeptInTheLinesSettingsAcrossARestart) {
    const road::Language language = GetParam();
    const TarsisCaptions captions = TarsisCaptionsOf(language);
    road::RoadMachine machine(home, kBenchType);
    ASSERT_TRUE(machine.Started());
    std::unique_ptr<road::RoadProgram> tarsis = StartTarsis(language);
    ASSERT_TRUE(tarsis);
    // The line's settings: its machine's port, its camera on.
    machine.PointLine(Line());
    road::SetIniValue(Line() + "/PROC.SYS", "ProcSection", "CAMERAEXIST", "1");
    ASSERT_TRUE(ChooseMode(*tarsis, captions, kBenchMode));

    // The reference taken at the head, the camera moved 2 mm right and 1 mm to the front onto
    // it, the camera position taken.
    ASSERT_TRUE(tarsis->Menu(kLumoraWindow, {captions.machine_conditions, captions.camera_offset}));
    // A fresh line holds no product number yet: the machine's own is taken over.
    ASSERT_TRUE(tarsis->WaitFor(
        [&] {
            if (tarsis->WindowShown(":QMessageBox") &&
                tarsis->ShowsTextContaining(":QMessageBox", "SIM-16-0001"))
                tarsis->Click(":QMessageBox", Path(":QPushButton~" + captions.yes));
            return tarsis->WindowShown("JqCameraSetDlg");
        },
        "the camera offset dialog, the product number taken over first"));
    ASSERT_TRUE(tarsis->WaitForWindow("JqCameraSetDlg"));
    for (const char* press :
         {"IDC_SET_DRILLPOS", "BtnRight", "BtnRight", "BtnPrev", "IDC_SET_CAMERAPOS"}) {
        ASSERT_TRUE(tarsis->Click("JqCameraSetDlg", Path(press))) << press;
        ASSERT_TRUE(tarsis->Idle());
    }
    ASSERT_TRUE(tarsis->Click("JqCameraSetDlg", Path("OKBtn")));
    ASSERT_TRUE(tarsis->WaitWindowGone("JqCameraSetDlg"));
    ASSERT_TRUE(tarsis->Idle());
    const auto offset = [&] {
        double x = 0, y = 0;
        const std::string text = ProcValue(Line(), "CMROFFST");
        return std::sscanf(text.c_str(), "%lf;%lf", &x, &y) == 2 ? std::make_pair(x, y)
                                                                 : std::make_pair(-99.0, -99.0);
    };
    EXPECT_EQ(offset(), std::make_pair(2.0, -1.0)) << "once the dialog is done";
    // The moves the user made reached the machine.
    const std::vector<std::string> received = machine.Received();
    EXPECT_NE(std::find(received.begin(), received.end(), "M 1000,0"), received.end());

    // Ended through File > Exit and started again: the mode comes back with its line, and the
    // offset with it.
    // Asked whether to save the condition files on the way: yes.
    ASSERT_TRUE(tarsis->Menu(kLumoraWindow, {captions.file, captions.exit}));
    ASSERT_TRUE(tarsis->WaitFor(
        [&] {
            if (tarsis->WindowShown("@modal"))
                tarsis->Click("@modal", Path(":QPushButton~" + captions.yes));
            return !tarsis->Running();
        },
        "Tarsis ended"));
    EXPECT_EQ(offset(), std::make_pair(2.0, -1.0)) << "after Tarsis ended";
    tarsis = StartTarsis(language);
    ASSERT_TRUE(tarsis);
    EXPECT_TRUE(tarsis->TextOf(kLumoraWindow, {}).contains(QString("(") + kBenchMode + ")"))
        << tarsis->TextOf(kLumoraWindow, {}).toStdString();
    ASSERT_TRUE(ChooseMode(*tarsis, captions, "Simplan"));
    EXPECT_EQ(offset(), std::make_pair(2.0, -1.0)) << "after the mode was left";
}

// On a GRBL line (no calibration table, no Z levels of the seeds' machines) both entries of
// the machine conditions menu say where the controller's work origin and camera offset are set,
// and the controller is not even connected to: it completes no move, not even the lift a
// connection makes.
TEST_P(TarsisRoad, OnAGrblLineTheCalibrationSaysWhereItIsDoneAndTheControllerIsLeftAlone) {
    const road::Language language = GetParam();
    const TarsisCaptions captions = TarsisCaptionsOf(language);
    road::RoadGrblController controller(home);
    ASSERT_TRUE(controller.Started());
    std::unique_ptr<road::RoadProgram> tarsis = StartTarsis(language);
    ASSERT_TRUE(tarsis);
    const std::string line = home.SharedData() + "/" + kGrblFolder;
    road::SetIniValue(line + "/PCNATIV.SYS", "Link", "Port", controller.Pty());
    road::SetIniValue(line + "/PROC.SYS", "ProcSection", "CAMERAEXIST", "1");
    ASSERT_TRUE(ChooseMode(*tarsis, captions, kGrblMode));

    for (const QString& entry : {captions.calibration, captions.camera_offset}) {
        SCOPED_TRACE(entry.toStdString());
        ASSERT_TRUE(tarsis->Menu(kLumoraWindow, {captions.machine_conditions, entry}));
        ASSERT_TRUE(tarsis->WaitForWindow(":QMessageBox")) << tarsis->Dump();
        road::InterfaceWalk walk(*tarsis, language, kLumoraWindow);
        walk.CheckWindow(":QMessageBox", "the message on the GRBL line");
        EXPECT_EQ(walk.WindowsChecked(), 1) << walk.Report();
        EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
        EXPECT_TRUE(tarsis->ShowsTextContaining(":QMessageBox", "GRBL")) << tarsis->Dump();
        EXPECT_TRUE(tarsis->ShowsTextContaining(":QMessageBox", CameraAdjustmentCaption(language)))
            << tarsis->Dump();
        EXPECT_FALSE(tarsis->WindowShown("JqCalibrationDlg"));
        EXPECT_FALSE(tarsis->WindowShown("JqCameraSetDlg"));
        ASSERT_TRUE(tarsis->Click(":QMessageBox", Path(":QPushButton")));
        ASSERT_TRUE(tarsis->WaitWindowGone(":QMessageBox")) << tarsis->Dump();
        ASSERT_TRUE(tarsis->Idle());
    }
    EXPECT_TRUE(controller.Moves().empty()) << controller.LogText();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TarsisRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
