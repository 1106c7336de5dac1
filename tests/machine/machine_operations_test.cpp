// The machine operations against the simulated machine: the command lines it received, and
// the machine state they leave.

#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/result_codes.h"
#include "simulated_machine.h"

#include <gmock/gmock.h>

using machine::TPoint;
using machine_testing::Lines;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

class MachineOperations : public machine_testing::SimulatedMachine {};

TEST_F(MachineOperations, ConnectingClearsTheLinkSetsTheMachineUpAndReadsItsPosition) {
    ASSERT_EQ(Mach_Open(), 0);
    const Lines sent = Logged();
    EXPECT_THAT(sent,
                ElementsAre("C", "TP0 0,0", "OF 0,0", "ZP1 37400", "ZP2 38500", "ZP3 5000", "ZP4 0",
                            "ZP5 0", "ZS1 300", "ZS2 60", "P0", "S 1200", "SR 0", "S 1200", "RP"));
    EXPECT_TRUE(State().PositionValid);
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_FALSE(State().SpindleOn);
}

// A move whose step count the machine's 32-bit counter cannot hold is an error, never sent
// wrapped as a short move (at 2.3283064e-9 mm a step, 10 mm went out as "M 67,67"), and a
// skewed axis's count is held to the same.
TEST_F(MachineOperations, AMoveOfMoreStepsThanTheMachineCountsIsRefusedUnsent) {
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    const struct {
        double resolution;
        double origin_cross;
        TPoint target;
    } cases[] = {
        {2.3283064e-9, 90, {10, -10}},
        {0.001, 90, {3e6, -10}},
        {0.001, 90, {-3e6, -10}},
        {0.001, 80, {0, -2.14e6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.x);
        State().Proc.XResolt = State().Proc.YResolt = c.resolution;
        State().Proc.OriginCross = c.origin_cross;
        machine::CommState().CommError = false;
        EXPECT_EQ(Mach_MoveTo(c.target, current), machine::kStepOverflow);
    }
    EXPECT_THAT(Sent(), testing::Each(testing::Not(testing::StartsWith("M "))));
    EXPECT_THAT(scripted.messages().back().text, testing::HasSubstr("more steps"));
}

TEST_F(MachineOperations, HeadDownFromTheTopToTheCutLevelPassesLevelOneOnTypeTwo) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_HeadDown(2, 0), 0);
    EXPECT_THAT(Sent(), ElementsAre("P1", "P2", "S 300"));
    EXPECT_EQ(State().HeadState, 2);
    Mark();
    // Already there: nothing is sent.
    EXPECT_EQ(Mach_HeadDown(2, 0), 0);
    EXPECT_EQ(Mach_HeadUp(0, 0), 0);
    EXPECT_THAT(Sent(), ElementsAre("P0", "S 1200"));
    EXPECT_EQ(State().HeadState, 0);
}

TEST_F(MachineOperations, TypeSixHasNoIntermediateLevel) {
    Prepare(6);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_HeadDown(1, 0), 0);
    EXPECT_EQ(Mach_HeadDown(2, 0), 0);
    EXPECT_EQ(Mach_HeadUp(1, 0), 0);
    EXPECT_THAT(Sent(), ElementsAre("P2", "S 300", "P0", "S 1200"));
}

TEST_F(MachineOperations, HeadWaitsGoToTheMachineAsQueuedPauses) {
    State().Proc.DownWait = 150;
    State().Proc.UpWait = 80;
    State().Proc.DrillWait = 40;
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_DrillOnce(), 0);
    EXPECT_THAT(Sent(),
                ElementsAre("P1", "P2", "DW 150", "S 300", "DW 40", "P0", "DW 80", "S 1200"));
}

TEST_F(MachineOperations, MoveToSendsTheStepsFromTheStoredPositionInMachineAxes) {
    State().Proc.P1ABS = {20, -30};
    ASSERT_EQ(Connect(), 0);
    TPoint current{-20, 30};
    // Absolute (30, -25) mm is (30000, 25000) steps with the machine's Y pointing down.
    EXPECT_EQ(Mach_MoveTo({10, 5}, current), 0);
    EXPECT_EQ(Mach_MoveTo({10.5, 4}, current), 0);
    EXPECT_THAT(Sent(), ElementsAre("M 30000,25000", "M 500,1000"));
    EXPECT_DOUBLE_EQ(current.x, 10.5);
    EXPECT_DOUBLE_EQ(State().CurrentPos.y, 4);
    EXPECT_EQ(State().StepPos.x, 30500);
    EXPECT_EQ(State().StepPos.y, 26000);
}

TEST_F(MachineOperations, MoveBeyondTheTravelIsReportedAndTheNextMoveReadsThePositionFirst) {
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    EXPECT_EQ(Mach_MoveTo({-5, 0}, current), machine::kBeyondTravel);
    // The main program's build sends the head to its Z origin after a refused move, and the
    // head up and the spindle off before the user is told.
    EXPECT_THAT(Sent(), ElementsAre("M -5000,0", "O3", "P0", "SR 0"));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, "The machine refused a move beyond its travel.");
    EXPECT_DOUBLE_EQ(current.x, 0);
    EXPECT_FALSE(State().PositionValid);

    // Outside a manual operation nothing goes out after the failure.
    Mark();
    EXPECT_EQ(Mach_MoveTo({1, 0}, current), machine::kNotConnected);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(scripted.messages().size(), 1u);

    // A manual operation tries again, from the position the machine reports.
    machine::CommState().ManualOperation = true;
    EXPECT_EQ(Mach_MoveTo({1, 0}, current), 0);
    EXPECT_THAT(Sent(), ElementsAre("RP", "M 1000,0"));
}

TEST_F(MachineOperations, StopRequestRefusesCommandsUnlessAManualOperationRuns) {
    ASSERT_EQ(Connect(), 0);
    machine::CommState().StopRequest = true;
    EXPECT_EQ(Mach_SetSpeed(500), machine::kStopped);
    EXPECT_TRUE(Sent().empty());
    machine::CommState().ManualOperation = true;
    EXPECT_EQ(Mach_SetSpeed(500), 0);
    EXPECT_THAT(Sent(), ElementsAre("S 500"));
}

// The speed counts thousands of rpm; the line's SPDLLIMIT holds rpm.
TEST_F(MachineOperations, SpindleStartsOnceWithinItsRangeAndStopsOnce) {
    State().Settings().Tools.Limits.SpindleLower = 5000;
    State().Settings().Tools.Limits.SpindleUpper = 40000;
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_Spindle(1, 45), -1);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text,
              "The spindle speed 45 (x1000 rpm) is outside the machine's range (5 to 40 x1000 "
              "rpm).");
    EXPECT_EQ(Mach_Spindle(1, 4), -1) << "4000 rpm lies below 5000";
    EXPECT_EQ(Mach_Spindle(1, 30), 0);
    EXPECT_EQ(Mach_Spindle(1, 30), 0);
    EXPECT_EQ(Mach_Spindle(0, 0), 0);
    EXPECT_EQ(Mach_Spindle(0, 0), 0);
    EXPECT_THAT(Sent(), ElementsAre("SP 30", "SR 1", "SR 0"));
    EXPECT_EQ(State().LastRPM, 30);
}

TEST_F(MachineOperations, SettingsCommandsSendTheirValues) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_SetSpeed(700), 0);
    EXPECT_EQ(Mach_SetZSpeed(0, 250), 0);
    EXPECT_EQ(Mach_SetZSpeed(1, 40), 0);
    EXPECT_EQ(Mach_SetSpindleSpeed(12), 0);
    EXPECT_EQ(Mach_SendPM(3), 0);
    EXPECT_EQ(Mach_ToolCheckMode(1), 0);
    EXPECT_EQ(Mach_Air(0), 0);
    EXPECT_EQ(Mach_Air(2), -1);
    EXPECT_EQ(Mach_WaitPend(machine::kWaitAfterMove), 0);
    EXPECT_EQ(Mach_WaitPend(1), 0);
    EXPECT_THAT(Sent(),
                ElementsAre("S 700", "ZS1 250", "ZS2 40", "SP 12", "PM 3", "DM 1", "AR 0", "WP"));
    EXPECT_EQ(State().PMValue, 3);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text, "The value 2 is not 0 or 1.");
}

TEST_F(MachineOperations, ToolChangeGoesToTheMachineOnTypesWithAChanger) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_ChangeTool(3), 0);
    EXPECT_THAT(Sent(), ElementsAre("T3"));
    EXPECT_EQ(State().Proc.CurATC, 3);

    Mach_Close();
    Prepare(8);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_ChangeTool(4), 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(State().Proc.CurATC, 4);
}

TEST_F(MachineOperations, OriginReturnAndPositionRead) {
    State().Proc.P1ABS = {10, -10};
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    ASSERT_EQ(Mach_MoveTo({5, 5}, current), 0);
    EXPECT_EQ(Mach_ReadPosition(), 0);
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, 5);
    EXPECT_DOUBLE_EQ(State().CurrentPos.y, 5);
    Mark();
    EXPECT_EQ(Mach_ReturnOrigin(), 0);
    EXPECT_THAT(Sent(), ElementsAre("O3", "O0", "WP"));
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, -10);
    EXPECT_DOUBLE_EQ(State().CurrentPos.y, 10);
    EXPECT_EQ(State().StepPos.x, 0);
}

TEST_F(MachineOperations, CutDepthAndZLevelAdjustmentStayWithinTheZSoftLimit) {
    ASSERT_EQ(Connect(), 0);
    // T 40, board 1.6, underlay 0: surface 38.4 mm, cut level at depth 0.2 38.6 mm.
    EXPECT_EQ(Mach_SetCutDepth(0.2), 0);
    int result = 1;
    EXPECT_NEAR(Mach_AdjustZ(-0.05, &result), -0.05, 1e-9);
    EXPECT_EQ(result, 0);
    EXPECT_THAT(Sent(), ElementsAre("ZP2 38600", "ZP2 38550", "ZP1 38550"));

    Mark();
    State().SoftLimits().ZSLimit = 38000;
    EXPECT_NEAR(Mach_AdjustZ(0.1, &result), 38.0 - 38.6, 1e-9);
    EXPECT_THAT(Sent(), ElementsAre("ZP2 38000", "ZP1 19000"));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text,
              "The Z level 38650 lies beyond the Z soft limit 38000; the soft limit is used.");
}

TEST_F(MachineOperations, CameraLevelNeedsACameraHeightOnATypeWithACameraLevel) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_SetCameraLevel(1), 1);
    State().Proc.CMRHEIGHT = 10;
    EXPECT_EQ(Mach_SetCameraLevel(1), 0);
    EXPECT_EQ(Mach_SetCameraLevel(0), 0);
    // 40 - (10 + 1.6 + 0) mm, then the stored level 1.
    EXPECT_THAT(Sent(), ElementsAre("ZP1 28400", "ZP1 37400"));
}

TEST_F(MachineOperations, SurfaceDetectionMeasuresAtLevelOne) {
    ASSERT_EQ(Connect(), 0);
    double z = -1;
    EXPECT_EQ(Mach_DetectSurface(z), 0);
    EXPECT_THAT(Sent(), ElementsAre("P1", "S 1200", "NS", "P0", "S 1200"));
    EXPECT_DOUBLE_EQ(z, 0);
}

// A run over a height map moves the cut level during a cut: the level is set, and the head
// sent there at once when it is down; the same level again sends nothing.
TEST_F(MachineOperations, TheCutLevelFollowsASurfaceTheHeadGoingThereWhenDown) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_SetCutLevel(38.45), 0);
    EXPECT_EQ(Mach_SetCutLevel(38.45), 0);
    ASSERT_EQ(Mach_HeadDown(2, 0), 0);
    Mark();
    EXPECT_EQ(Mach_SetCutLevel(38.5504), 0);
    EXPECT_EQ(Mach_SetCutLevel(38.5504), 0);
    State().SoftLimits().ZSLimit = 38000;
    EXPECT_EQ(Mach_SetCutLevel(38.7), 0);
    EXPECT_THAT(Sent(), ElementsAre("ZP2 38550", "P2", "ZP2 38000", "P2"));
    EXPECT_EQ(State().ZLevel[2], 38000);
    EXPECT_EQ(State().Proc.CutDepth, 0.1) << "the line's own depth stays";
}

TEST_F(MachineOperations, SolderFeedOnlyOnTheTypesWithAFeeder) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_FeedSolder(100, 50, 2), 0);
    EXPECT_TRUE(Sent().empty());
    Mach_Close();
    Prepare(8);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Mach_FeedSolder(100, 50, 2), 0);
    EXPECT_THAT(Sent(), ElementsAre("FS 100,50,2"));
}

TEST_F(MachineOperations, OperationsDoNothingForTypesWithoutTheCommandLayer) {
    Prepare(4);
    EXPECT_EQ(Mach_Open(), 0);
    TPoint current;
    EXPECT_EQ(Mach_MoveTo({1, 1}, current), 0);
    EXPECT_EQ(Mach_HeadDown(2, 0), 0);
    EXPECT_TRUE(Logged().empty());
    EXPECT_FALSE(machine::LinkOpen());
}

// No machine line chosen (type 0, its settings never read): nothing may look done that never
// reached a machine. Every operation fails with its message; closing has nothing to end.
TEST_F(MachineOperations, EveryOperationFailsWithItsMessageWhileNoMachineIsSetUp) {
    State().Reset();
    ASSERT_EQ(State().Proc.Type, 0);
    TPoint current;
    double z = 0;
    const struct {
        const char* name;
        int (*run)(TPoint&, double&);
    } operations[] = {
        {"Mach_Open", [](TPoint&, double&) { return Mach_Open(); }},
        {"Mach_MoveTo",
         [](TPoint& c, double&) {
             return Mach_MoveTo({1, 1}, c);
         }},
        {"Mach_MoveToAbs",
         [](TPoint& c, double&) {
             return Mach_MoveToAbs({1, 1}, {}, c);
         }},
        {"Mach_HeadUp", [](TPoint&, double&) { return Mach_HeadUp(0, 0); }},
        {"Mach_HeadDown", [](TPoint&, double&) { return Mach_HeadDown(2, 0); }},
        {"Mach_DrillOnce", [](TPoint&, double&) { return Mach_DrillOnce(); }},
        {"Mach_Spindle", [](TPoint&, double&) { return Mach_Spindle(1, 30); }},
        {"Mach_SetSpindleSpeed", [](TPoint&, double&) { return Mach_SetSpindleSpeed(30); }},
        {"Mach_SetSpeed", [](TPoint&, double&) { return Mach_SetSpeed(500); }},
        {"Mach_SetZSpeed", [](TPoint&, double&) { return Mach_SetZSpeed(0, 200); }},
        {"Mach_SetCutDepth", [](TPoint&, double&) { return Mach_SetCutDepth(0.2); }},
        {"Mach_ChangeTool", [](TPoint&, double&) { return Mach_ChangeTool(1); }},
        {"Mach_ReadPosition", [](TPoint&, double&) { return Mach_ReadPosition(); }},
        {"Mach_ReturnOrigin", [](TPoint&, double&) { return Mach_ReturnOrigin(); }},
        {"Mach_WaitPend", [](TPoint&, double&) { return Mach_WaitPend(machine::kWaitAfterMove); }},
        {"Mach_DetectSurface", [](TPoint&, double& z) { return Mach_DetectSurface(z); }},
    };
    for (const auto& operation : operations) {
        const std::size_t before = scripted.messages().size();
        EXPECT_EQ(operation.run(current, z), machine::kNotSetUp) << operation.name;
        ASSERT_EQ(scripted.messages().size(), before + 1) << operation.name;
        EXPECT_NE(scripted.messages().back().text.find("No machine is set up"), std::string::npos)
            << operation.name << ": " << scripted.messages().back().text;
    }
    const std::size_t shown = scripted.messages().size();
    EXPECT_EQ(Mach_Close(), 0);
    EXPECT_EQ(scripted.messages().size(), shown);
    EXPECT_TRUE(Logged().empty()) << "no simulated machine was started";
}

TEST_F(MachineOperations, ClosingRaisesTheHeadStopsTheSpindleAndClosesTheLink) {
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(Mach_Spindle(1, 10), 0);
    ASSERT_EQ(Mach_HeadDown(2, 0), 0);
    Mark();
    EXPECT_EQ(Mach_Close(), 0);
    EXPECT_THAT(Sent(), ElementsAre("P0", "S 1200", "SR 0"));
    EXPECT_FALSE(machine::LinkOpen());
}

} // namespace
