// The calibration dialog on the simulated machine: the axis deviations taken after jogs give
// the origin cross, the four reference points give it from punched holes, and the manual
// entry of OriginCross is offered back at closing.

#include "tarsis_fixture.h"

#include "CAM/calibration_dialog.h"
#include "CAM/text_input_form.h"
#include "machine/machine_geometry.h"
#include "support/tool_limits.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <deque>

namespace tarsis_testing {
namespace {

using namespace tarsis;

class CalibrationDialog : public TarsisMachine {
protected:
    void SetUp() override {
        TarsisMachine::SetUp();
        Prepare(16);
        State().Proc.PRODUCTNO = "SIM-16-0001";
        ASSERT_EQ(Connect(), 0);
    }
    void TearDown() override {
        SetTextQuery(nullptr);
        TarsisMachine::TearDown();
    }
    // The text input form answers with the texts in turn (an empty queue cancels).
    void Answer(std::deque<std::string> texts) {
        SetTextQuery([texts](const std::string&, const std::string&, std::string& text) mutable {
            if (texts.empty())
                return false;
            text = texts.front();
            texts.pop_front();
            return true;
        });
    }
    std::string Text(TJqCalibrationDlg& dialog, const char* key) {
        return dialog.VariableList1.Text(key);
    }
};

TEST_F(CalibrationDialog, DeviationsAfterJogsGiveTheOriginCross) {
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.Press().MoveSteps(1000, 1000);
    dialog.ResetStepCount1Click();
    EXPECT_EQ(dialog.StepCount1->text(), "0, 0");

    dialog.Press().MoveSteps(21000, 5);
    EXPECT_EQ(dialog.StepCount1->text(), "21000, 5");
    dialog.SetDeviation(0);
    EXPECT_EQ(dialog.XStepCount1->text(), "21000, 5");
    EXPECT_FALSE(dialog.FOriginCrossFound) << "one deviation says nothing yet";

    dialog.BackToStepOrigin1Click();
    EXPECT_EQ(dialog.StepCount1->text(), "0, 0");
    dialog.SetDeviation(1); // (0, 0): ignored
    EXPECT_FALSE(dialog.FYDeviationSet);
    dialog.Press().MoveSteps(3, 31000);
    dialog.SetDeviation(1);
    ASSERT_TRUE(dialog.FOriginCrossFound);
    EXPECT_NEAR(dialog.FOriginCross, 89.9808, 0.0001);
    EXPECT_TRUE(dialog.OriginCross1->text().startsWith("89.980"));
    EXPECT_TRUE(dialog.OriginCrossLabel->text().startsWith("OriginCross "));

    dialog.Reset1Click();
    EXPECT_FALSE(dialog.FOriginCrossFound);
    EXPECT_EQ(dialog.OriginCross1->text(), "?");
    EXPECT_EQ(dialog.OriginCrossLabel->text(), "OriginCross");
}

TEST_F(CalibrationDialog, FourReferencePointsGiveTheOriginCross) {
    TJqCalibrationDlg dialog(nullptr, 1);
    // Visiting a point before any is set.
    scripted.answer_next(platform::IDNO);
    dialog.SetHorzPoint(0);
    EXPECT_EQ(Shown().back(), Text(dialog, "S26"));

    const char* points[4][2] = {{"0", "50"}, {"0.1", "-50"}, {"-50", "0"}, {"50", "0"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(dialog.Button("CalcOriginCrossHorzP1")->isEnabled());
        dialog.IDC_ED_X->setText(points[i][0]);
        dialog.IDC_ED_Y->setText(points[i][1]);
        scripted.answer_next(platform::IDYES);
        dialog.SetHorzPoint(i);
    }
    EXPECT_EQ(dialog.IDC_MESSAGE->text(), "P4=50 0");
    EXPECT_TRUE(dialog.Button("CalcOriginCrossHorzP1")->isEnabled());
    dialog.CalcOriginCrossHorzP1Click();
    ASSERT_TRUE(dialog.FOriginCrossFound);
    // Worked out by hand: the leaning top-bottom line gives t1 = 89.9713521 (see the
    // origin cross tests).
    EXPECT_NEAR(dialog.FOriginCross, 89.9713521, 0.0001);
    EXPECT_TRUE(dialog.IDC_MESSAGE->text().startsWith("OriginCross=89.97"));
    EXPECT_TRUE(dialog.IDC_MESSAGE->text().contains("  t1=89.97"));
}

TEST_F(CalibrationDialog, ManualEntryIsOfferedBackAtClosing) {
    State().Proc.OriginCross = 90.02;
    TJqCalibrationDlg dialog(nullptr, 1);
    Answer({"abc", "89.5", "89.7"});
    dialog.SetOriginCross1Click();
    EXPECT_EQ(Shown().back(), Text(dialog, "S15"));
    EXPECT_EQ(State().Proc.OriginCross, 90.02);
    dialog.SetOriginCross1Click();
    dialog.SetOriginCross1Click();
    EXPECT_EQ(State().Proc.OriginCross, 89.7);
    EXPECT_EQ(dialog.OriginCross1->text(), "89.7");
    EXPECT_EQ(dialog.windowTitle().toStdString(), Text(dialog, "S33") + "89.7");

    // Cancel keeps the dialog open; Yes restores the value from before the first entry.
    scripted.answer_next(platform::IDCANCEL);
    EXPECT_FALSE(dialog.FormCloseQuery());
    EXPECT_EQ(Shown().back(), Text(dialog, "S34") + "90.02" + Text(dialog, "S35"));
    scripted.answer_next(platform::IDYES);
    EXPECT_TRUE(dialog.FormCloseQuery());
    EXPECT_EQ(State().Proc.OriginCross, 90.02);
    EXPECT_EQ(Shown().back(), Text(dialog, "S36") + "90.02" + Text(dialog, "S37"));
}

TEST_F(CalibrationDialog, ManualEntryOnASquareMachineAsksNothingAtClosing) {
    State().Proc.OriginCross = 90;
    TJqCalibrationDlg dialog(nullptr, 1);
    Answer({"90"});
    dialog.SetOriginCross1Click();
    const std::size_t shown = Shown().size();
    EXPECT_TRUE(dialog.FormCloseQuery());
    EXPECT_EQ(Shown().size(), shown);
    // A cancelled entry changes nothing.
    Answer({});
    dialog.SetOriginCross1Click();
    EXPECT_EQ(Shown().size(), shown);
}

TEST_F(CalibrationDialog, StoredPositionsStepPresetsAndTheCopiedPosition) {
    State().Settings().Tools.Limits = testing_support::tool_test_limits();
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow(); // the manual values in their boxes
    dialog.Press().MoveSteps(30000, 20000);
    dialog.SetRetreatPositionClick();
    EXPECT_EQ(State().P0.x, State().CurrentPos.x);
    EXPECT_EQ(State().P0.y, State().CurrentPos.y);
    EXPECT_EQ(State().Proc.P0ABS.x, State().Proc.P1ABS.x + State().P0.x);

    // P3 lies 5 mm right of the retreat position.
    const machine::TPoint p3{State().Proc.P0ABS.x + 5, State().Proc.P0ABS.y};
    State().Settings().Run.P3 = p3;
    Mark();
    dialog.MoveToP3Click();
    ASSERT_FALSE(Sent().empty()) << "the head moves to P3" << testing::PrintToString(Shown());
    EXPECT_NEAR(State().CurrentPos.x, p3.x - State().Proc.P1ABS.x, 1e-9);
    EXPECT_NEAR(State().CurrentPos.y, p3.y - State().Proc.P1ABS.y, 1e-9);

    dialog.Button("PulseStep2")->click();
    dialog.StepSelect1Change(1);
    EXPECT_EQ(dialog.IDC_EDIT1->text(), "50.0000");
    EXPECT_TRUE(dialog.Button("MMStep1")->isChecked());
    EXPECT_EQ(dialog.Press().Unit, TJogUnit::Millimetre);

    dialog.IDC_ED_X->setText("1.5");
    dialog.IDC_ED_Y->setText("-2");
    dialog.IDC_ED_Z->setText("0.1");
    dialog.CopyXYZ1Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5 -2 0.1");
    EXPECT_EQ(dialog.Button("CopyXYZ1")->toolTip(), "1.5 -2 0.1");
}

TEST_F(CalibrationDialog, ControlsFollowTheMachineLineAndTheSideSwitches) {
    for (const int camera : {0, 1}) {
        State().Proc.CAMERAEXIST = camera;
        TJqCalibrationDlg dialog(nullptr, 1);
        dialog.FormShow();
        EXPECT_EQ(dialog.Button("IDC_CHECK_CAMERA")->isVisibleTo(&dialog), camera == 1);
        EXPECT_TRUE(dialog.Button("IDC_TOOL")->isVisibleTo(&dialog)) << "type 16";
        EXPECT_FALSE(dialog.Button("IDC_SET_ORG3")->isVisibleTo(&dialog)) << "manual operation";
    }
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    const int side = State().Proc.CurTB;
    dialog.Button("IDC_TOPBOTOM")->click();
    EXPECT_NE(State().Proc.CurTB, side);
    dialog.Button("IDC_TOPBOTOM")->click();
    EXPECT_EQ(State().Proc.CurTB, side);
}

TEST_F(CalibrationDialog, ZMovesByTheJogStepAndToAnEnteredHeight) {
    State().Settings().Tools.Limits = testing_support::tool_test_limits();
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    // With the head up, Z level 0 is not the cut level: the question comes first.
    ASSERT_EQ(State().HeadState, 0);
    Mark();
    scripted.answer_next(platform::IDNO);
    dialog.RelativeZ(false);
    EXPECT_EQ(Shown().back(), Text(dialog, "S12"));
    EXPECT_TRUE(Sent().empty());

    // At the cut level, "1 pulse" down moves both levels one step deeper and the head there.
    dialog.ZDown1Click();
    ASSERT_EQ(State().HeadState, 2);
    const std::int32_t cut = State().ZLevel[2];
    dialog.Button("PulseStep1")->click();
    dialog.RelativeZ(false);
    EXPECT_EQ(State().ZLevel[2], cut + 1);
    EXPECT_EQ(State().ZLevel[1], cut + 1);
    EXPECT_EQ(State().HeadState, 2);
    dialog.Button("MMStep3")->click(); // 1 mm
    dialog.RelativeZ(true);
    EXPECT_EQ(State().ZLevel[2], Mach_ZMmToSteps(Mach_ZStepsToMm(cut + 1) - 1.0));
    EXPECT_EQ(State().HeadState, 1) << "up: the head rose to the new height at level 1";

    // "Zabs": 0.5 mm above the nominal cut level of the board.
    Answer({"-0.5"});
    dialog.ZAbs1Click();
    const machine::TProcSection& p = State().Proc;
    const double cut_level = p.ZposInf[0] - (p.BoardT + p.SuteAtu - p.CutDepth);
    EXPECT_EQ(State().ZLevel[2], Mach_ZMmToSteps(cut_level - 0.5));
    EXPECT_EQ(State().HeadState, 2);
    Answer({"deep"});
    dialog.ZAbs1Click();
    EXPECT_EQ(Shown().back(), Text(dialog, "S15"));
}

TEST_F(CalibrationDialog, DownToTheToolChangeHeightOnlyFromTheTop) {
    State().Settings().Tools.Limits = testing_support::tool_test_limits();
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    dialog.DownToChuck1Click();
    EXPECT_EQ(State().HeadState, 3);
    dialog.ZUp1Click();
    dialog.ZDown1Click();
    const int state = State().HeadState;
    ASSERT_EQ(state, 2);
    Mark();
    dialog.DownToChuck1Click();
    EXPECT_EQ(State().HeadState, state) << "from the cut level the head does not move";
    EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace tarsis_testing
