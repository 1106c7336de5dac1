// The program's binding of the camera client to the main window: while it lasts, the manual
// dialogs' camera seam is the client, whose main-view follow-up centres the window's view on
// the camera's point; afterwards the seam has no client again.

#include <gtest/gtest.h>

#include <cmath>

#include "app/camera_client.h"
#include "app/camera_client_binding.h"
#include "machine/machine_state.h"
#include "manual/camera_seam.h"
#include "shell_fixture.h"

namespace {

class CameraClientBindingTest : public StartedWindowTest {};

TEST_F(CameraClientBindingTest, TheSeamReachesTheClientWhichCentresTheWindowsView) {
    {
        TCameraClientBinding binding(*form_);
        EXPECT_EQ(&manual::CameraSeam(), &binding.Client());
        form_->CenterViewAt(500, 500);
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

} // namespace
