// The camera's picture under the main view's drawing: the client bound to the window asks the
// stand-in viewer for a snapshot, and the picture appears in the view where the camera looks,
// at the picture's scale; the end of the camera view takes it away again.

#include "app/camera_client.h"
#include "app/camera_client_binding.h"
#include "app/commands/command_registry.h"
#include "app/commands/view_commands.h"
#include "fake_viewer.h"
#include "shell_fixture.h"

#include "camera_link/snapshot_client.h"
#include "machine/machine_messages.h"
#include "machine/machine_state.h"
#include "manual/camera_seam.h"
#include "platform/folders.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using camera_testing::FakeViewer;
using camera_testing::Picture;

class CameraPictureView : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        ASSERT_TRUE(platform::ensure_shared_data_folder());
        camera_link::set_snapshot_pause([](int) {});
        form_->CadBasis.HideGrid();
        machine::MachineState().CurrentPos = {50, 20};
        machine::MachineState().Proc.CorrectDeg = 0;
    }
    void TearDown() override {
        camera_link::set_snapshot_pause(nullptr);
        machine::MachineState().CurrentPos = {};
        StartedWindowTest::TearDown();
    }
    // The colour the view's drawn image shows at the CAD point.
    QColor ViewAt(double x, double y) {
        const QImage& view = form_->CadView->OffscreenImage;
        const TPoint px = form_->PlotBox1->WindowToViewport(x, y);
        return view.pixelColor(px.X, px.Y);
    }
    manual::TCameraCall Call() {
        manual::TCameraCall call;
        call.ViewerMissingText = "no viewer";
        return call;
    }

    // The snapshot link's socket in a runtime folder of the test's own.
    testing_support::TempDir runtime_folder_;
    testing_support::ScopedEnv runtime_{"XDG_RUNTIME_DIR", runtime_folder_.path()};
};

// A 640 x 480 red picture at 2 pixels a millimetre centred on the head at (50, 20): it covers
// 320 x 240 mm from (-110, 140), and the view shows red where the drawing is empty; the camera
// view's end gives the background back.
TEST_F(CameraPictureView, TheSnapshotLiesUnderTheDrawingWhereTheCameraLooks) {
    TCameraClientBinding binding(*form_->CadView, *form_->Registry);
    FakeViewer viewer({}, 2, Picture::Good, QColor(230, 20, 20));
    viewer.Begin();
    form_->Registry->Family<ViewCommands>().CenterViewAt(50, 20);
    const QColor before = ViewAt(50, 20);
    manual::CameraSeam().SnapShot(Call());
    EXPECT_EQ(viewer.takes, 1);
    EXPECT_EQ(viewer.ends, 1);

    const mware::TBackgroundPicture& picture = form_->CadBasis.background_picture;
    ASSERT_TRUE(picture.shown());
    EXPECT_EQ(picture.mode, 2);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_DOUBLE_EQ(picture.x, 50 - 320 * 0.5);
    EXPECT_DOUBLE_EQ(picture.y, 20 + 240 * 0.5);
    EXPECT_DOUBLE_EQ(picture.size_x, 320);
    EXPECT_DOUBLE_EQ(picture.size_y, 240);
    const QColor drawn = ViewAt(50, 20);
    EXPECT_GT(drawn.red(), 180);
    EXPECT_LT(drawn.green(), 70);
    EXPECT_LT(drawn.blue(), 70);
    EXPECT_NE(before, drawn);

    manual::CameraSeam().ClearMainView(Call());
    EXPECT_FALSE(form_->CadBasis.background_picture.shown());
    EXPECT_NE(ViewAt(50, 20), drawn);
}

// Without a pixel count the picture reads at 1 mm a pixel; a picture the viewer could not
// write leaves the view's background as it was.
TEST_F(CameraPictureView, APictureWithoutScaleReadsAtAMillimetreAndABadOneChangesNothing) {
    TCameraClientBinding binding(*form_->CadView, *form_->Registry);
    {
        FakeViewer viewer({}, 0);
        viewer.Begin();
        manual::CameraSeam().SnapShot(Call());
    }
    const mware::TBackgroundPicture& picture = form_->CadBasis.background_picture;
    ASSERT_TRUE(picture.shown());
    EXPECT_DOUBLE_EQ(picture.size_x, 640);
    EXPECT_DOUBLE_EQ(picture.x, 50 - 320);
    const mware::TBackgroundPicture kept = picture;
    {
        FakeViewer viewer({}, 2, Picture::Garbage);
        viewer.Begin();
        manual::CameraSeam().SnapShot(Call());
    }
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_EQ(shell_.services.messages().back().text, machine::MessageText(35302));
    EXPECT_EQ(picture.size_x, kept.size_x);
    EXPECT_EQ(picture.pixels, kept.pixels);
}

} // namespace
