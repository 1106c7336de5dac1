// "Find hole and move" and the camera adjustment in Lumora's manual dialog on a GRBL line, the
// simulated GRBL controller in its own process and Oculon as the camera, on a picture folder
// whose frame follows the controller's head. The maker switches the camera view on (the head
// moves by the line's camera offset, so the camera looks where the spindle was), jogs the
// camera beside a hole and presses "Find hole and move": the controller's head ends with the
// camera over the hole's centre, and a second press moves it no further; with no hole in view
// the program says so and the controller is sent no move. With the line's camera offset wrong,
// the camera adjustment's circle finder centres the camera on a hole the spindle stood over and
// "Update" mends the offset: the camera view switched off brings the spindle back over the
// hole, as the controller's own position says.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "camera_steps.h"
#include "interface_walk.h"
#include "lumora_road.h"
#include "road_grbl.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::CameraSteps;
using road::Path;
using testing_support::BoardPoint;

const QString kGrblMode = "CAM GRBL";
const QString kGrblDialog = "JqMLManualDlg2";
constexpr const char* kGrblLine = "grbl";

// The controller's moves run faster than real time: the camera's latency, not the moves, sets
// the pace, as with a camera slower than the machine.
const std::vector<std::string> kController = {"--speed", "20"};

// A fresh controller's work offset is zero: the work origin is at the machine's origin.
constexpr BoardPoint kWorkOrigin{0, 0};
// The camera's offset from the spindle, mm ("x;y" in the line's PROC.SYS).
constexpr BoardPoint kCameraOffset{30, 20};
// How near a jog brings the head to its target: the line's step (the machine types' table).
constexpr double kGrblStepMm = 0.004;
// The camera's height over the work while it looks (typed into the line's settings), and the
// head's safe height (the GRBL line's default), work Z mm; the log's millimetres have three
// decimals.
constexpr const char* kCameraHeight = "3.000";
constexpr double kCameraHeightMm = 3;
constexpr double kSafeHeightMm = 5;
constexpr double kLoggedMm = 0.0015;
// A CAD mode, in the Mode menu in both languages: leaving the CAM mode saves the line.
const QString kCadMode = "Simplan";

class LumoraGrblFindHoleRoad : public ::testing::TestWithParam<road::Language> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }

protected:
    // The controller, Lumora in the CAM GRBL mode with its manual dialog open (the camera view
    // off), the slow camera over the board and Oculon on its picture folder. The line's camera
    // offset is the camera's true one plus `offset_error`.
    void Begin(BoardPoint offset_error = {}) {
        const road::Language& language = GetParam();
        controller_ = std::make_unique<road::RoadGrblController>(home_, kController);
        ASSERT_TRUE(controller_->Started());
        road_ = std::make_unique<road::LumoraRoad>(home_, language);
        road::RoadProgram& lumora = road_->Program();
        ASSERT_TRUE(lumora.Started());

        // The line: its camera and the camera's offset, as a calibration left them.
        CameraSteps::SetLineCamera(
            ProcFile(), {kCameraOffset.x + offset_error.x, kCameraOffset.y + offset_error.y});

        camera_ = std::make_unique<CameraSteps>(
            home_, language, road_->Board(), road::HeadOf(*controller_),
            road::CameraMount{kWorkOrigin, kCameraOffset}, [this] { return Log(); });
        ASSERT_TRUE(camera_->Started());

        // The controller's port and the camera's height, typed into the line's settings.
        ASSERT_TRUE(road_->ChooseMode(kGrblMode));
        ASSERT_TRUE(lumora.Menu(road::kLumoraWindow,
                                {road_->Captions().machining, road_->Captions().line_settings}));
        ASSERT_TRUE(lumora.WaitForWindow(road::kLineSettingsWindow)) << lumora.Dump();
        // In the user's language, every caption whole, the camera's height among them.
        road::InterfaceWalk walk(lumora, language, road::kLumoraWindow);
        walk.CheckWindow(road::kLineSettingsWindow, "the GRBL line's settings");
        EXPECT_EQ(walk.WindowsChecked(), 1) << walk.Report();
        EXPECT_TRUE(walk.Faults().isEmpty()) << walk.Report();
        EXPECT_TRUE(lumora.Find(road::kLineSettingsWindow, Path("CameraHeightBox")))
            << lumora.Dump();
        ASSERT_TRUE(lumora.Type(road::kLineSettingsWindow, Path("PortBox"),
                                QString::fromStdString(controller_->Pty())));
        ASSERT_TRUE(lumora.Type(road::kLineSettingsWindow, Path("CameraHeightBox"), kCameraHeight));
        ASSERT_TRUE(lumora.Click(road::kLineSettingsWindow, Path("Button1")));
        ASSERT_TRUE(lumora.WaitWindowGone(road::kLineSettingsWindow)) << lumora.Dump();

        ASSERT_NO_FATAL_FAILURE(camera_->OpenManualDialog(*road_, kGrblDialog));
    }

    road::RoadProgram& Lumora() { return road_->Program(); }
    const testing_support::TwoLayerBoard& Board() const { return road_->Board(); }
    std::string Log() const { return controller_->LogText(); }
    std::string ProcFile() const { return home_.SharedData() + "/" + kGrblLine + "/PROC.SYS"; }

    // Until the controller's head has gone to the work height.
    void WaitForHeight(double z) {
        ASSERT_TRUE(Lumora().WaitFor(
            [&] {
                const std::vector<road::GrblMove> moves = controller_->Moves();
                return !moves.empty() && std::fabs(moves.back().z - z) < kLoggedMm &&
                       Lumora().Idle();
            },
            "the head at Z " + std::to_string(z)))
            << Lumora().Dump() << Log();
    }

    road::RoadHome home_;
    std::unique_ptr<road::RoadGrblController> controller_;
    std::unique_ptr<road::LumoraRoad> road_;
    std::unique_ptr<CameraSteps> camera_;
};

TEST_P(LumoraGrblFindHoleRoad, TheCameraEndsOverTheHoleAndWithoutAHoleInViewNothingMoves) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    CameraSteps& camera = *camera_;
    // The camera view on: the head moves by the offset, the camera looks where the spindle was.
    const BoardPoint spindle = camera.Spindle();
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(true));
    EXPECT_NEAR(camera.Looking().x, spindle.x, kGrblStepMm) << Log();
    EXPECT_NEAR(camera.Looking().y, spindle.y, kGrblStepMm) << Log();
    ASSERT_NO_FATAL_FAILURE(WaitForHeight(kCameraHeightMm));

    for (const road::HoleApproach& approach : road::kHoleApproaches) {
        SCOPED_TRACE(approach.name);
        ASSERT_NO_FATAL_FAILURE(
            camera.CentreOnHole(Board().pads.at(approach.pad), approach.beside, kGrblStepMm));
    }

    // No hole in the picture: the program says so, and the controller completes no move.
    ASSERT_NO_FATAL_FAILURE(camera.JogTo(&CameraSteps::Looking, road::kNoHoleInView, kGrblStepMm));
    const std::size_t moves = controller_->Moves().size();
    ASSERT_NO_FATAL_FAILURE(camera.FindNoHole(GetParam()));
    EXPECT_EQ(controller_->Moves().size(), moves) << Log();
}

TEST_P(LumoraGrblFindHoleRoad, TheCameraAdjustmentMendsTheOffsetAndTheSpindleComesBackOverTheHole) {
    ASSERT_NO_FATAL_FAILURE(Begin(road::kOffsetError));
    CameraSteps& camera = *camera_;
    road::RoadProgram& lumora = Lumora();
    const testing_support::BoardPad& pad = Board().pads.front();
    ASSERT_NO_FATAL_FAILURE(camera.JogTo(&CameraSteps::Spindle, pad.at, kGrblStepMm));
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(true));
    // The camera looks beside the hole by the offset's error.
    EXPECT_NEAR(camera.Looking().x, pad.at.x + road::kOffsetError.x, kGrblStepMm) << Log();
    EXPECT_NEAR(camera.Looking().y, pad.at.y + road::kOffsetError.y, kGrblStepMm) << Log();

    ASSERT_NO_FATAL_FAILURE(camera.AdjustOnHole(pad));

    // The mended offset takes the spindle back over the hole: the controller stands there,
    // the head back at the safe height.
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(false));
    EXPECT_NEAR(camera.Spindle().x, pad.at.x, road::kCentredMm) << Log();
    EXPECT_NEAR(camera.Spindle().y, pad.at.y, road::kCentredMm) << Log();
    ASSERT_NO_FATAL_FAILURE(WaitForHeight(kSafeHeightMm));

    // The line keeps the mended offset and the camera's height once the dialog and the mode
    // are left.
    ASSERT_TRUE(lumora.Click(kGrblDialog, Path("OKBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(kGrblDialog)) << lumora.Dump();
    ASSERT_TRUE(road_->ChooseMode(kCadMode));
    double x = 0, y = 0;
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            const std::string kept = road::IniValue(ProcFile(), "ProcSection", "CMROFFST");
            return std::sscanf(kept.c_str(), "%lf;%lf", &x, &y) == 2 &&
                   std::fabs(x - kCameraOffset.x) < road::kCentredMm &&
                   std::fabs(y - kCameraOffset.y) < road::kCentredMm;
        },
        "the mended camera offset in the line's PROC.SYS"))
        << road::IniValue(ProcFile(), "ProcSection", "CMROFFST");
    EXPECT_NEAR(std::atof(road::IniValue(ProcFile(), "ProcSection", "CMRHEIGHT").c_str()),
                kCameraHeightMm, kLoggedMm);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGrblFindHoleRoad,
                         ::testing::ValuesIn(road::kLanguages),
                         [](const ::testing::TestParamInfo<road::Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
