// The program's binding of the camera client to the main window: while it lasts, the manual
// dialogs' camera seam is the client, whose main-view follow-up centres the window's view on
// the camera's point; afterwards the seam has no client again.

#include <gtest/gtest.h>

#include <cmath>

#include "app/camera_client.h"
#include "app/camera_client_binding.h"
#include "app/commands/command_registry.h"
#include "app/commands/view_commands.h"
#include "machine/machine_state.h"
#include "manual/camera_seam.h"
#include "shell_fixture.h"

namespace {

class CameraClientBindingTest : public StartedWindowTest {};

TEST_F(CameraClientBindingTest, TheSeamReachesTheClientWhichCentresTheWindowsView) {
    {
        TCameraClientBinding binding(*form_->CadView, *form_->Registry);
        EXPECT_EQ(&manual::CameraSeam(), &binding.Client());
        form_->Registry->Family<ViewCommands>().CenterViewAt(500, 500);
        machine::MachineState().CurrentPos = {30, 20};
        manual::TCameraCall call;
        call.Overlay = true;
        manual::CameraSeam().TraceMainView(call);
        Usrvcl::point2 a, b;
        form_->ViewCorners(a, b);
        // The view keeps its scale, which rounds its corners to whole pixels.
        const double pixel = std::abs(b.x() - a.x()) / form_->PlotBox1->Width();
        EXPECT_NEAR((a.x() + b.x()) / 2, 30, 2 * pixel);
        EXPECT_NEAR((a.y() + b.y()) / 2, 20, 2 * pixel);
    }
    EXPECT_FALSE(manual::CameraSeam().Available());
    EXPECT_EQ(dynamic_cast<TCameraClient*>(&manual::CameraSeam()), nullptr);
    machine::MachineState().Reset();
}

// The contour of the side that a manual dialog asks for is the window's contour preview, with
// the layer tree off meanwhile; the end of the camera view ends it, and only one that was shown.
TEST_F(CameraClientBindingTest, TheContourOfTheSideIsTheWindowsContourPreviewUntilCleared) {
    TCameraClientBinding binding(*form_->CadView, *form_->Registry);
    manual::TCameraCall call;
    manual::CameraSeam().ShowContourLayers(call, 8, {1, 10, 11});
    EXPECT_EQ(form_->CadBasis.ModelSelector(), 2) << "the preview model is shown";
    EXPECT_FALSE(form_->TreeView1->Enabled());
    manual::CameraSeam().ClearMainView(call);
    EXPECT_EQ(form_->CadBasis.ModelSelector(), 0);
    EXPECT_TRUE(form_->TreeView1->Enabled());
    // Without a contour view of its own the clearing leaves the tree as it is.
    form_->TreeView1->SetEnabled(false);
    manual::CameraSeam().ClearMainView(call);
    EXPECT_FALSE(form_->TreeView1->Enabled());
    form_->TreeView1->SetEnabled(true);
}

} // namespace
