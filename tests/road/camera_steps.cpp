/*
 * Plays an operator's camera work through the two programs' windows and checks where the simulated
 * head ends up. OpenManualDialog has to succeed before any step that presses a button, because it
 * stores the program and dialog those steps use. A jog or a switch of the view counts as done once
 * the head has left the position read before the click and the follower reports the new one as
 * seen by the viewer. CentreOnHole is built from JogTo, Jog and FindHole. A fatal assertion leaves
 * just its own function, so these nested calls are wrapped to stop the caller too.
 */
#include "camera_steps.h"

#include <gtest/gtest.h>

#include <QJsonObject>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "machine_track.h"
#include "road_machine.h"

namespace road {

namespace {

namespace fs = std::filesystem;
using testing_support::BoardPoint;

// Oculon's calibration: so many pixels are so many millimetres (the frame's scale).
constexpr int kCalibrationPixels = 50;
// Together with the pixel count this gives 50 pixels per mm, which has to equal
// kCameraFrame.pixels_per_mm. Changing one alone would scale the measured diameters and the
// centring moves wrongly.
constexpr int kCalibrationMillimetres = 1;
// The settle and detection waits of the program settings for the slow camera, ms.
constexpr const char* kSettleWaitMs = "2000";
// Both waits are twice kCameraLatency, 2000 against 1000 ms, which leaves about a second for
// drawing the frame and for the viewer to read it. A longer latency eats into that margin.
constexpr const char* kDetectionWaitMs = "2000";
// A jog shorter than this is not made: the head is there within a machine step.
constexpr double kLeastJogMm = MachineTrack::kMillimetresPerStep / 2;

// Fixed at three decimals, so a value is rounded to a thousandth of a millimetre: 1.25 becomes
// "1.250".
std::string Mm(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

} // namespace

// FindNoHole looks for this text inside the message box, so both wordings have to follow the
// program's own.
QString NoHoleText(const Language& language) {
    return language.japanese ? "条件に合う穴が見つかりません。"
                             : "No hole that fits the ellipse settings was found.";
}

CameraSteps::CameraSteps(RoadHome& home, const Language& language,
                         const testing_support::TwoLayerBoard& board, HeadSource head,
                         CameraMount mount, std::function<std::string()> log)
    : head_(std::move(head)), log_(std::move(log)) {
    // `head` and `log` were moved into the members above; from here on only head_ and log_ may be
    // used.
    const std::string settings = home.SharedData() + "/qxpath.ini";
    SetIniValue(settings, "SystemDefine", "AUTO_SNAP_SHOT_WAIT_MS", kSettleWaitMs);
    SetIniValue(settings, "SystemDefine", "SNAP_SHOT_PROCESS_WAIT", kDetectionWaitMs);

    // The folder has to exist before the follower is built, whose constructor watches it and
    // writes the first frame into it.
    const std::string frames = home.WorkFile("camera");
    fs::create_directories(frames);
    // The class name is qualified because inside this class plain CameraView means the step that
    // switches the view.
    follower_ = std::make_unique<CameraFollower>(head_, road::CameraView(board, kCameraFrame),
                                                 mount, frames + "/frame.pgm", kCameraLatency);
    const std::string viewer_settings = home.SharedData() + "/Visculum.ini";
    SetIniValue(viewer_settings, "Marker", "CalibrationPixel", std::to_string(kCalibrationPixels));
    SetIniValue(viewer_settings, "Marker", "CalibrationValue",
                std::to_string(kCalibrationMillimetres));
    // Started last, so that the calibration and a first frame are in place by then. It is given
    // the folder, not the frame file.
    oculon_ = std::make_unique<RoadProgram>(
        home, ProgramStart{"oculon", {"--pictures", frames}, language});
}

// The check runs before the members go. They are destroyed in reverse order, so oculon_ goes while
// the follower is still alive.
CameraSteps::~CameraSteps() {
    if (follower_) {
        EXPECT_FALSE(follower_->Failed()) << "a camera frame could not be written";
    }
}

bool CameraSteps::Started() const {
    return !follower_->Failed() && oculon_->Started() && oculon_->WaitForWindow("Form1");
}

// Works on the file alone and needs no CameraSteps object. An offset of {0.4, -0.3} is written as
// "0.400;-0.300".
void CameraSteps::SetLineCamera(const std::string& proc_file, BoardPoint offset) {
    SetIniValue(proc_file, "ProcSection", "CAMERAEXIST", "1");
    SetIniValue(proc_file, "ProcSection", "CMROFFST", Mm(offset.x) + ";" + Mm(offset.y));
}

void CameraSteps::OpenManualDialog(LumoraRoad& road, QString dialog) {
    RoadProgram& lumora = road.Program();
    ASSERT_TRUE(
        lumora.Menu(kLumoraWindow, {road.Captions().machining, road.Captions().manual_operation}));
    ASSERT_TRUE(lumora.WaitForWindow(dialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    // Set only after the dialog is up. If an assertion above fails, lumora_ is still null on a
    // first call and no step may follow, since Lumora() dereferences it unchecked.
    lumora_ = &lumora;
    dialog_ = std::move(dialog);
}

void CameraSteps::CameraView(bool on) {
    RoadProgram& lumora = Lumora();
    // Read before the click, or a quick move could be over already and the wait below would never
    // see a change. The offset must not be zero, for then the head would stay and the wait would
    // fail.
    const HeadPoint before = Head();
    ASSERT_TRUE(lumora.Click(dialog_, Path("IDC_CHECK_CAMERA")));
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            const std::optional<QJsonObject> find = lumora.Find(dialog_, Path("FindEllipse1"));
            const HeadPoint head = Head();
            return lumora.Idle() && find && find->value("enabled").toBool() == on &&
                   head != before && follower_->Seen() == head;
        },
        on ? "the camera view on" : "the camera view off"))
        << lumora.Dump() << Log();
}

void CameraSteps::Jog(double mm, bool along_x) {
    // The wait below needs a changed position, so a jog too short to move the head would run into
    // its time limit.
    if (std::fabs(mm) < kLeastJogMm)
        return;
    RoadProgram& lumora = Lumora();
    // The sign picks the button and only the size is typed: -1.25 along y is "1.250" with BtnPrev.
    const char* button =
        along_x ? (mm > 0 ? "BtnRight" : "BtnLeft") : (mm > 0 ? "BtnBack" : "BtnPrev");
    const HeadPoint before = Head();
    ASSERT_TRUE(lumora.Type(dialog_, Path("IDC_EDIT1"), QString::fromStdString(Mm(std::fabs(mm)))));
    ASSERT_TRUE(lumora.Click(dialog_, Path(button)));
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            // Read once per look, so that both comparisons are about the same position.
            const HeadPoint head = Head();
            return lumora.Idle() && head != before && follower_->Seen() == head;
        },
        std::string("the head jogged by ") + button + " and the camera's picture from there"))
        << lumora.Dump() << Log();
}

void CameraSteps::JogTo(BoardPoint (CameraSteps::*where)() const, BoardPoint target,
                        double within) {
    // Each distance is taken from the position at that moment. Looking at (10, 5) with target (12,
    // 4) jogs 2 along x, then -1 along y. There is no second round, so `within` has to allow for
    // what the machine's steps leave over.
    ASSERT_NO_FATAL_FAILURE(Jog(target.x - (this->*where)().x, true));
    ASSERT_NO_FATAL_FAILURE(Jog(target.y - (this->*where)().y, false));
    const BoardPoint now = (this->*where)();
    ASSERT_NEAR(now.x, target.x, within) << Log();
    ASSERT_NEAR(now.y, target.y, within) << Log();
}

void CameraSteps::FindHole(const QString& window, double& smallest, double& largest) {
    RoadProgram& lumora = Lumora();
    ASSERT_TRUE(lumora.Click(window, Path("FindEllipse1")));
    // Waiting for a message box as well lets a failed search end at once, with the program's own
    // text in the failure.
    ASSERT_TRUE(lumora.WaitFor(
        [&] { return lumora.WindowShown(kHoleResultForm) || lumora.WindowShown(":QMessageBox"); },
        "the hole finding's result"))
        << lumora.Dump() << Log();
    ASSERT_TRUE(lumora.WindowShown(kHoleResultForm))
        << lumora.Texts(":QMessageBox").join(" | ").toStdString() << Log();
    // Read while the form is still open. Text that is no number gives 0, which the callers'
    // comparison with the drill then catches.
    smallest = lumora.TextOf(kHoleResultForm, Path("MIN_DIAM")).toDouble();
    largest = lumora.TextOf(kHoleResultForm, Path("MAX_DIAM")).toDouble();
    ASSERT_TRUE(lumora.Click(kHoleResultForm, Path("OKBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(kHoleResultForm)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
}

void CameraSteps::CentreOnHole(const testing_support::BoardPad& pad, BoardPoint beside,
                               double jog_within) {
    ASSERT_NO_FATAL_FAILURE(
        JogTo(&CameraSteps::Looking, {pad.at.x + beside.x, pad.at.y + beside.y}, jog_within));
    double smallest = 0, largest = 0;
    ASSERT_NO_FATAL_FAILURE(FindHole(dialog_, smallest, largest));
    const BoardPoint centred = Looking();
    EXPECT_NEAR(centred.x, pad.at.x, kCentredMm) << Log();
    EXPECT_NEAR(centred.y, pad.at.y, kCentredMm) << Log();
    EXPECT_NEAR(smallest, pad.drill, kDiameterMm);
    EXPECT_NEAR(largest, pad.drill, kDiameterMm);

    // Pressed again over the centred hole: the head stays (within a pixel).
    ASSERT_NO_FATAL_FAILURE(FindHole(dialog_, smallest, largest));
    // Compared with where the first press ended, not with the pad, so a head that wanders within
    // the centring tolerance is still noticed.
    const BoardPoint again = Looking();
    EXPECT_LE(std::hypot(again.x - centred.x, again.y - centred.y), kSecondPressMm) << Log();
}

void CameraSteps::AdjustOnHole(const testing_support::BoardPad& pad) {
    RoadProgram& lumora = Lumora();
    ASSERT_TRUE(lumora.Click(dialog_, Path("IDC_CAMERA_ADJ")));
    ASSERT_TRUE(lumora.WaitForWindow(kCameraAdjustDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    double smallest = 0, largest = 0;
    ASSERT_NO_FATAL_FAILURE(FindHole(kCameraAdjustDialog, smallest, largest));
    // Looking() uses the follower's mount, fixed at construction, so it gives the simulated
    // camera's real place even while the line's offset in the program is wrong.
    EXPECT_NEAR(Looking().x, pad.at.x, kCentredMm) << Log();
    EXPECT_NEAR(Looking().y, pad.at.y, kCentredMm) << Log();
    EXPECT_NEAR(smallest, pad.drill, kDiameterMm);
    EXPECT_NEAR(largest, pad.drill, kDiameterMm);
    ASSERT_TRUE(lumora.Click(kCameraAdjustDialog, Path("IDC_SET_BTN1")));
    ASSERT_TRUE(lumora.WaitWindowGone(kCameraAdjustDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox"))
        << lumora.Texts(":QMessageBox").join(" | ").toStdString();
}

void CameraSteps::FindNoHole(const Language& language) {
    RoadProgram& lumora = Lumora();
    ASSERT_TRUE(lumora.Click(dialog_, Path("FindEllipse1")));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump() << Log();
    // These two checks are not fatal, so the box is still closed below when its text is not the
    // expected one.
    EXPECT_TRUE(lumora.ShowsTextContaining(":QMessageBox", NoHoleText(language)))
        << lumora.Texts(":QMessageBox").join(" | ").toStdString();
    EXPECT_FALSE(lumora.WindowShown(kHoleResultForm));
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
}

} // namespace road
