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

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "camera_steps.h"
#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::CameraSteps;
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
// The machine's step, to which a jog reaches its target.
constexpr double kStepMm = road::MachineTrack::kMillimetresPerStep;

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

protected:
    // The machine, Lumora in the line's mode with its manual dialog open (the camera view off),
    // the slow camera over the board and Oculon on its picture folder. The line's camera offset
    // is the camera's true one plus `offset_error`.
    void Begin(BoardPoint offset_error = {}) {
        const auto& [language, line_of_test] = GetParam();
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
        CameraSteps::SetLineCamera(
            proc, {kCameraOffset.x + offset_error.x, kCameraOffset.y + offset_error.y});

        // The camera over the board, and Oculon on its picture folder.
        camera_ = std::make_unique<CameraSteps>(
            home_, language, road_->Board(), road::HeadOf(*machine_),
            road::CameraMount{kWorkOrigin, kCameraOffset}, [this] { return Log(); });
        ASSERT_TRUE(camera_->Started());

        ASSERT_TRUE(road_->ChooseMode(line_of_test.mode));
        ASSERT_NO_FATAL_FAILURE(camera_->OpenManualDialog(*road_, line_of_test.dialog));
    }

    road::RoadProgram& Lumora() { return road_->Program(); }
    const testing_support::TwoLayerBoard& Board() const { return road_->Board(); }
    std::string Log() const { return MachineText(*machine_); }
    QString Dialog() const { return std::get<1>(GetParam()).dialog; }

    road::RoadHome home_;
    std::unique_ptr<road::RoadMachine> machine_;
    std::unique_ptr<road::LumoraRoad> road_;
    std::unique_ptr<CameraSteps> camera_;
};

TEST_P(LumoraFindHoleRoad, TheHeadEndsOverTheHoleAndWithoutAHoleInViewItStays) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    CameraSteps& camera = *camera_;
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(true));

    for (const road::HoleApproach& approach : road::kHoleApproaches) {
        SCOPED_TRACE(approach.name);
        ASSERT_NO_FATAL_FAILURE(
            camera.CentreOnHole(Board().pads.at(approach.pad), approach.beside, kStepMm));
    }

    // No hole in the picture: the program says so, and nothing moves.
    ASSERT_NO_FATAL_FAILURE(camera.JogTo(&CameraSteps::Looking, road::kNoHoleInView, kStepMm));
    const std::size_t sent = machine_->Received().size();
    const road::HeadPoint before = camera.Head();
    ASSERT_NO_FATAL_FAILURE(camera.FindNoHole(std::get<0>(GetParam())));
    EXPECT_EQ(camera.Head(), before) << Log();
    const std::vector<std::string> received = machine_->Received();
    for (std::size_t i = sent; i < received.size(); ++i)
        EXPECT_FALSE(IsMove(received[i])) << Log();
}

// The camera offset measured on a hole: the spindle stands over a hole, the line's camera
// offset is off by half a millimetre, so the camera view shows the hole beside the middle; in
// the camera adjustment the circle finder centres the camera on it and "Update" takes the move
// into the offset. Leaving the camera view then brings the spindle back over the hole.
TEST_P(LumoraFindHoleRoad, TheCameraAdjustmentCentresOnTheHoleAndMendsTheCameraOffset) {
    ASSERT_NO_FATAL_FAILURE(Begin(road::kOffsetError));
    CameraSteps& camera = *camera_;
    const testing_support::BoardPad& pad = Board().pads.front();
    ASSERT_NO_FATAL_FAILURE(camera.JogTo(&CameraSteps::Spindle, pad.at, kStepMm));
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(true));
    // The camera looks beside the hole by the offset's error.
    EXPECT_NEAR(camera.Looking().x, pad.at.x + road::kOffsetError.x, kStepMm);
    EXPECT_NEAR(camera.Looking().y, pad.at.y + road::kOffsetError.y, kStepMm);

    ASSERT_NO_FATAL_FAILURE(camera.AdjustOnHole(pad));

    // The mended offset takes the spindle back over the hole.
    ASSERT_NO_FATAL_FAILURE(camera.CameraView(false));
    EXPECT_NEAR(camera.Spindle().x, pad.at.x, road::kCentredMm) << Log();
    EXPECT_NEAR(camera.Spindle().y, pad.at.y, road::kCentredMm) << Log();
}

INSTANTIATE_TEST_SUITE_P(EveryCameraLineInBothLanguages, LumoraFindHoleRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kCameraLines)),
                         road::LanguageAndLineName());

} // namespace
