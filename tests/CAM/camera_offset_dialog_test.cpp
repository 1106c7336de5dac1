// The camera offset dialog on the simulated machine: the reference taken with the tool over a
// point, the head jogged until the camera looks at it, the offset the difference of the two.

#include "tarsis_fixture.h"

#include "CAM/camera_offset_dialog.h"
#include "machine/machine_messages.h"

#include <QLineEdit>

namespace tarsis_testing {
namespace {

using namespace tarsis;

class CameraOffsetDialog : public TarsisMachine {
protected:
    void SetUp() override {
        TarsisMachine::SetUp();
        Prepare(16);
        State().Proc.PRODUCTNO = "SIM-16-0001";
        State().Proc.CAMERAEXIST = 1;
        ASSERT_EQ(Connect(), 0);
    }
};

TEST_F(CameraOffsetDialog, OffsetIsTheHeadTravelFromTheReferenceToTheCamera) {
    machine::TPoint offset;
    {
        TJqCameraSetDlg dialog(nullptr, 1);
        dialog.FormShow();
        dialog.Press().MoveSteps(50000, 40000);
        const machine::TPoint hole = State().CurrentPos;
        dialog.SetDrillPosClick();
        EXPECT_EQ(dialog.IDC_MESSAGE->text().toStdString(), machine::MessageText(35101));
        // The camera stands 20 mm right of and 15 mm behind the tool.
        dialog.Press().MoveSteps(20000, -15000);
        dialog.SetCameraPosClick();
        EXPECT_EQ(dialog.IDC_MESSAGE->text().toStdString(), machine::MessageText(35102));
        offset = State().Proc.CMROFFST;
        EXPECT_NEAR(offset.x, State().CurrentPos.x - hole.x, 1e-9);
        EXPECT_NEAR(offset.y, State().CurrentPos.y - hole.y, 1e-9);
        EXPECT_NEAR(std::abs(offset.x), 20.0, 1e-6);
        EXPECT_NEAR(std::abs(offset.y), 15.0, 1e-6);
        // Taken twice without moving: the same offset.
        dialog.SetCameraPosClick();
        EXPECT_EQ(State().Proc.CMROFFST.x, offset.x);
        EXPECT_EQ(State().Proc.CMROFFST.y, offset.y);
    }
    // The reference survives until it is taken again.
    TJqCameraSetDlg again(nullptr, 1);
    again.SetCameraPosClick();
    EXPECT_EQ(State().Proc.CMROFFST.x, offset.x);
    EXPECT_EQ(State().Proc.CMROFFST.y, offset.y);
}

} // namespace
} // namespace tarsis_testing
