// The camera offset dialog on the simulated machine: the reference taken with the tool over a
// point, the head jogged until the camera looks at it, the offset the difference of the two.

#include "tarsis_fixture.h"

#include "CAM/camera_offset_dialog.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "support/manual_machine.h"
#include "support/tool_limits.h"

#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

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
        State().Settings().Tools.Limits = testing_support::tool_test_limits();
        State().Proc.DrillWait = 300;
        State().Proc.OderRPM = 20; // thousands of rpm
        ASSERT_EQ(Connect(), 0);
    }
    std::string LastShown() const {
        return scripted.messages().empty() ? "" : scripted.messages().back().text;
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

// Opening puts both Z levels at the top: the head shows minus the cut level's height, and
// Down stops there instead of going into the board. Type 16 has no tool changer to show.
TEST_F(CameraOffsetDialog, OpeningPutsBothZLevelsAtTheTopSoDownStaysClearOfTheBoard) {
    machine::TProcSection& p = State().Proc;
    ASSERT_EQ(Mach_SendZLevels(), 0);
    ASSERT_GT(State().ZLevel[2], 0);
    Mark();
    TJqCameraSetDlg dialog(nullptr, 1);
    dialog.FormShow();
    EXPECT_THAT(Sent(), testing::IsSupersetOf({"ZP2 0", "ZP1 0"}));
    EXPECT_EQ(State().ZLevel[2], 0);
    const double cut_level = p.ZposInf[0] - (p.BoardT + p.SuteAtu - p.CutDepth);
    EXPECT_NEAR(dialog.IDC_ED_Z->text().toDouble(), -cut_level, 1e-3);
    dialog.ZDown1Click();
    EXPECT_EQ(State().HeadState, 2);
    EXPECT_EQ(State().ZLevel[2], 0) << "down to the top, not into the board";
    EXPECT_NEAR(dialog.IDC_ED_Z->text().toDouble(), -cut_level, 1e-3);
    EXPECT_FALSE(dialog.Button("IDC_TOOL")->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.findChild<QLineEdit*>("IDC_EDIT6")->text(), "1.6000");
}

// The head's Z by the jog step, asked first when the head stands at another level than the
// cut level; P3 refused outside the machine's travel; the retreat and the spindle; a refused
// box stops the jog before anything moves.
TEST_F(CameraOffsetDialog, ZStepsPositionsAndBoxesWorkAsInTheCalibrationDialog) {
    TJqCameraSetDlg dialog(nullptr, 1);
    dialog.FormShow();
    dialog.IDC_EDIT1->setText("1");
    dialog.Button("ZPlus1")->click(); // both levels 1 mm lower, the head there
    EXPECT_EQ(State().HeadState, 2);
    EXPECT_EQ(State().ZLevel[2], Mach_ZMmToSteps(1.0));
    dialog.Button("ZUp1")->click();
    ASSERT_EQ(State().HeadState, 0);
    Mark();
    scripted.answer_next(platform::IDNO);
    dialog.Button("ZMinus1")->click();
    EXPECT_EQ(LastShown(), "The head is away from the machining height.\r\nMove relative to the present height?");
    EXPECT_TRUE(Sent().empty());

    // The machine's travel 400 x 400 mm from its origin; P3 lies left of it.
    State().SoftLimits().SLimitFlag = true;
    State().SoftLimits().MSLimit0 = {0, -400};
    State().SoftLimits().MSLimit1 = {400, 0};
    State().Settings().Run.P3 = {-50, -10};
    dialog.Button("IDC_HOME3")->click();
    EXPECT_EQ(LastShown(), machine::MessageText(32030, {std::string("Manual")}));
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());

    dialog.Press().MoveSteps(30000, 20000);
    dialog.Button("IDC_SET_ORG0")->click();
    EXPECT_EQ(State().Proc.P0ABS.x, State().Proc.P1ABS.x + State().CurrentPos.x);
    Mark();
    dialog.Button("IDC_SPDL_ON")->click();
    dialog.Button("IDC_SPDL_OFF")->click();
    EXPECT_FALSE(Sent().empty());
    EXPECT_FALSE(State().SpindleOn);

    dialog.findChild<QLineEdit*>("IDC_EDIT4")->setText("99");
    Mark();
    dialog.Button("BtnRight")->click();
    EXPECT_EQ(LastShown(), machine::MessageText(40212, {std::string("99"), 100LL, 10000LL}));
    EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty());
}

} // namespace
} // namespace tarsis_testing
