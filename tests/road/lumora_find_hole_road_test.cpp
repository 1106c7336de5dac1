// "Find hole and move" in Lumora's manual dialog on each machine line with a camera, Oculon as
// the camera: Oculon shows a picture folder whose frame follows the simulated machine's head (the
// test board's drill holes where a camera over the head would see them). The maker switches the
// camera view on, jogs the head so that the camera looks a little beside a hole, and presses
// "Find hole and move": the machine's head ends over the hole's centre, the result form names
// the hole's diameter, and a second press finds the hole centred and moves nothing. With no
// hole in view the program says so and the head stays. The camera is a slow one, and the
// program settings (as the ellipse settings dialog leaves them) make the dialog wait for its
// picture: a dialog that waited less would take the picture from before its own move, move
// again by the same offset and call the hole centred a whole offset beyond it.
#include <gtest/gtest.h>

#include <QJsonObject>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "camera_follower.h"
#include "camera_view.h"
#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

namespace fs = std::filesystem;
using road::MachineText;
using road::Path;
using testing_support::BoardPoint;

// The lines whose machines carry a camera with a picture in the manual dialog (the machine
// types' table: types 2 and 6; the HLM-600's dialog has only the camera switch).
struct CameraLine {
    int type;
    const char* mode; // its caption in the Mode menu, the same in both languages
    const char* folder;
    const char* dialog; // the manual dialog's form
    const char* name;   // for the test's name
};

constexpr CameraLine kCameraLines[] = {
    {2, "CAM QY", "qy", "JqMLManualDlg", "QY"},
    {6, "CAM Mosaic2", "mosaic2", "JqMLManualDlg2", "Mosaic2"},
};
// Its work origin on the table and its camera's offset from the spindle, mm ("x;y").
constexpr BoardPoint kWorkOrigin{50, -100};
constexpr BoardPoint kCameraOffset{30, 20};

// The camera's frame: 640 x 480 pixels at 50 pixels a millimetre (12.8 x 9.6 mm of the board);
// Oculon is calibrated to the same scale.
constexpr road::CameraFrame kFrame{640, 480, 50};
constexpr int kCalibrationPixels = 50;
constexpr int kCalibrationMillimetres = 1;

// A slow camera: its picture shows the head where it stood a second ago. The program settings
// make the camera dialogs wait for it, as the ellipse settings dialog of an earlier run left
// them: the pause after each centring move before the picture is taken (the settle wait) and
// the pause between the request and reading the viewer's answer (the detection wait), both at
// the most that dialog takes.
constexpr std::chrono::milliseconds kCameraLatency{1000};
constexpr const char* kSettleWaitMs = "2000";
constexpr const char* kDetectionWaitMs = "2000";

// Where the head ends, per axis: the search stops once the hole lies within the larger of a
// machine step and a pixel of the picture's middle (one pixel here, 0.02 mm), and measures a
// drawn hole to a small part of a pixel through the viewer's JPEG; half a pixel more for that.
constexpr double kCentredMm = 1.5 / kFrame.pixels_per_mm;
// A second press finds the hole centred: it moves the head by no more than a pixel.
constexpr double kSecondPressMm = 1 / kFrame.pixels_per_mm;
// The diameters on the result form: the hole's, to a pixel.
constexpr double kDiameterMm = 1 / kFrame.pixels_per_mm;

// A hole the maker centres on and where the camera is jogged to first, beside it.
struct Approach {
    std::size_t pad;   // of the test board
    BoardPoint beside; // mm from the hole's centre
    const char* name;
};

constexpr Approach kApproaches[] = {
    // A large corner hole alone in the picture.
    {0, {0.6, -0.7}, "corner hole"},
    // A small hole of the middle row, its neighbours 4 mm away in the same picture.
    {6, {-0.8, 0.5}, "middle row hole"},
};

// A place of the blank with no hole within the picture.
constexpr BoardPoint kNoHoleInView{20, 6};

// The error of the line's camera offset that the camera adjustment mends, mm.
constexpr BoardPoint kOffsetError{0.4, -0.3};

const QString kAdjustDialog = "JqCameraAdjustDlg";
const QString kResultForm = "EllipseMoveResult";

QString NoHoleText(const road::Language& language) {
    return language.japanese ? "条件に合う穴が見つかりません。"
                             : "No hole that fits the ellipse settings was found.";
}

std::string Mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// A move of the head: to a step position ("MA x,y") or by steps ("M dx,dy").
bool IsMove(const std::string& command) {
    return command.rfind("MA ", 0) == 0 || command.rfind("M ", 0) == 0;
}

class LumoraFindHoleRoad : public ::testing::TestWithParam<std::tuple<road::Language, CameraLine>> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }

    // Where the camera looks now, and the board point under the spindle, by the machine's log.
    BoardPoint Looking() const { return camera_->Mount().LookingAt(Head()); }
    BoardPoint Spindle() const { return camera_->Mount().SpindleAt(Head()); }
    road::StepPoint Head() const { return machine_->Track().Head(); }

protected:
    // The machine, Lumora in the CAM QY mode with its manual dialog open (the camera view off),
    // the slow camera over the board and Oculon on its picture folder. The line's camera offset
    // is the camera's true one plus `offset_error`.
    void Begin(BoardPoint offset_error = {}) {
        const auto& [language, line_of_test] = GetParam();
        dialog_ = line_of_test.dialog;
        machine_ = std::make_unique<road::RoadMachine>(home_, line_of_test.type);
        ASSERT_TRUE(machine_->Started());
        road_ = std::make_unique<road::LumoraRoad>(home_, language);
        road::RoadProgram& lumora = road_->Program();
        ASSERT_TRUE(lumora.Started());

        // The line: its machine's port, its work origin, its camera and the camera's offset.
        const std::string line = home_.SharedData() + "/" + line_of_test.folder;
        machine_->PointLine(line);
        const std::string proc = line + "/PROC.SYS";
        road::SetIniValue(proc, "ProcSection", "P1ABS",
                          Mm(kWorkOrigin.x) + ";" + Mm(kWorkOrigin.y));
        road::SetIniValue(proc, "ProcSection", "CAMERAEXIST", "1");
        road::SetIniValue(proc, "ProcSection", "CMROFFST",
                          Mm(kCameraOffset.x + offset_error.x) + ";" +
                              Mm(kCameraOffset.y + offset_error.y));

        // The waits for the slow camera in the program settings.
        const std::string settings = home_.SharedData() + "/qxpath.ini";
        road::SetIniValue(settings, "SystemDefine", "AUTO_SNAP_SHOT_WAIT_MS", kSettleWaitMs);
        road::SetIniValue(settings, "SystemDefine", "SNAP_SHOT_PROCESS_WAIT", kDetectionWaitMs);

        // The camera over the board, and Oculon calibrated to its scale, on its picture folder.
        const std::string frames = home_.WorkFile("camera");
        fs::create_directories(frames);
        camera_ = std::make_unique<road::CameraFollower>(
            *machine_, road::CameraView(road_->Board(), kFrame),
            road::CameraMount{kWorkOrigin, kCameraOffset}, frames + "/frame.pgm", kCameraLatency);
        ASSERT_FALSE(camera_->Failed());
        const std::string viewer_settings = home_.SharedData() + "/Visculum.ini";
        road::SetIniValue(viewer_settings, "Marker", "CalibrationPixel",
                          std::to_string(kCalibrationPixels));
        road::SetIniValue(viewer_settings, "Marker", "CalibrationValue",
                          std::to_string(kCalibrationMillimetres));
        oculon_ = std::make_unique<road::RoadProgram>(
            home_, road::ProgramStart{"oculon", {"--pictures", frames}, language});
        ASSERT_TRUE(oculon_->Started());
        ASSERT_TRUE(oculon_->WaitForWindow("Form1"));

        ASSERT_TRUE(road_->ChooseMode(line_of_test.mode));
        const road::LumoraCaptions& captions = road_->Captions();
        ASSERT_TRUE(
            lumora.Menu(road::kLumoraWindow, {captions.machining, captions.manual_operation}));
        ASSERT_TRUE(lumora.WaitForWindow(dialog_)) << lumora.Dump();
        ASSERT_TRUE(lumora.Idle());
    }

    road::RoadProgram& Lumora() { return road_->Program(); }
    const testing_support::TwoLayerBoard& Board() const { return road_->Board(); }
    std::string Log() const { return MachineText(*machine_); }

    // The camera view switched on or off by its button: until the head has moved by the line's
    // camera offset and the camera's picture from there is in.
    void CameraView(bool on) {
        road::RoadProgram& lumora = Lumora();
        const road::StepPoint before = Head();
        ASSERT_TRUE(lumora.Click(dialog_, Path("IDC_CHECK_CAMERA")));
        ASSERT_TRUE(lumora.WaitFor(
            [&] {
                const std::optional<QJsonObject> find = lumora.Find(dialog_, Path("FindEllipse1"));
                const road::StepPoint head = Head();
                return lumora.Idle() && find && find->value("enabled").toBool() == on &&
                       head != before && camera_->Seen() == head;
            },
            on ? "the camera view on" : "the camera view off"))
            << lumora.Dump() << Log();
    }

    // One jog along an axis by the jog cross's button, the step typed first: until the head
    // has moved, the dialog waits again and the viewer has the picture from there, as the
    // maker sees it before the next press.
    void Jog(double mm, bool along_x) {
        if (std::fabs(mm) < road::MachineTrack::kMillimetresPerStep / 2)
            return;
        road::RoadProgram& lumora = Lumora();
        const char* button =
            along_x ? (mm > 0 ? "BtnRight" : "BtnLeft") : (mm > 0 ? "BtnBack" : "BtnPrev");
        const road::StepPoint before = Head();
        ASSERT_TRUE(
            lumora.Type(dialog_, Path("IDC_EDIT1"), QString::fromStdString(Mm(std::fabs(mm)))));
        ASSERT_TRUE(lumora.Click(dialog_, Path(button)));
        ASSERT_TRUE(lumora.WaitFor(
            [&] {
                const road::StepPoint head = Head();
                return lumora.Idle() && head != before && camera_->Seen() == head;
            },
            std::string("the head jogged by ") + button + " and the camera's picture from there"))
            << lumora.Dump() << Log();
    }

    // The head jogged, an axis at a time, until `where` (the camera's point or the spindle's)
    // is the board point.
    void JogTo(BoardPoint (LumoraFindHoleRoad::*where)() const, BoardPoint target) {
        ASSERT_NO_FATAL_FAILURE(Jog(target.x - (this->*where)().x, true));
        ASSERT_NO_FATAL_FAILURE(Jog(target.y - (this->*where)().y, false));
        const BoardPoint now = (this->*where)();
        ASSERT_NEAR(now.x, target.x, road::MachineTrack::kMillimetresPerStep) << Log();
        ASSERT_NEAR(now.y, target.y, road::MachineTrack::kMillimetresPerStep) << Log();
    }

    // "Find hole and move" pressed in the window, the result form read and closed with OK;
    // its smallest and largest diameter, mm.
    void FindHole(const QString& window, double& smallest, double& largest) {
        road::RoadProgram& lumora = Lumora();
        ASSERT_TRUE(lumora.Click(window, Path("FindEllipse1")));
        ASSERT_TRUE(lumora.WaitFor(
            [&] { return lumora.WindowShown(kResultForm) || lumora.WindowShown(":QMessageBox"); },
            "the hole finding's result"))
            << lumora.Dump() << Log();
        ASSERT_TRUE(lumora.WindowShown(kResultForm))
            << lumora.Texts(":QMessageBox").join(" | ").toStdString() << Log();
        smallest = lumora.TextOf(kResultForm, Path("MIN_DIAM")).toDouble();
        largest = lumora.TextOf(kResultForm, Path("MAX_DIAM")).toDouble();
        ASSERT_TRUE(lumora.Click(kResultForm, Path("OKBtn")));
        ASSERT_TRUE(lumora.WaitWindowGone(kResultForm)) << lumora.Dump();
        ASSERT_TRUE(lumora.Idle());
    }

    void TearDown() override {
        if (camera_) {
            EXPECT_FALSE(camera_->Failed()) << "a camera frame could not be written";
        }
    }

    // The line's manual dialog.
    QString dialog_;
    road::RoadHome home_;
    std::unique_ptr<road::RoadMachine> machine_;
    std::unique_ptr<road::LumoraRoad> road_;
    std::unique_ptr<road::CameraFollower> camera_;
    std::unique_ptr<road::RoadProgram> oculon_;
};

TEST_P(LumoraFindHoleRoad, TheHeadEndsOverTheHoleAndWithoutAHoleInViewItStays) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_NO_FATAL_FAILURE(CameraView(true));
    road::RoadProgram& lumora = Lumora();

    for (const Approach& approach : kApproaches) {
        SCOPED_TRACE(approach.name);
        const testing_support::BoardPad& pad = Board().pads.at(approach.pad);
        ASSERT_NO_FATAL_FAILURE(
            JogTo(&LumoraFindHoleRoad::Looking,
                  {pad.at.x + approach.beside.x, pad.at.y + approach.beside.y}));

        double smallest = 0, largest = 0;
        ASSERT_NO_FATAL_FAILURE(FindHole(dialog_, smallest, largest));
        const BoardPoint centred = Looking();
        EXPECT_NEAR(centred.x, pad.at.x, kCentredMm) << Log();
        EXPECT_NEAR(centred.y, pad.at.y, kCentredMm) << Log();
        EXPECT_NEAR(smallest, pad.drill, kDiameterMm);
        EXPECT_NEAR(largest, pad.drill, kDiameterMm);

        // Pressed again over the centred hole: the head stays (within a pixel).
        ASSERT_NO_FATAL_FAILURE(FindHole(dialog_, smallest, largest));
        const BoardPoint again = Looking();
        EXPECT_LE(std::hypot(again.x - centred.x, again.y - centred.y), kSecondPressMm) << Log();
    }

    // No hole in the picture: the program says so, and nothing moves.
    ASSERT_NO_FATAL_FAILURE(JogTo(&LumoraFindHoleRoad::Looking, kNoHoleInView));
    const std::size_t sent = machine_->Received().size();
    const road::StepPoint before = Head();
    ASSERT_TRUE(lumora.Click(dialog_, Path("FindEllipse1")));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump() << Log();
    EXPECT_TRUE(lumora.ShowsTextContaining(":QMessageBox", NoHoleText(std::get<0>(GetParam()))))
        << lumora.Texts(":QMessageBox").join(" | ").toStdString();
    EXPECT_FALSE(lumora.WindowShown(kResultForm));
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_EQ(Head(), before) << Log();
    const std::vector<std::string> received = machine_->Received();
    for (std::size_t i = sent; i < received.size(); ++i)
        EXPECT_FALSE(IsMove(received[i])) << Log();
}

// The camera offset measured on a hole: the spindle stands over a hole, the line's camera
// offset is off by half a millimetre, so the camera view shows the hole beside the middle; in
// the camera adjustment the circle finder centres the camera on it and "Update" takes the move
// into the offset. Leaving the camera view then brings the spindle back over the hole.
TEST_P(LumoraFindHoleRoad, TheCameraAdjustmentCentresOnTheHoleAndMendsTheCameraOffset) {
    ASSERT_NO_FATAL_FAILURE(Begin(kOffsetError));
    road::RoadProgram& lumora = Lumora();
    const testing_support::BoardPad& pad = Board().pads.front();
    ASSERT_NO_FATAL_FAILURE(JogTo(&LumoraFindHoleRoad::Spindle, pad.at));
    ASSERT_NO_FATAL_FAILURE(CameraView(true));
    // The camera looks beside the hole by the offset's error.
    EXPECT_NEAR(Looking().x, pad.at.x + kOffsetError.x, road::MachineTrack::kMillimetresPerStep);
    EXPECT_NEAR(Looking().y, pad.at.y + kOffsetError.y, road::MachineTrack::kMillimetresPerStep);

    ASSERT_TRUE(lumora.Click(dialog_, Path("IDC_CAMERA_ADJ")));
    ASSERT_TRUE(lumora.WaitForWindow(kAdjustDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    double smallest = 0, largest = 0;
    ASSERT_NO_FATAL_FAILURE(FindHole(kAdjustDialog, smallest, largest));
    EXPECT_NEAR(Looking().x, pad.at.x, kCentredMm) << Log();
    EXPECT_NEAR(Looking().y, pad.at.y, kCentredMm) << Log();
    EXPECT_NEAR(smallest, pad.drill, kDiameterMm);
    EXPECT_NEAR(largest, pad.drill, kDiameterMm);
    ASSERT_TRUE(lumora.Click(kAdjustDialog, Path("IDC_SET_BTN1")));
    ASSERT_TRUE(lumora.WaitWindowGone(kAdjustDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox"))
        << lumora.Texts(":QMessageBox").join(" | ").toStdString();

    // The mended offset takes the spindle back over the hole.
    ASSERT_NO_FATAL_FAILURE(CameraView(false));
    EXPECT_NEAR(Spindle().x, pad.at.x, kCentredMm) << Log();
    EXPECT_NEAR(Spindle().y, pad.at.y, kCentredMm) << Log();
}

INSTANTIATE_TEST_SUITE_P(EveryCameraLineInBothLanguages, LumoraFindHoleRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kCameraLines)),
                         road::LanguageAndLineName());

} // namespace
