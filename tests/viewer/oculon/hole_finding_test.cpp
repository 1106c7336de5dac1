// Hole finding closed over the real viewer and the simulated machine: the viewer's camera is a
// test board drawn where the simulated machine's head stands, so every move the loop makes
// changes the next snapshot as on a real machine.

#include "board_picture_source.h"

#include "camera_link/hole_finding.h"
#include "camera_link/snapshot_client.h"
#include "viewer/oculon_window.h"

#include "simulated_machine.h"
#include "support/scoped_env.h"

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "platform/file_io.h"
#include "platform/folders.h"

#include <QApplication>
#include <QDialog>

#include <atomic>
#include <functional>
#include <cmath>
#include <thread>

namespace oculon_testing {
namespace {

// The hole to centre on, and one out of view; the viewer is calibrated to 0.1 mm per pixel.
const std::vector<BoardHole> kBoard = {{4.0, -3.0, 1.5}, {60.0, 40.0, 1.0}};

class HoleFindingTest : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        platform::write_file_atomically(
            platform::join_path(platform::shared_data_folder(), "Visculum.ini"),
            "[Marker]\r\nCalibrationPixel=10\r\nCalibrationValue=1\r\n");
        State().Proc.P1ABS = {100, -100};
        ASSERT_EQ(Connect(), 0);
        machine::TPoint current;
        ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
        camera_link::CameraMoveFactor = 1.0;
        camera_link::snapshot_settings() = camera_link::SnapshotSettings{};
        // The process wait waits for the viewer's answer instead of the clock; no settle wait.
        camera_link::snapshot_settings().SNAP_SHOT_PROCESS_WAIT = 1;
        camera_link::snapshot_settings().AUTO_SNAP_SHOT_WAIT_MS = 0;
        camera_link::set_snapshot_pause([this](int ms) {
            if (ms != 1 || !answers_expected_)
                return;
            while (processed_ <= answered_)
                std::this_thread::yield();
            answered_ = processed_.load();
        });
    }
    void TearDown() override {
        window_.reset();
        camera_link::set_snapshot_pause(nullptr);
        camera_link::snapshot_settings() = camera_link::SnapshotSettings{};
        camera_link::CameraMoveFactor = 1.0;
        SimulatedMachine::TearDown();
    }

    // The viewer over the board, whose picture has the true scale mm per pixel.
    void StartViewer(double scale) {
        auto texts = std::make_shared<const oculon::ViewerTexts>(
            platform::join_path(platform::install_folder(), "oculon.en.ini"));
        // The head's position as the machine reports it.
        auto head = [] {
            Mach_ReadPosition();
            return machine::MachineState().CurrentPos;
        };
        window_ = std::make_unique<oculon::OculonWindow>(
            std::make_unique<BoardPictureSource>(kBoard, head, scale), texts);
        window_->RunModal = [](QDialog&) { return 0; };
        window_->show();
        ASSERT_TRUE(window_->Start());
    }

    // Runs the client's side on its own thread (it blocks as the dialogs do) while this
    // thread runs the viewer.
    void RunClient(const std::function<void()>& client) {
        std::atomic<bool> done = false;
        std::thread thread([&] {
            client();
            done = true;
        });
        while (!done) {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            processed_ = window_->SnapshotsProcessed();
        }
        thread.join();
        QApplication::processEvents();
    }

    int FindHole(std::vector<double>& centred,
                 std::function<bool(const machine::TPoint&)> refused = nullptr) {
        camera_link::HoleFindingHooks hooks;
        hooks.Centred = [&](double min_diameter, double max_diameter, double factor) {
            centred = {min_diameter, max_diameter, factor};
        };
        hooks.RefusedByLimit = refused ? refused : [](const machine::TPoint& absolute) {
            return Mach_CheckMachineLimit(absolute) != 0;
        };
        int result = 1;
        RunClient([&] {
            result = camera_link::FindHole({}, hooks);
            camera_link::EndSnapshot();
        });
        return result;
    }

    // Where the simulated machine's head really stands.
    machine::TPoint MachineHead() {
        EXPECT_EQ(Mach_ReadPosition(), 0);
        return State().CurrentPos;
    }

    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", folder.path()};
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder.path()};
    // False once the viewer can no longer answer: the process wait then waits for nothing.
    std::atomic<bool> answers_expected_ = true;
    std::atomic<int> processed_ = 0;
    std::atomic<int> answered_ = 0;
    std::unique_ptr<oculon::OculonWindow> window_;
};

// The picture's true scale is 0.09 mm per pixel against a calibration of 0.1: the first move
// overshoots, the second pass learns the factor 0.9 and the third finds the hole centred.
TEST_F(HoleFindingTest, CentresTheHeadOnTheHoleAndLearnsTheCameraFactor) {
    StartViewer(0.09);
    std::vector<double> centred;
    EXPECT_EQ(FindHole(centred), 0);
    EXPECT_TRUE(scripted.messages().empty());
    const machine::TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 4.0, 0.1);
    EXPECT_NEAR(head.y, -3.0, 0.1);
    EXPECT_NEAR(camera_link::CameraMoveFactor, 0.9, 0.02);
    EXPECT_LE(window_->SnapshotsProcessed(), 4);
    ASSERT_EQ(centred.size(), 3u);
    // The hole's diameters in mm through the learned factor: its true 1.5 mm.
    EXPECT_NEAR(centred[0], 1.5, 0.06);
    EXPECT_NEAR(centred[1], 1.5, 0.06);
    EXPECT_NEAR(centred[2], camera_link::CameraMoveFactor, 1e-12);
    EXPECT_FALSE(window_->SnapshotFrozen()); // the end request gave the live picture back
}

// A true scale of 0.16 mm per pixel would need a factor of 1.6: message 35300, the factor as
// it was before the run, and the head left where the first pass sent it.
TEST_F(HoleFindingTest, AFactorOutOfRangeStopsAndRestoresTheFactor) {
    StartViewer(0.16);
    camera_link::CameraMoveFactor = 1.0;
    std::vector<double> centred;
    EXPECT_EQ(FindHole(centred), -1);
    EXPECT_TRUE(centred.empty());
    EXPECT_EQ(camera_link::CameraMoveFactor, 1.0);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, machine::MessageText(35300));
    EXPECT_EQ(window_->SnapshotsProcessed(), 2);
    const machine::TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 2.5, 0.1);
    EXPECT_NEAR(head.y, -1.875, 0.1);
}

// No hole of the settings' diameters in view: message 35301 after one snapshot, no move.
TEST_F(HoleFindingTest, NoHoleInViewShowsMessage35301AndDoesNotMove) {
    StartViewer(0.09);
    camera_link::snapshot_settings().MaxDiameter = 1.0; // the hole is 1.5 mm
    std::vector<double> centred;
    EXPECT_EQ(FindHole(centred), -1);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, machine::MessageText(35301));
    EXPECT_EQ(window_->SnapshotsProcessed(), 1);
    const machine::TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 0, 1e-9);
    EXPECT_NEAR(head.y, 0, 1e-9);
}

// The range test refuses the first move (its warning is the hook's): message 35301, no move,
// the factor as it was.
TEST_F(HoleFindingTest, ARefusedMoveEndsWithMessage35301AndNoMove) {
    StartViewer(0.09);
    camera_link::CameraMoveFactor = 0.95;
    std::vector<machine::TPoint> asked;
    std::vector<double> centred;
    EXPECT_EQ(FindHole(centred,
                       [&asked](const machine::TPoint& absolute) {
                           asked.push_back(absolute);
                           return true;
                       }),
              -1);
    ASSERT_EQ(asked.size(), 1u);
    // The absolute target: HOME plus the hole's offset as the viewer measures it, times 0.95.
    EXPECT_NEAR(asked[0].x, 100 + 4.0 / 0.09 * 0.1 * 0.95, 0.05);
    EXPECT_NEAR(asked[0].y, -100 - 3.0 / 0.09 * 0.1 * 0.95, 0.05);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, machine::MessageText(35301));
    EXPECT_EQ(camera_link::CameraMoveFactor, 0.95);
    const machine::TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 0, 1e-9);
    EXPECT_NEAR(head.y, 0, 1e-9);
}

// The camera is unplugged after a centring: the viewer says so and can answer no request. The
// next hole finding reads no answer (message 35302), instead of taking the last answer's hole
// as centred again; the head stays and the learned factor is kept.
TEST_F(HoleFindingTest, ACameraLostDuringThePreviewGivesMessage35302AndNoMove) {
    StartViewer(0.09);
    std::vector<double> centred;
    ASSERT_EQ(FindHole(centred), 0);
    const double learned = camera_link::CameraMoveFactor;
    machine::TPoint current;
    ASSERT_EQ(Mach_MoveTo({1, 1}, current), 0);

    static_cast<BoardPictureSource&>(window_->Source()).Unplug();
    answers_expected_ = false;
    centred.clear();
    EXPECT_EQ(FindHole(centred), -1);
    EXPECT_TRUE(centred.empty());
    ASSERT_EQ(scripted.messages().size(), 2u);
    EXPECT_EQ(scripted.messages()[0].text, "The connection to the camera was lost.");
    EXPECT_EQ(scripted.messages()[1].text, machine::MessageText(35302));
    EXPECT_EQ(camera_link::CameraMoveFactor, learned);
    const machine::TPoint head = MachineHead();
    EXPECT_NEAR(head.x, 1, 1e-9);
    EXPECT_NEAR(head.y, 1, 1e-9);
}

} // namespace
} // namespace oculon_testing
