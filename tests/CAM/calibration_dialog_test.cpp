// The calibration dialog on the simulated machine: the axis deviations taken after jogs give
// the origin cross, the four reference points give it from punched holes, and the manual
// entry of OriginCross is offered back at closing.

#include "tarsis_fixture.h"

#include "CAM/calibration_dialog.h"
#include "CAM/camera_offset_dialog.h"
#include "CAM/text_input_form.h"
#include "Usrvcl/modal_runner.h"
#include "app/height_adjust_dialog.h"
#include "app/surface_check_dialog.h"
#include "app/tool_check_dialog.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "support/manual_machine.h"
#include "support/tool_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gmock/gmock.h>

#include <algorithm>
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
        // Manual values that the calibration program's boxes take (its drill wait is 100 ms
        // at least).
        State().Settings().Tools.Limits = testing_support::tool_test_limits();
        State().Proc.DrillWait = 300;
        // The spindle box counts thousands of rpm.
        State().Proc.OderRPM = 20;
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
    // The height shown, typed again in another form, moves nothing.
    EXPECT_NEAR(dialog.IDC_ED_Z->text().toDouble(), -0.5, 1e-3);
    Answer({QString::number(dialog.IDC_ED_Z->text().toDouble()).toStdString()});
    Mark();
    dialog.ZAbs1Click();
    EXPECT_TRUE(Sent().empty());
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

// The measuring buttons open the manual dialogs' measuring dialogs over the calibration
// dialog; the dialog opened is the one the machine line's sensors call for.
class CalibrationMeasures : public CalibrationDialog {
protected:
    void SetUp() override {
        CalibrationDialog::SetUp();
        machine::TProcSection& proc = State().Proc;
        proc.ZposInf[0] = 40;
        proc.BoardT = 1.6;
        proc.SuteAtu = 0.4;
        proc.CutDepth = 0.1;
        State().Settings().Tools.Limits = testing_support::tool_test_limits();
        Usrvcl::SetModalRunner([this](QDialog& dialog) {
            opened.push_back(dialog.objectName().toStdString());
            if (steps)
                steps(dialog);
            return dialog.result();
        });
    }
    void TearDown() override {
        Usrvcl::SetModalRunner(nullptr);
        CalibrationDialog::TearDown();
    }
    int Count(const std::string& command) const {
        const Lines sent = Sent();
        return static_cast<int>(std::count(sent.begin(), sent.end(), command));
    }
    static void Click(QDialog& dialog, const char* name) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->objectName() == name) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    std::vector<std::string> opened;
    std::function<void(QDialog&)> steps;
};

TEST_F(CalibrationMeasures, ButtonsFollowTheSensorsOfTheMachineLine) {
    const struct {
        int hasaki, surface;
        bool tool_check, surface_check, height;
    } cases[] = {{0, 0, false, false, true}, {1, 0, true, false, true}, {1, 1, true, true, false}};
    for (const auto& c : cases) {
        State().Proc.HASAKIOption = c.hasaki;
        State().Proc.SurfaceOption = c.surface;
        TJqCalibrationDlg dialog(nullptr, 1);
        dialog.FormShow();
        EXPECT_EQ(dialog.Button("IDC_TOOL_CHECK")->isVisibleTo(&dialog), c.tool_check);
        EXPECT_EQ(dialog.Button("IDC_SURFACE_CHECK")->isVisibleTo(&dialog), c.surface_check);
        EXPECT_EQ(dialog.Button("IDC_ZPOS_SET")->isVisibleTo(&dialog), c.height);
    }
}

TEST_F(CalibrationMeasures, ToolTipMeasurementRunsInToolCheckModeAndKeepsTheJigHeight) {
    State().Proc.HASAKIOption = 1;
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    steps = [this](QDialog& d) {
        auto& check = dynamic_cast<TIDD_TOOLCHECK&>(d);
        EXPECT_EQ(Count("DM 1"), 1) << "the machine in tool-check mode while it is open";
        check.IDC_EDIT1->setText("10");
        Click(check, "IDC_BTN_DOWN");
        EXPECT_EQ(State().HeadState, 2);
        Click(check, "OkBtn");
    };
    dialog.Button("IDC_TOOL_CHECK")->click();
    EXPECT_EQ(opened, Lines{"IDD_TOOLCHECK"});
    EXPECT_EQ(Shown().front(), machine::MessageText(35201)) << "the note comes first";
    EXPECT_DOUBLE_EQ(State().Proc.HASAKIPOS, 10);
    EXPECT_EQ(Count("DM 0"), 1);

    // A jog step the dialog refuses opens nothing.
    opened.clear();
    dialog.IDC_EDIT1->setText("step");
    dialog.Button("IDC_TOOL_CHECK")->click();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Shown().back(), machine::MessageText(40220));
}

TEST_F(CalibrationMeasures, SurfaceCheckMeasuresOnlyAfterOk) {
    State().Proc.SurfaceOption = 1;
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    std::string thickness;
    steps = [&thickness](QDialog& d) {
        thickness = dynamic_cast<TIDD_SurfaceCheck&>(d).IDC_SURFACE->text().toStdString();
        Click(d, "OkBtn");
    };
    scripted.answer_next(platform::IDOK);
    dialog.Button("IDC_SURFACE_CHECK")->click();
    EXPECT_EQ(Shown().back(), machine::MessageText(35203));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(Count("NS"), 1);
    // The simulated machine touches at Z 0: thickness = 40 - 0 - 0.4.
    EXPECT_EQ(thickness, "39.6000");
    scripted.answer_next(platform::IDCANCEL);
    Mark();
    dialog.Button("IDC_SURFACE_CHECK")->click();
    EXPECT_EQ(opened.size(), 1u) << "Cancel at the question opens nothing";
    EXPECT_EQ(Count("NS"), 0);
}

TEST_F(CalibrationMeasures, HeightAdjustmentCorrectsTheBoardThickness) {
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    TJqZPoslDlg::ZMoveAmount = 0;
    steps = [](QDialog& d) {
        auto& adjust = dynamic_cast<TJqZPoslDlg&>(d);
        // Down to the nominal surface (the height shown against it) and 0.3 mm more touches.
        const double above = -adjust.IDC_EDIT2->text().toDouble();
        adjust.IDC_EDIT1->setText(QString::number(above + 0.3, 'f', 4));
        Click(adjust, "BtnDown");
        Click(adjust, "IDC_SET_BTN1");
    };
    dialog.Button("IDC_ZPOS_SET")->click();
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_NEAR(State().Proc.BoardT, 1.3, 1e-9);
    EXPECT_NEAR(State().Proc.SuteAtu, 0.4, 1e-9);
    EXPECT_DOUBLE_EQ(State().Proc.CutDepth, 0.1) << "the depth is back";
    EXPECT_EQ(State().HeadState, 0);
}

// With the camera view on, down first brings the tool to where the camera looked, the shown
// position unchanged; up brings the camera back over it.
TEST_F(CalibrationDialog, HeadDownFromTheCameraViewShiftsTheToolUnderTheCamera) {
    State().Settings().Tools.Limits = testing_support::tool_test_limits();
    machine::TProcSection& proc = State().Proc;
    proc.CAMERAEXIST = 1;
    proc.CMRHEIGHT = 0; // no camera level: the head rises fully
    proc.CMROFFST = {20, -10};
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    dialog.Press().MoveTo({40, -40});
    const machine::TPoint tool = State().CurrentPos;
    dialog.Button("IDC_CHECK_CAMERA")->click();
    ASSERT_EQ(State().CAMERAON, 1);
    EXPECT_TRUE(dialog.Button("IDC_CHECK_CAMERA")->isChecked());
    const machine::TPoint camera = State().CurrentPos;
    EXPECT_NEAR(camera.x, tool.x + 20, 1e-9);
    const QString shown_x = dialog.IDC_ED_X->text(), shown_y = dialog.IDC_ED_Y->text();

    dialog.ZDown1Click();
    EXPECT_EQ(State().HeadState, 2);
    EXPECT_NEAR(State().CurrentPos.x, tool.x, 1e-9) << "the tool where the camera looked";
    EXPECT_NEAR(State().CurrentPos.y, tool.y, 1e-9);
    EXPECT_TRUE(dialog.Jog().CameraShiftPending);
    EXPECT_EQ(dialog.IDC_ED_X->text(), shown_x);
    EXPECT_EQ(dialog.IDC_ED_Y->text(), shown_y);
    Mark();
    dialog.ZDown1Click(); // already down and shifted: no second shift
    for (const std::string& line : Sent())
        EXPECT_NE(line.rfind("M ", 0), 0u) << line;

    dialog.ZUp1Click();
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_NEAR(State().CurrentPos.x, camera.x, 1e-9) << "the camera back over the point";
    EXPECT_NEAR(State().CurrentPos.y, camera.y, 1e-9);
    EXPECT_FALSE(dialog.Jog().CameraShiftPending);

    // The origin return leaves the camera view.
    dialog.Button("IDC_ORG")->click();
    EXPECT_EQ(State().CAMERAON, 0);
    EXPECT_FALSE(dialog.Button("IDC_CHECK_CAMERA")->isChecked());
    EXPECT_EQ(dialog.Jog().DisplayOffset.x, 0);
}

// The positions of the origin method: P3 is set for methods 2 and 3, the taught origin is
// reached for 3, P4 marks method 1 and moves nothing. The taught origin is reached with the
// display offset and without a range test.
TEST_F(CalibrationDialog, TheOriginMethodShowsItsPositionsAndTheTaughtOriginIsReached) {
    const struct {
        int home;
        bool set_p3, taught, p4;
    } cases[] = {{0, false, false, false},
                 {1, false, false, true},
                 {2, true, false, false},
                 {3, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home);
        State().Proc.Home = static_cast<std::int16_t>(c.home);
        TJqCalibrationDlg dialog(nullptr, 1);
        dialog.FormShow();
        EXPECT_EQ(dialog.Button("IDC_SET_ORG3")->isVisibleTo(&dialog), c.set_p3);
        EXPECT_EQ(dialog.Button("IDC_TEACH_ORG")->isVisibleTo(&dialog), c.taught);
        EXPECT_EQ(dialog.Button("Home4")->isVisibleTo(&dialog), c.p4);
    }
    State().Settings().Tools.Limits = testing_support::tool_test_limits();
    machine::TProcSection& proc = State().Proc;
    proc.ORGABS = {proc.P1ABS.x + 12, proc.P1ABS.y - 7};
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    Mark();
    dialog.Button("Home4")->click();
    EXPECT_TRUE(Sent().empty());
    dialog.Button("IDC_TEACH_ORG")->click();
    ASSERT_EQ(Mach_ReadPosition(), 0);
    EXPECT_NEAR(State().CurrentPos.x + proc.P1ABS.x, proc.ORGABS.x, 1e-9);
    EXPECT_NEAR(State().CurrentPos.y + proc.P1ABS.y, proc.ORGABS.y, 1e-9);
    EXPECT_EQ(dialog.IDC_ED_X->text(), QString::asprintf("%#.4lf", State().CurrentPos.x));
}

class CalibrationValues : public CalibrationDialog {
protected:
    void SetUp() override {
        CalibrationDialog::SetUp();
        State().Settings().Tools.Limits = testing_support::tool_test_limits();
        machine::TProcSection& p = State().Proc;
        p.JogStep = 1, p.RapidSpeed = 1200, p.ProcSpeed = 300, p.DrillWait = 300;
        p.OderRPM = 20, p.BoardT = 1.6, p.SuteAtu = 0.5, p.CutDepth = 0.1;
        p.ZSpeed1 = 100, p.ZSpeed2 = 50, p.CMRHEIGHT = 12.5;
        ASSERT_EQ(Mach_SendZLevels(), 0);
    }
    static QLineEdit* Box(TJqCalibrationDlg& dialog, const char* name) {
        auto* box = dialog.findChild<QLineEdit*>(name);
        EXPECT_NE(box, nullptr) << name;
        return box;
    }
    bool Moved() const {
        const Lines sent = Sent();
        return std::any_of(sent.begin(), sent.end(),
                           [](const std::string& line) { return line.rfind("M ", 0) == 0; });
    }
};

// The boxes show the machine settings in the display unit, the head's height against the
// cut level and the unit labels of the message table.
TEST_F(CalibrationValues, TheBoxesShowTheSettingsAndTheHeightAgainstTheCutLevel) {
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    const std::pair<const char*, const char*> shown[] = {
        {"IDC_EDIT3", "300.0000"}, {"IDC_EDIT4", "300"},     {"IDC_EDIT11", "20"},
        {"IDC_EDIT6", "1.6000"},   {"IDC_EDIT12", "0.5000"}, {"IDC_EDIT7", "0.1000"},
        {"IDC_EDIT8", "100.0000"}, {"IDC_EDIT9", "50.0000"}, {"CameraHeight1", "12.5000"}};
    for (const auto& [name, text] : shown)
        EXPECT_EQ(Box(dialog, name)->text(), text) << name;
    EXPECT_TRUE(Box(dialog, "IDC_EDIT10")->isReadOnly());
    EXPECT_FALSE(Box(dialog, "IDC_EDIT5")->isVisibleTo(&dialog)) << "the shot count is hidden";
    EXPECT_EQ(dialog.findChild<QLabel*>("Label3")->text(),
              QString::fromStdString(machine::MessageText(30521)));
    // The head up stands at the top, 40 - (1.6 + 0.5 - 0.1) = 38 mm above the cut level.
    EXPECT_NEAR(dialog.IDC_ED_Z->text().toDouble(), -38, 1e-3);
    dialog.ZDown1Click();
    ASSERT_EQ(State().HeadState, 2);
    EXPECT_NEAR(dialog.IDC_ED_Z->text().toDouble(), 0, 1e-3);
}

// Every box is taken within the calibration program's own ranges: a value outside shows
// message 40212 with the box text and the range, focuses the box and nothing moves; values
// that the main program would refuse (a negative board, a depth above the surface) are taken.
TEST_F(CalibrationValues, TheBoxesAreTakenWithinTheCalibrationRanges) {
    const struct {
        const char* box;
        const char* text;
        const char* shown;
        long long minimum, maximum;
    } refused[] = {{"IDC_EDIT4", "99", "99", 100, 10000},
                   {"IDC_EDIT5", "11", "11", 1, 10},
                   {"IDC_EDIT11", "61", "61", 1, 60},
                   {"IDC_EDIT6", "40.5", "40.5", -10, 40},
                   {"IDC_EDIT12", "39", "39 + 1.6000", -10, 40},
                   {"IDC_EDIT7", "-1", "-1", -1, 10},
                   {"IDC_EDIT7", "10.5", "10.5", -1, 10},
                   {"CameraHeight1", "50.5", "50.5", 0, 50}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        TJqCalibrationDlg dialog(nullptr, 1);
        dialog.show();
        QLineEdit* box = Box(dialog, c.box);
        box->setText(c.text);
        Mark();
        dialog.Button("BtnRight")->click();
        ASSERT_FALSE(Shown().empty());
        EXPECT_EQ(Shown().back(),
                  machine::MessageText(40212, {std::string(c.shown), c.minimum, c.maximum}));
        EXPECT_FALSE(Moved());
        if (box->isVisible()) {
            EXPECT_EQ(dialog.focusWidget(), box);
        }
    }
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    Box(dialog, "IDC_EDIT6")->setText("-5");
    Box(dialog, "IDC_EDIT7")->setText("-0.5");
    Box(dialog, "CameraHeight1")->setText("20");
    Box(dialog, "IDC_EDIT4")->setText("100");
    Mark();
    const size_t before = Shown().size();
    dialog.Button("BtnRight")->click();
    EXPECT_EQ(Shown().size(), before) << testing::PrintToString(Shown());
    EXPECT_TRUE(Moved());
    EXPECT_DOUBLE_EQ(State().Proc.BoardT, -5);
    EXPECT_DOUBLE_EQ(State().Proc.CutDepth, -0.5);
    EXPECT_DOUBLE_EQ(State().Proc.CMRHEIGHT, 20);
    EXPECT_EQ(State().Proc.DrillWait, 100);
}

// Leaving the camera view, Tarsis brings the tool back under the point first and only then
// resets the camera's Z level and raises the head (Lumora's manual dialog does it the other
// way round).
TEST_F(CalibrationValues, LeavingTheCameraViewMovesFirstThenLeavesTheCameraLevel) {
    machine::TProcSection& proc = State().Proc;
    proc.CAMERAEXIST = 1;
    proc.CMROFFST = {20, -10};
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.FormShow();
    dialog.Press().MoveTo({40, -40});
    dialog.Button("IDC_CHECK_CAMERA")->click();
    ASSERT_EQ(State().CAMERAON, 1);
    ASSERT_EQ(State().HeadState, 1) << "at the camera's level";
    Mark();
    dialog.Button("IDC_CHECK_CAMERA")->click();
    ASSERT_EQ(State().CAMERAON, 0);
    const Lines sent = Sent();
    const auto at = [&sent](const std::string& start) {
        return testing_support::FirstStartingWith(sent, start);
    };
    ASSERT_LT(at("M "), static_cast<long>(sent.size())) << testing::PrintToString(sent);
    EXPECT_EQ(sent[at("M ")], "M -20000,-10000");
    EXPECT_LT(at("M "), at("ZP1 "));
    EXPECT_LT(at("ZP1 "), at("P0"));
    EXPECT_LT(at("P0"), static_cast<long>(sent.size()));
    EXPECT_EQ(State().HeadState, 0);
}

// Both of Tarsis's jog dialogs jog by keyboard inside their jog frame only, a held key once;
// Page Up and Page Down press the hidden head buttons to no effect; Esc presses Cancel wherever
// the cursor is.
TEST_F(CalibrationValues, KeysInTheJogFrameJogOnceAndEscCancels) {
    State().Proc.CAMERAEXIST = 1;
    for (const bool offset : {false, true}) {
        SCOPED_TRACE(offset ? "camera offset" : "calibration");
        std::unique_ptr<QDialog> dialog;
        if (offset)
            dialog = std::make_unique<TJqCameraSetDlg>(nullptr, 1);
        else
            dialog = std::make_unique<TJqCalibrationDlg>(nullptr, 1);
        dialog->show();
        dialog->move(400, 400);
        auto* frame = dialog->findChild<QFrame*>("Bevel1");
        ASSERT_NE(frame, nullptr);
        dialog->findChild<QLineEdit*>("IDC_EDIT1")->setText("1");
        const auto key = [&dialog](int code, bool repeat = false) {
            QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, QString(), repeat);
            QApplication::sendEvent(dialog.get(), &press);
            QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, QString(), repeat);
            if (!repeat)
                QApplication::sendEvent(dialog.get(), &release);
        };
        Mark();
        QCursor::setPos(0, 0);
        key(Qt::Key_Left);
        EXPECT_TRUE(testing_support::MovesAmong(Sent()).empty()) << "outside the frame";
        QCursor::setPos(frame->mapToGlobal(frame->rect().center()));
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(dialog.get(), &right);
        key(Qt::Key_Right, true); // still held
        EXPECT_THAT(testing_support::MovesAmong(Sent()), testing::ElementsAre("M 1000,0"));
        const int head = State().HeadState;
        key(Qt::Key_PageDown);
        key(Qt::Key_PageUp);
        EXPECT_EQ(State().HeadState, head);
        QCursor::setPos(0, 0);
        key(Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
}

// The side box shows the top side with a lime band along its top edge, the bottom side with a
// fuchsia band along its bottom edge; a click on it switches the side as the side button does.
TEST_F(CalibrationDialog, TheSideBoxShowsTheSideAndAClickOnItSwitchesIt) {
    State().Proc.CurTB = 0;
    TJqCalibrationDlg dialog(nullptr, 1);
    dialog.show();
    QWidget* box = dialog.findChild<QWidget*>("PaintBox1");
    ASSERT_NE(box, nullptr);
    const auto band = [box](bool top) {
        const QImage image = box->grab().toImage();
        return image.pixelColor(image.width() / 4, top ? 4 : image.height() - 5);
    };
    EXPECT_EQ(band(true), QColor(0, 255, 0));
    EXPECT_NE(band(false), QColor(255, 0, 255));
    const QPointF centre = box->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, box->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, box->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
    EXPECT_EQ(State().Proc.CurTB, 1);
    EXPECT_EQ(band(false), QColor(255, 0, 255));
    EXPECT_NE(band(true), QColor(0, 255, 0));
    dialog.Button("IDC_TOPBOTOM")->click();
    EXPECT_EQ(State().Proc.CurTB, 0);
    EXPECT_EQ(band(true), QColor(0, 255, 0));
}

} // namespace
} // namespace tarsis_testing
