// The origin procedures against the simulated machine, with hand-worked corrections.

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "manual_fixture.h"

#include <gmock/gmock.h>

using machine::TPoint;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class OriginProcedures : public manual_testing::ManualFixture {
protected:
    void SetUp() override {
        ManualFixture::SetUp();
        State().Proc.P2 = {40, 30};
        ConnectAtOrigin();
        TPoint current;
        ASSERT_EQ(Mach_MoveTo({5, -3}, current), 0);
        Mark();
    }
};

TEST_F(OriginProcedures, HomeThenTheFoundSecondHoleGiveTheRotationAndSkew) {
    scripted.answer_next(platform::IDYES);
    jog->HomeButton();
    // The origin is the head; the head goes on to the nominal P2.
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.x, 105);
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.y, -103);
    EXPECT_EQ(jog->HomeStep, 1);
    EXPECT_THAT(Moves(), ElementsAre("M 40000,-30000"));

    // The hole was found 1 mm further in X: lengths 50 and sqrt(2581).
    TPoint current = State().CurrentPos;
    ASSERT_EQ(Mach_MoveTo({41, 30}, current), 0);
    Mark();
    jog->HomeButton();
    // cos = (2500 - 2581) / (2 * 40 * 30) = -0.03375, skew 180 - acos = 88.0659 degrees;
    // the skewed nominal P2 (41.0125, 29.9829) lies 0.02388 degrees below the measured one.
    EXPECT_NEAR(State().Proc.CorrectCross, 88.0659, 1e-4);
    EXPECT_NEAR(State().Proc.CorrectDeg, 0.02388, 1e-4);
    EXPECT_EQ(jog->HomeStep, 0);
    // Back to the origin.
    EXPECT_THAT(Moves(), ElementsAre("M -41000,30000"));
    EXPECT_EQ(Shown(), "0.0000 0.0000");
}

TEST_F(OriginProcedures, CancelLeavesTheOriginAndNoKeepsItWithoutMoving) {
    scripted.answer_next(platform::IDCANCEL);
    jog->HomeButton();
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.x, 100);
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.y, -100);
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 5);
    EXPECT_DOUBLE_EQ(State().CurrentPos.y, -3);

    scripted.answer_next(platform::IDNO);
    jog->HomeButton();
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.x, 105);
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 0);
    EXPECT_EQ(jog->HomeStep, 0);
    EXPECT_THAT(Moves(), IsEmpty());
}

TEST_F(OriginProcedures, AnOriginOutsideTheSoftLimitsIsWarnedAndRolledBack) {
    mware::TSoftLimits& limits = State().SoftLimits();
    limits.SLimitFlag = true;
    limits.SLimit0 = {0, -300};
    limits.SLimit1 = {104, 0};
    jog->HomeButton();
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages()[0].text,
              machine::MessageText(32032, {"P1", machine::MessageText(32102)}));
    EXPECT_DOUBLE_EQ(State().Proc.P1ABS.x, 100);
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 5);
    EXPECT_THAT(Moves(), IsEmpty());
}

TEST_F(OriginProcedures, TwoTaughtPointsOnAnUprightLineGiveASmallRotation) {
    State().Proc.Home = 1;
    scripted.answer_next(platform::IDYES);
    jog->Home2Button();
    EXPECT_EQ(jog->HomeStep, 1);
    TPoint current = State().CurrentPos;
    ASSERT_EQ(Mach_MoveTo({10, 10}, current), 0);
    jog->HomeButton();
    EXPECT_EQ(jog->HomeStep, 2);
    ASSERT_EQ(Mach_MoveTo({9, -90}, current), 0);
    jog->HomeButton();
    // From the lower point (9, -90) to (10, 10): atan2(100, 1) = 89.427 degrees, less 90.
    EXPECT_NEAR(State().Proc.CorrectDeg, -0.57294, 1e-5);
    EXPECT_EQ(jog->HomeStep, 0);
}

TEST_F(OriginProcedures, TheRetreatAndP3PointsAreTakenAtTheHead) {
    State().P4 = {1, 1};
    jog->SetRetreatAtHead();
    EXPECT_DOUBLE_EQ(State().Proc.P0ABS.x, 105);
    EXPECT_DOUBLE_EQ(State().Proc.P0ABS.y, -103);
    jog->SetP3AtHead();
    EXPECT_DOUBLE_EQ(State().Settings().Run.P3.x, 105);
    // P4 moved with P3 from the origin.
    EXPECT_DOUBLE_EQ(State().P4.x, 6);
    EXPECT_DOUBLE_EQ(State().Proc.P4ABS.y, -102);
}

} // namespace
