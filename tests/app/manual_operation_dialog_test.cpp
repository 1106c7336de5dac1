// The manual-operation dialog of machine type 2, offscreen, driven by mouse and key events
// against the simulated machine: the command lines it received and the machine state after.

#include "app/manual_operation_dialog.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "manual/click_button.h"
#include "simulated_machine.h"
#include "support/manual_machine.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>

using machine::TPoint;
using machine_testing::Lines;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ManualOperationDialog : public machine_testing::SimulatedMachine {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        testing_support::SetManualLimits(State().Settings().Tools.Limits);
        State().Proc.P1ABS = {100, -100};
        State().Proc.P2 = {40, 30};
    }
    void TearDown() override {
        dialog.reset();
        SimulatedMachine::TearDown();
    }

    // Connects, brings the head to the work origin and opens the dialog in the mode.
    void Open(int mode) {
        ASSERT_EQ(Connect(), 0);
        TPoint current;
        ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
        dialog = std::make_unique<TJqMLManualDlg>(nullptr, mode);
        dialog->AskSpindleWarning = [this] { return ++warnings, true; };
        dialog->show();
        Mark();
    }
    void Click(const char* name) {
        QPushButton* button = dialog->Button(name);
        ASSERT_NE(button, nullptr) << name;
        manual::ClickButton(*button);
    }
    void Type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    Lines Moves() const { return testing_support::MovesAmong(Sent()); }
    std::string Shown() const {
        return dialog->IDC_ED_X->text().toStdString() + " " +
               dialog->IDC_ED_Y->text().toStdString();
    }

    std::unique_ptr<TJqMLManualDlg> dialog;
    int warnings = 0;
};

TEST_F(ManualOperationDialog, TheJogButtonsMoveEachDirectionAndTheDiagonal) {
    Open(1);
    Type(dialog->IDC_EDIT1, "2");
    for (const char* name : {"BtnRight", "BtnPrev", "BtnLeft", "BtnBack", "BtnR_D"})
        Click(name);
    EXPECT_THAT(Moves(),
                ElementsAre("M 2000,0", "M 0,2000", "M -2000,0", "M 0,-2000", "M 1414,1414"));
    EXPECT_EQ(Shown(), "1.4142 -1.4142");
    EXPECT_NEAR(State().CurrentPos.x, 1.41421, 1e-5);
}

TEST_F(ManualOperationDialog, HeadDownMiddleAndUpWithTheSpindleWarning) {
    Open(1);
    Click("BtnDown");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(State().HeadState, 2);
    Click("BtnMiddle");
    EXPECT_EQ(State().HeadState, 1);
    Click("BtnUp");
    EXPECT_EQ(State().HeadState, 0);
    Lines levels;
    for (const std::string& line : Sent())
        if (line.size() == 2 && line[0] == 'P')
            levels.push_back(line);
    EXPECT_THAT(levels, ElementsAre("P1", "P2", "P1", "P0"));
    // With the spindle running no warning is asked.
    Click("IDC_SPDL_ON");
    EXPECT_TRUE(State().SpindleOn);
    Click("BtnDown");
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(State().HeadState, 2);
}

// A run with the camera in simulation mode opens the dialog with the head at the cut level
// and the camera switch held; without the flag the switch is free and the head stays up.
TEST_F(ManualOperationDialog, ACameraRunLowersTheHeadAndHoldsTheCameraSwitch) {
    State().Proc.CAMERAEXIST = 1;
    ASSERT_EQ(Connect(), 0);
    for (const int camera_run : {1, 0}) {
        SCOPED_TRACE(camera_run);
        State().CameraRun = camera_run;
        dialog = std::make_unique<TJqMLManualDlg>(nullptr, 1);
        dialog->AskSpindleWarning = [this] { return ++warnings, true; };
        Mark();
        dialog->show();
        EXPECT_EQ(dialog->Button("IDC_CHECK_CAMERA")->isEnabled(), camera_run == 0);
        EXPECT_EQ(State().HeadState, camera_run == 1 ? 2 : 0);
        Lines levels;
        for (const std::string& line : Sent())
            if (line.size() == 2 && line[0] == 'P')
                levels.push_back(line);
        if (camera_run == 1) {
            EXPECT_THAT(levels, ElementsAre("P1", "P2"));
        } else {
            EXPECT_THAT(levels, IsEmpty());
        }
        dialog.reset();
        Mach_HeadUp(0, 0);
    }
    State().CameraRun = 0;
}

// The alignment after a board-side change says what to do by the origin method and shows the
// buttons it takes; method 3 names HOME and HOME2 after what they teach. Manual operation shows
// no guidance and only the P3 setting of methods 2 and 3.
TEST_F(ManualOperationDialog, TheAlignmentGuidesByTheOriginMethod) {
    const struct {
        int mode, home;
        int guidance; // 0: none
        bool set_p3, taught;
    } cases[] = {{0, 0, 30012, false, false}, {0, 1, 30801, false, false},
                 {0, 2, 30012, true, false},  {0, 3, 30823, true, true},
                 {1, 1, 0, false, false},     {1, 3, 0, true, true}};
    ASSERT_EQ(Connect(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " method " << c.home);
        State().Proc.Home = static_cast<std::int16_t>(c.home);
        TJqMLManualDlg shown(nullptr, c.mode);
        shown.show();
        EXPECT_EQ(shown.IDC_MESSAGE->text().toStdString(),
                  c.guidance ? machine::MessageText(c.guidance) : "");
        EXPECT_EQ(shown.Button("IDC_SET_ORG3")->isVisible(), c.set_p3);
        EXPECT_EQ(shown.Button("IDC_TEACH_ORG")->isVisible(), c.home == 3);
        if (c.mode == 0 && c.home == 3) {
            EXPECT_EQ(shown.Button("IDC_SET_ORG")->text().toStdString(),
                      machine::MessageText(30829));
            EXPECT_EQ(shown.Button("IDC_SET_ORG2")->text().toStdString(),
                      machine::MessageText(30830));
        } else if (c.mode == 0) {
            EXPECT_EQ(shown.Button("IDC_SET_ORG")->text(), "HOME");
        }
        shown.CancelBtnClick();
    }
    State().Proc.Home = 0;
}

// The camera check of a run closes as OK does and asks the run to show the dialog again.
TEST_F(ManualOperationDialog, TheCameraCheckClosesAsOkAndAsksToBeShownAgain) {
    Open(2);
    ASSERT_EQ(dialog->ExitRequest, 0);
    dialog->IDC_CAMERA_CHECKClick();
    EXPECT_EQ(dialog->ExitRequest, 2);
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(State().HeadState, 0);
}

TEST_F(ManualOperationDialog, TheStoredPositionButtonsReachP0ToP4) {
    State().Proc.Home = 1; // shows P4
    State().Proc.P0ABS = {10, -10};
    State().Proc.P4ABS = {130, -120};
    State().Settings().Run.P3 = {120, -110};
    Mach_CalcWorkOffset(0);
    Open(1);
    for (const char* name : {"Home2", "Home1", "IDC_HOME3", "Home4", "Home0"})
        Click(name);
    // Absolute P1 (100, -100), P3 (120, -110), P4 (130, -120), P0 (10, -10); the machine's Y
    // counts towards the user.
    EXPECT_THAT(Moves(), ElementsAre("M 40000,-30000", "M -40000,30000", "M 20000,10000",
                                     "M 10000,10000", "M -120000,-110000"));
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, -90);
}

TEST_F(ManualOperationDialog, OriginWithRotationAndSkewFromTheTwoReferenceHoles) {
    Open(0);
    TPoint current;
    ASSERT_EQ(Mach_MoveTo({5, -3}, current), 0);
    Mark();
    scripted.answer_next(platform::IDYES);
    Click("IDC_SET_ORG");
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.x, 105);
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.y, -103);
    EXPECT_EQ(dialog->IDC_MESSAGE->text().toStdString(), machine::MessageText(30013));
    // The user jogs onto the hole, found 1 mm right of the nominal P2.
    Type(dialog->IDC_EDIT1, "1");
    Click("BtnRight");
    Click("IDC_SET_ORG");
    // cos = (2500 - 2581) / 2400: skew 88.0659 degrees, rotation 0.02388 degrees.
    EXPECT_NEAR(State().Proc.CorrectCross, 88.0659, 1e-4);
    EXPECT_NEAR(State().Proc.CorrectDeg, 0.02388, 1e-4);
    EXPECT_THAT(Moves(), ElementsAre("M 40000,-30000", "M 1000,0", "M -41000,30000"));
    EXPECT_EQ(Shown(), "0.0000 0.0000");
}

TEST_F(ManualOperationDialog, ATypedBadValueIsRefusedWithTheBoxFocusedAndNothingSent) {
    Open(1);
    Type(dialog->IDC_EDIT1, "1,5");
    Click("BtnRight");
    EXPECT_THAT(Sent(), IsEmpty());
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, machine::MessageText(40220));
    EXPECT_EQ(dialog->focusWidget(), dialog->IDC_EDIT1);

    Type(dialog->IDC_EDIT1, "2000");
    Click("BtnRight");
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(scripted.messages().back().caption, "Error");
    EXPECT_EQ(scripted.messages().back().text,
              machine::MessageText(40212, {std::string("2000"), 0LL, 1500LL}));
}

TEST_F(ManualOperationDialog, AnOutOfRangeTargetIsRefusedWithNothingSent) {
    mware::TSoftLimits& limits = State().SoftLimits();
    limits.SLimitFlag = true;
    limits.MSLimit0 = {0, -300};
    limits.MSLimit1 = {300, -100};
    Open(1);
    Click("BtnBack");
    EXPECT_THAT(Moves(), IsEmpty());
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages().back().caption, "Warning");
    EXPECT_EQ(scripted.messages().back().text,
              machine::MessageText(32030, {machine::MessageText(32104)}));
}

// With the cursor in the jog frame the arrow keys and Page Up/Down jog whatever has the
// focus: a button (which would move the focus with them) or an edit box (its caret). Outside the
// frame an edit box keeps its caret keys and nothing moves.
TEST_F(ManualOperationDialog, TheArrowKeysJogWhateverControlHasTheFocus) {
    Open(1);
    QCursor::setPos(dialog->Bevel1->mapToGlobal(dialog->Bevel1->rect().center()));
    const struct {
        const char* focused;
        Qt::Key key;
        const char* sent;
    } cases[] = {
        {"BtnLeft", Qt::Key_Right, "M 1000,0"},   {"OKBtn", Qt::Key_Down, "M 0,1000"},
        {"IDC_EDIT1", Qt::Key_Left, "M -1000,0"}, {"IDC_EDIT11", Qt::Key_Up, "M 0,-1000"},
        {"IDC_EDIT1", Qt::Key_PageDown, "P2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + " " + std::to_string(c.key));
        QWidget* focused = dialog->findChild<QWidget*>(c.focused);
        ASSERT_NE(focused, nullptr);
        focused->setFocus();
        Mark();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(focused, &release);
        const Lines sent = Sent();
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.sent), sent.end())
            << testing::PrintToString(sent);
    }
    Click("BtnUp");
    QCursor::setPos(dialog->mapToGlobal(QPoint(-50, -50)));
    dialog->IDC_EDIT1->setText("2.5");
    dialog->IDC_EDIT1->setFocus();
    dialog->IDC_EDIT1->setCursorPosition(3);
    Mark();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(dialog->IDC_EDIT1, &left);
    EXPECT_EQ(dialog->IDC_EDIT1->cursorPosition(), 2) << "the box's own caret key";
    EXPECT_THAT(Moves(), IsEmpty());
}

// The spindle box counts thousands of rpm ("x1000 rpm"), the line's SPDLLIMIT rpm: the
// shipped 5000 to 60000 admit 5 to 60 in the box. Cancel takes no typed value.
TEST_F(ManualOperationDialog, TheSpindleBoxCountsThousandsOfRpmWithinTheLinesRange) {
    Open(1);
    EXPECT_EQ(dialog->IDC_EDIT11->text(), "10") << "a fresh line's manual speed";
    Click("IDC_SPDL_ON");
    EXPECT_THAT(Sent(), testing::IsSupersetOf({"SP 10", "SR 1"}));
    EXPECT_TRUE(scripted.messages().empty());
    Click("BtnRight");
    EXPECT_THAT(Moves(), ElementsAre("M 1000,0"));

    Type(dialog->IDC_EDIT11, "70");
    Mark();
    Click("BtnRight");
    EXPECT_THAT(Moves(), IsEmpty());
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages().back().text,
              machine::MessageText(40212, {std::string("70"), 5LL, 60LL}));
    const std::size_t shown = scripted.messages().size();
    Click("CancelBtn");
    EXPECT_EQ(scripted.messages().size(), shown) << "Cancel takes no typed value";
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_FALSE(State().SpindleOn);
}

TEST_F(ManualOperationDialog, EscapeCancelsAndLeavesTheHeadUpAndTheSpindleStopped) {
    Open(1);
    Click("IDC_SPDL_ON");
    Click("BtnDown");
    Mark();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.get(), &escape);
    EXPECT_EQ(dialog->result(), 2);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_FALSE(State().SpindleOn);
    EXPECT_EQ(dialog->Jog().HomeStep, 0);
}

TEST_F(ManualOperationDialog, TheSideSwitchAndTheModeButtons) {
    Open(2);
    EXPECT_TRUE(dialog->Button("IDC_SET_ORG")->isHidden());
    EXPECT_TRUE(dialog->Button("IDC_STD_HOLE")->isHidden());
    EXPECT_FALSE(dialog->Button("IDC_SET_ORG0")->isHidden());
    Click("IDC_TOPBOTOM");
    EXPECT_EQ(State().Proc.CurTB, 1);
    EXPECT_EQ(dialog->Button("IDC_TOPBOTOM")->text(), "BOTTOM");
    EXPECT_TRUE(dialog->Button("Home1")->isHidden());
    EXPECT_FALSE(dialog->Button("Home11")->isHidden());
}

TEST_F(ManualOperationDialog, WithoutACameraClientTheCameraButtonsSaySo) {
    State().Proc.CAMERAEXIST = 1;
    Open(1);
    EXPECT_FALSE(dialog->Button("SnapShot1")->isEnabled()) << "only with the camera view";
    Click("IDC_CHECK_CAMERA");
    Mark();
    Click("SnapShot1");
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, "Oculonが見つからない");
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(ManualOperationDialog, CaptionsComeFromTheCaptionFilesOfBothLanguages) {
    TJqMLManualDlg form(nullptr, 1);
    ASSERT_TRUE(form.LoadCaptions(QX_SOURCE_DATA_DIR "/qxpath_cam_en.ini"));
    EXPECT_EQ(form.windowTitle(), "Manual operation");
    EXPECT_EQ(form.Button("BtnBack")->text(), "Back");
    EXPECT_EQ(form.VariableList1.Text("S2"), "The camera viewer cannot be found");
    ASSERT_TRUE(form.LoadCaptions(QX_SOURCE_DATA_DIR "/qxpath_cam_jp.ini"));
    EXPECT_EQ(form.windowTitle().toStdString(), "手操作画面");
    EXPECT_EQ(form.Button("BtnBack")->text().toStdString(), "奥");
}

} // namespace

namespace {

TEST_F(ManualOperationDialog, TheUnitLabelsShowMillimetres) {
    Open(1);
    EXPECT_EQ(dialog->findChild<QLabel*>("Label1")->text().toStdString(),
              machine::MessageText(30506));
    EXPECT_EQ(dialog->findChild<QLabel*>("Label11")->text().toStdString(), "Z speed 2 (mm/sec)");
}

TEST_F(ManualOperationDialog, StandardHolesAnsweredNoVisitP2AndP1WithoutDrilling) {
    Open(0);
    scripted.answer_next(platform::IDNO);
    Click("IDC_STD_HOLE");
    EXPECT_THAT(Moves(), ElementsAre("M 40000,-30000", "M -40000,30000"));
    for (const std::string& line : Sent())
        EXPECT_NE(line, "P2") << "no plunge";
    EXPECT_EQ(Shown(), "0.0000 0.0000");
}

TEST_F(ManualOperationDialog, OkInManualOperationOffersToPutTheTakenToolBack) {
    State().Proc.DmyATC = 1;
    Open(1);
    scripted.answer_next(platform::IDYES);
    Click("OKBtn");
    EXPECT_EQ(dialog->result(), 1);
    EXPECT_EQ(State().Proc.CurATC, 1);
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_FALSE(State().SpindleOn);
}

} // namespace
