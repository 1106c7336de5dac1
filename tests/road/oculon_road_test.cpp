// Oculon from a fresh install on a folder of pictures (a camera stands in): the user sees the
// window with its captions in the user's language and the picture running, takes a snapshot
// with the tool button and sees it in the snapshot window; and Lumora's manual dialog, on the
// machine line of the simulated machine, asks Oculon for a snapshot.
#include <gtest/gtest.h>

#include <filesystem>

#include "lumora_road.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

namespace fs = std::filesystem;
using road::Path;

struct OculonTexts {
    QString marker, camera, snapshot_title;
};

OculonTexts texts_of(const road::Language& language) {
    if (language.japanese)
        return {"マーカー", "カメラ", "スクリーンショット"};
    return {"Marker", "Camera", "Snapshot"};
}

class OculonRoad : public ::testing::TestWithParam<road::Language> {
protected:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
        fs::create_directories(home.WorkFile("frames"));
        fs::copy_file(std::string(QX_TEST_DATA_DIR) + "/../viewer/pictures/holes_050.jpg",
                      home.WorkFile("frames/a.jpg"));
    }
    road::RoadHome home;
};

TEST_P(OculonRoad, ShowsThePicturesAndTakesASnapshot) {
    const road::Language language = GetParam();
    const OculonTexts texts = texts_of(language);
    road::RoadProgram oculon(home, {"oculon", {"--pictures", home.WorkFile("frames")}, language});
    ASSERT_TRUE(oculon.Started());
    ASSERT_TRUE(oculon.WaitForWindow("Veltris Oculon"));
    EXPECT_EQ(oculon.TextOf("Form1", Path("Marker1")), texts.marker);
    EXPECT_EQ(oculon.TextOf("Form1", Path("Source1")), texts.camera);
    // The snapshot button comes alive once pictures arrive.
    ASSERT_TRUE(oculon.WaitFor(
        [&] {
            const std::optional<QJsonObject> shot = oculon.Find("Form1", Path("Shot1"));
            return shot && shot->value("enabled").toBool();
        },
        "the snapshot button is enabled"));
    ASSERT_TRUE(oculon.Click("Form1", Path("Shot1")));
    ASSERT_TRUE(oculon.WaitForWindow("Form3"));
    EXPECT_TRUE(oculon.WindowShown(texts.snapshot_title));
    // The viewer answers the suite's snapshot requests from the shared data folder it made.
    EXPECT_TRUE(fs::is_directory(home.SharedData()));
}

TEST_P(OculonRoad, LumorasManualDialogGetsASnapshotFromTheViewer) {
    const road::Language language = GetParam();
    road::RoadProgram oculon(home, {"oculon", {"--pictures", home.WorkFile("frames")}, language});
    ASSERT_TRUE(oculon.Started());
    ASSERT_TRUE(oculon.WaitForWindow("Form1"));
    // The machine line of the QY mode reaches the simulated machine at its terminal.
    road::RoadMachine machine(home, 2);
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad lumora_road(home, language);
    road::RoadProgram& lumora = lumora_road.Program();
    ASSERT_TRUE(lumora.Started());
    // The line's settings: its machine's port, its camera on.
    machine.PointLine(home.SharedData() + "/qy");
    road::SetIniValue(home.SharedData() + "/qy/PROC.SYS", "ProcSection", "CAMERAEXIST", "1");
    const QString mode = language.japanese ? "切り替え(P)" : "Mode(P)";
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {mode, "CAM QY"}));
    ASSERT_TRUE(lumora.WaitFor(
        [&] { return lumora.TextOf(road::kLumoraWindow, {}).startsWith("Lumora(CAM QY)"); },
        "the window names the CAM QY mode"));
    const QString machining = language.japanese ? "加工" : "Machining";
    const QString manual = language.japanese ? "手操作" : "Manual operation";
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {machining, manual}));
    ASSERT_TRUE(lumora.WaitForWindow("JqMLManualDlg"));
    EXPECT_TRUE(lumora.WaitFor([&] { return !machine.Received().empty(); },
                               "the manual dialog talks to the line's machine"));
    // The camera view switched on, which enables the picture's buttons.
    ASSERT_TRUE(lumora.Click("JqMLManualDlg", Path("IDC_CHECK_CAMERA")));
    EXPECT_TRUE(lumora.WaitFor(
        [&] {
            const std::optional<QJsonObject> snapshot =
                lumora.Find("JqMLManualDlg", Path("SnapShot1"));
            return snapshot && snapshot->value("enabled").toBool();
        },
        "the picture's update button is enabled with the camera on"));
    ASSERT_TRUE(lumora.Click("JqMLManualDlg", Path("SnapShot1")));
    // The viewer answers with its picture and the holes it found, in the shared data folder.
    EXPECT_TRUE(lumora.WaitFor([&] { return fs::exists(home.SharedData() + "/temp_capture.txt"); },
                               "the viewer's answer is in the shared data folder"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OculonRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
