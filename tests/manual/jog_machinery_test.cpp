// The jog machinery against the simulated machine: the command lines it received for each
// button, and what is refused before anything is sent.

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "manual/jog_machinery.h"
#include "manual_fixture.h"

#include <QApplication>
#include <QLineEdit>

#include <gmock/gmock.h>

#include <cmath>

using machine::TPoint;
using machine_testing::Lines;
using manual::TDiagonal;
using manual::TJogButton;
using manual::TJogMachinery;
using manual::TStoredPosition;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class JogMachinery : public manual_testing::ManualFixture {};

// Four straight presses and two diagonal ones, each pair cancelling out, so the head must end at
// the work origin where it began.
TEST_F(JogMachinery, EachDirectionAndTheDiagonalsMoveOneStepAndShowThePosition) {
    ConnectAtOrigin();
    SetJogStep("2");
    jog->Jog(TJogButton::Right);
    jog->Jog(TJogButton::Back);
    jog->Jog(TJogButton::Left);
    jog->Jog(TJogButton::Prev);
    jog->JogDiagonal(TDiagonal::UpperRight);
    jog->JogDiagonal(TDiagonal::LowerLeft);
    // Machine steps of 1 um with Y pointing down; the diagonal step is 2 * cos 45 = 1.4142 mm.
    EXPECT_THAT(Moves(), ElementsAre("M 2000,0", "M 0,-2000", "M -2000,0", "M 0,2000",
                                     "M 1414,-1414", "M -1414,1414"));
    EXPECT_NEAR(State().CurrentPos.x, 0, 1e-9);
    EXPECT_NEAR(State().CurrentPos.y, 0, 1e-9);
    EXPECT_EQ(Shown(), "0.0000 0.0000");
    // The follow-up gets the typed step of 2 for the diagonals too, not the 1.4142 mm that each
    // axis moves.
    EXPECT_THAT(context.snapshots, ElementsAre(2, 2, 2, 2, 2, 2));
    // Every move is waited for before the next.
    const Lines sent = Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "WP"), 6);
    // The typed speeds go to the machine before each press.
    EXPECT_THAT(Lines(sent.begin(), sent.begin() + 4),
                ElementsAre("S 1200", "SP 10", "M 2000,0", "WP"));
}

// One row of the refusal table. The box is a pointer to member, so the rows can be written without
// a fixture and are resolved against its boxes in the loop.
struct BadValue {
    QLineEdit* manual::TManualBoxes::*box;
    const char* text;
    int message;
};

TEST_F(JogMachinery, ATypedBadValueIsRefusedWithItsMessageTheBoxFocusedAndNothingMoves) {
    // Each row breaks one box and leaves the others valid. The underlay of 38.5 is below 40 by
    // itself, so its refusal rests on the board thickness being added to it.
    const BadValue cases[] = {
        {&manual::TManualBoxes::JogStep, "abc", 40220},
        {&manual::TManualBoxes::JogStep, "0", 40212},
        {&manual::TManualBoxes::JogStep, "-1", 40212},
        {&manual::TManualBoxes::JogStep, "1500.5", 40212},
        {&manual::TManualBoxes::RapidSpeed, "6000", 40219},
        {&manual::TManualBoxes::SpindleSpeed, "61", 40212},
        {&manual::TManualBoxes::DrillWait, "10001", 40212},
        // The underlay and the board thickness together must stay within 40 mm.
        {&manual::TManualBoxes::Underlay, "38.5", 40212},
        {&manual::TManualBoxes::CutDepth, "0", 40219},
    };
    ConnectAtOrigin();
    form.show();
    for (const BadValue& bad : cases) {
        SCOPED_TRACE(bad.text);
        // Puts valid values back over the text the previous row left behind; without it a later
        // row could be refused for an earlier row's box.
        jog->FillBoxes();
        QLineEdit* box = boxes.*bad.box;
        box->setText(bad.text);
        // The focus starts in another box, so finding it in the bad one afterwards shows that the
        // refusal moved it there.
        boxes.PositionX->setFocus();
        const std::size_t shown = scripted.messages().size();
        Mark();
        jog->Jog(TJogButton::Right);
        EXPECT_THAT(Moves(), IsEmpty());
        ASSERT_EQ(scripted.messages().size(), shown + 1);
        const std::string text = scripted.messages().back().text;
        EXPECT_EQ(form.focusWidget(), box);
        // Message 40220 is compared whole. For the other numbers the check is that the message
        // quotes the text that was typed.
        if (bad.message == 40220)
            EXPECT_EQ(text, machine::MessageText(40220));
        else
            EXPECT_NE(text.find(bad.text), std::string::npos) << text;
    }
    EXPECT_NEAR(State().CurrentPos.x, 0, 1e-9);
    // None of the refused steps, "0", "-1" or "1500.5" among them, may reach the stored step.
    EXPECT_EQ(State().Proc.JogStep, 1.0);
}

TEST_F(JogMachinery, ATargetOutsideTheMachineRangeIsRefusedBeforeAnythingIsSent) {
    mware::TSoftLimits& limits = State().SoftLimits();
    limits.SLimitFlag = true;
    // The fixture's work origin is at machine X 100, right on the left edge of this range. A 5 mm
    // jog to the left would end at 95 and is refused, while one to the right ends at 105 and is
    // inside.
    limits.MSLimit0 = {100, -300};
    limits.MSLimit1 = {300, 0};
    ASSERT_EQ(Connect(), 0);
    SetJogStep("5");
    TPoint current;
    ASSERT_EQ(Mach_MoveTo({0, 0}, current), 0);
    Mark();
    jog->Jog(TJogButton::Left);
    EXPECT_THAT(Moves(), IsEmpty());
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].caption, "Warning");
    EXPECT_EQ(scripted.messages()[0].text,
              machine::MessageText(32030, {machine::MessageText(32101)}));
    // Inside the range the same press moves.
    jog->Jog(TJogButton::Right);
    EXPECT_THAT(Moves(), ElementsAre("M 5000,0"));
}

TEST_F(JogMachinery, WithTheSpindleStoppedTheHeadGoesDownOnlyWhenTheWarningIsConfirmed) {
    ASSERT_EQ(Connect(), 0);
    jog->HeadDown();
    EXPECT_EQ(context.warnings, 1);
    // The typed speeds were taken; the head stayed up.
    EXPECT_THAT(Sent(), ElementsAre("S 1200", "SP 10"));
    EXPECT_EQ(State().HeadState, 0);

    // From here the context answers yes to the spindle warning, so the same press goes through.
    context.force_head_down = true;
    Mark();
    jog->HeadDown();
    // The head goes down in two stages: to the middle level P1 with the rapid speed, then to P2
    // with the processing speed of 300. A single wait follows both.
    EXPECT_THAT(Sent(), ElementsAre("S 1200", "SP 10", "P1", "S 1200", "P2", "S 300", "WP"));
    EXPECT_EQ(State().HeadState, 2);
    Mark();
    // The two presses share one mark and their order matters: the first starts at the cut level
    // and so opens with S 300, the second starts from the middle level and opens with S 1200.
    jog->HeadMiddle();
    jog->HeadUp();
    // At the cut level the processing speed is the one sent.
    EXPECT_THAT(Sent(), ElementsAre("S 300", "SP 10", "P1", "S 1200", "WP", "S 1200", "SP 10", "P0",
                                    "S 1200", "WP"));
    EXPECT_EQ(State().HeadState, 0);
}

TEST_F(JogMachinery, TheCameraShiftMovesTheToolUnderTheCameraAndBackWithTheShownPositionKept) {
    State().Proc.CAMERAEXIST = 1;
    State().Proc.CMROFFST = {10, 5};
    // The spindle is stopped here, so without this answer the head would stay up and the shift
    // back to the tool would not be seen.
    context.force_head_down = true;
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    ASSERT_EQ(Mach_MoveTo({20, 30}, current), 0);
    Mark();
    // The toggle moves the head by the camera offset, from (20, 30) to (30, 35), while the boxes
    // go on showing the point being looked at. It answers 1 when switching off as well, so the
    // result is not the camera's state.
    ASSERT_EQ(jog->ToggleCameraView(), 1);
    EXPECT_TRUE(context.camera_shown);
    EXPECT_EQ(Shown(), "20.0000 30.0000");
    jog->HeadDown();
    EXPECT_EQ(Shown(), "20.0000 30.0000");
    // Pending means that the camera offset was taken back for the lowered tool and is due again
    // when the head goes up.
    EXPECT_TRUE(jog->CameraShiftPending);
    jog->HeadUp();
    EXPECT_EQ(Shown(), "20.0000 30.0000");
    EXPECT_FALSE(jog->CameraShiftPending);
    // On, the camera over the point; down, the tool back on it; up, the camera again.
    EXPECT_THAT(Moves(), ElementsAre("M 10000,-5000", "M -10000,5000", "M 10000,-5000"));
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 30);
    ASSERT_EQ(jog->ToggleCameraView(), 1);
    EXPECT_EQ(State().CAMERAON, 0);
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 20);
    EXPECT_EQ(Shown(), "20.0000 30.0000");
}

TEST_F(JogMachinery, TheStoredPositionsAreReachedWithTheDisplayOffset) {
    State().Proc.P1ABS = {50, -60};
    State().Proc.P2 = {40, 30};
    State().Proc.P0ABS = {5, -5};
    ASSERT_EQ(Connect(), 0);
    jog->MoveToStored(TStoredPosition::P1);
    jog->MoveToStored(TStoredPosition::P2);
    jog->MoveToStored(TStoredPosition::Retreat);
    // The lines are relative and start at machine (0, 0). P1 is at (50, -60); P2 counts from it
    // and ends at (90, -30); the retreat point is in machine coordinates, so reaching (5, -5)
    // takes -85 in X and +25 in Y, sent as -25000.
    EXPECT_THAT(Moves(), ElementsAre("M 50000,60000", "M 40000,-30000", "M -85000,-25000"));
    // Three moves give only two follow-ups.
    EXPECT_THAT(context.snapshots, ElementsAre(1000, 1000));
}

// No machine is connected: KeyPressed only translates a key to a button. Its second argument says
// whether the jog frame has the key, which Return and Escape do not need.
TEST_F(JogMachinery, AHeldKeyMovesOnceAndJogKeysActOnlyInsideTheJogFrame) {
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Left, true), TJogButton::Left);
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Left, true), TJogButton::None);
    jog->KeyReleased();
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Left, true), TJogButton::Left);
    jog->KeyReleased();
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Up, false), TJogButton::None);
    // No release comes before this press: a key that was turned away outside the frame does not
    // count as held.
    EXPECT_EQ(jog->KeyPressed(Qt::Key_PageDown, true), TJogButton::Down);
    jog->KeyReleased();
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Return, false), TJogButton::Ok);
    jog->KeyReleased();
    EXPECT_EQ(jog->KeyPressed(Qt::Key_Escape, false), TJogButton::Cancel);
}

} // namespace

// One jog step for every dialog: left and right along X, back (away from the user) up the CAD
// Y axis, prev towards the user; a button that jogs nothing in XY has no direction.
TEST(JogStep, EachDirectionMovesOneAxisByTheStep) {
    using manual::TJogButton;
    using manual::TJogDirection;
    const struct {
        TJogButton button;
        TJogDirection direction;
        double x, y;
    } cases[] = {
        {TJogButton::Left, TJogDirection::Left, 9.5, 20},
        {TJogButton::Right, TJogDirection::Right, 10.5, 20},
        {TJogButton::Back, TJogDirection::Back, 10, 20.5},
        {TJogButton::Prev, TJogDirection::Prev, 10, 19.5},
    };
    for (const auto& c : cases) {
        TJogDirection found = TJogDirection::Left;
        ASSERT_TRUE(manual::JogDirectionOf(c.button, found));
        EXPECT_EQ(found, c.direction);
        const machine::TPoint target = manual::JogStepTarget({10, 20}, c.direction, 0.5);
        EXPECT_DOUBLE_EQ(target.x, c.x);
        EXPECT_DOUBLE_EQ(target.y, c.y);
    }
    // When there is no direction the output argument must keep its value, so it starts with one
    // that a stray write of the first direction would change.
    TJogDirection untouched = TJogDirection::Prev;
    for (TJogButton none : {TJogButton::None, TJogButton::Up, TJogButton::Ok})
        EXPECT_FALSE(manual::JogDirectionOf(none, untouched));
    EXPECT_EQ(untouched, TJogDirection::Prev);
}
