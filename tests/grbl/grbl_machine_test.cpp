// The GRBL machine through the machine interface, driving the simulated controller in its own
// process: connecting (homing or unlocking), the position read back after a jog, moves outside
// the travel refused before anything is sent, the surface probe, GRBL's refusals and alarms
// told in its words, what the machine lacks told plainly, and the lost link.

#include "grbl_machine_fixture.h"

#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "machine/machine_types.h"
#include "machine/run/link_run_machine.h"

#include <algorithm>

namespace grbl_test {
namespace {

using machine::TPoint;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

class GrblMachine : public GrblMachineFixture {};

TEST_F(GrblMachine, ConnectingReadsTheTravelAndLeavesTheHeadUp) {
    Open();
    ASSERT_NE(machine_->Link(), nullptr);
    const grbl::TGrblSettings& settings = machine_->Link()->Settings();
    EXPECT_DOUBLE_EQ(settings.Travel.X, 200);
    EXPECT_DOUBLE_EQ(settings.Travel.Y, 200);
    EXPECT_DOUBLE_EQ(settings.Travel.Z, 200);
    EXPECT_TRUE(machine_->Status().Connected());
    EXPECT_TRUE(machine_->Status().PositionKnown());
    EXPECT_EQ(LogLines().back(), Move("G0", 0, 0, 5)) << "the head at the safe height";
    EXPECT_FALSE(machine_->State().SpindleOn);

    EXPECT_EQ(machine_->Connection().Close(), machine::kOk);
    EXPECT_EQ(machine_->Link(), nullptr);
    EXPECT_FALSE(machine_->Status().Connected());
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// The speeds and accelerations of the controller's $$ are the line's timing once a connection
// read them (the lower of X's and Y's for the XY axes); before any, the type's row holds.
TEST_F(GrblMachine, TheTimingTakesTheControllersSpeedsAndAccelerations) {
    Start();
    machine_->State().Proc.Type = machine::kGrblMachineType; // as the line's settings give it
    const machine::TMotionLimits row =
        machine::MotionLimitsOf(machine::MachineTypeRow(machine::kGrblMachineType));
    EXPECT_FALSE(machine_->Status().ReportedMotionLimits()) << "nothing reported yet";
    mware::TToolParamSet timing = machine_run::CurrentLineTiming();
    EXPECT_DOUBLE_EQ(timing.xy_speed_limit, row.MaxXySpeed);
    EXPECT_DOUBLE_EQ(timing.xy_acceleration, row.XyAcceleration);

    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    for (const char* setting : {"$110=1200", "$111=900", "$112=300", "$120=40", "$121=25", "$122=8"})
        ASSERT_TRUE(machine_->Link()->Command(setting)) << setting;
    ASSERT_EQ(machine_->Connection().Close(), machine::kOk);
    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    const std::optional<machine::TMotionLimits> reported = machine_->Status().ReportedMotionLimits();
    ASSERT_TRUE(reported);
    EXPECT_DOUBLE_EQ(reported->MaxXySpeed, 900);
    EXPECT_DOUBLE_EQ(reported->MaxZSpeed, 300);
    EXPECT_DOUBLE_EQ(reported->XyAcceleration, 25);
    EXPECT_DOUBLE_EQ(reported->ZAcceleration, 8);
    timing = machine_run::CurrentLineTiming();
    EXPECT_DOUBLE_EQ(timing.xy_speed_limit, 900);
    EXPECT_DOUBLE_EQ(timing.xy_acceleration, 25);
    ASSERT_EQ(machine_->Connection().Close(), machine::kOk);
    EXPECT_TRUE(machine_->Status().ReportedMotionLimits()) << "the last connection's hold";
}

// Homing on ($22=1): "$H" at every connection; homing off and the controller locked by an
// alarm (a reset while it moved): "$X".
TEST_F(GrblMachine, ConnectingHomesOrUnlocksAsTheControllerIsSetUp) {
    struct Case {
        const char* name;
        bool homing;
    } const cases[] = {{"homing on", true}, {"alarm after a reset in motion", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        grbl::TGrblLink& link = *machine_->Link();
        if (c.homing) {
            ASSERT_TRUE(link.Command("$22=1")) << link.LastError();
        } else {
            ASSERT_TRUE(link.Command("G0 X-100")) << link.LastError();
            ASSERT_TRUE(link.Reset()) << link.LastError();
            ASSERT_TRUE(link.Poll());
            ASSERT_EQ(link.Status().State, grbl::TState::Alarm);
        }
        ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
        EXPECT_EQ(machine_->Link()->Status().State, grbl::TState::Idle);
        const std::vector<std::string> log = LogLines();
        EXPECT_EQ(std::count(log.begin(), log.end(), "$H X0.000 Y0.000 Z0.000"), c.homing ? 1 : 0);
        EXPECT_TRUE(services_.messages().empty()) << Messages();
        machine_->Connection().Close();
        process_.Stop();
    }
}

TEST_F(GrblMachine, AJogEndsWhereAskedAndThePositionReadsBack) {
    OpenWithWorkOrigin(-100, -100, -20);
    TPoint current;
    ASSERT_EQ(machine_->Jog().Jog({12.5, -7}, current), machine::kOk) << Messages();
    EXPECT_DOUBLE_EQ(current.x, 12.5);
    EXPECT_DOUBLE_EQ(current.y, -7);
    machine_->State().CurrentPos = {};
    ASSERT_EQ(machine_->Position().ReadPosition(), machine::kOk);
    EXPECT_DOUBLE_EQ(machine_->State().CurrentPos.x, 12.5);
    EXPECT_DOUBLE_EQ(machine_->State().CurrentPos.y, -7);
    EXPECT_DOUBLE_EQ(machine_->State().Proc.P1ABS.x, -100) << "the work origin";
    EXPECT_EQ(NewLogLines(), (std::vector<std::string>{Move("$J", -87.5, -107, -15)}));

    // Back to the origin: the head up first, then XY in rapid motion.
    ASSERT_EQ(machine_->Position().ReturnOrigin(), machine::kOk) << Messages();
    EXPECT_EQ(NewLogLines().back(), Move("G0", -100, -100, -15));
}

// Soft limits on, travel 200 mm each way from 0 down: the work origin at (-100, -100, -20).
TEST_F(GrblMachine, AMoveOutsideTheTravelIsRefusedBeforeAnythingIsSent) {
    OpenWithWorkOrigin(-100, -100, -20);
    struct Case {
        const char* name;
        const char* axis;
        std::function<int(grbl::TGrblMachine&)> move;
    } const cases[] = {
        {"move beyond X's end", "X = 150 mm",
         [](grbl::TGrblMachine& m) {
             TPoint current;
             return m.Moves().MoveTo({150, 0}, current);
         }},
        {"jog beyond Y's start", "Y = -120 mm",
         [](grbl::TGrblMachine& m) {
             TPoint current;
             return m.Jog().Jog({0, -120}, current);
         }},
        {"cut deeper than Z reaches", "Z = -185 mm",
         [](grbl::TGrblMachine& m) {
             m.Surface().SetCutDepth(185);
             return m.Moves().HeadDown(2, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine::TManualOperationScope manual;
        EXPECT_EQ(c.move(*machine_), machine::kOutOfRange);
        EXPECT_TRUE(contains(LastMessage(), c.axis)) << LastMessage();
        EXPECT_TRUE(contains(LastMessage(), "travel of 0 to -200 mm")) << LastMessage();
        EXPECT_TRUE(contains(LastMessage(), "nothing was sent")) << LastMessage();
        ASSERT_EQ(machine_->Position().WaitPending(machine::kWaitQueued), machine::kOk);
        EXPECT_TRUE(NewLogLines().empty()) << NewLogLines().front();
        EXPECT_DOUBLE_EQ(machine_->State().CurrentPos.x, 0);
        EXPECT_DOUBLE_EQ(machine_->State().CurrentPos.y, 0);
    }
    machine_->Surface().SetCutDepth(0.1);
}

// The probe goes down from the head's point; the surface's height there is the answer (the
// simulator finds it to 0.01 mm), and the head goes back up.
TEST_F(GrblMachine, TheSurfaceProbeFindsTheSurfaceUnderTheHead) {
    struct Case {
        const char* surface;
        TPoint at;
        double height;
    } const cases[] = {
        {"flat:-3", {0, 0}, -3},
        {"plane:-4,0.02,0", {50, 0}, -3},
        {"plane:-1,0,-0.01", {0, 100}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        Open({"--speed", "100", "--surface", c.surface});
        TPoint current;
        ASSERT_EQ(machine_->Moves().MoveTo(c.at, current), machine::kOk);
        double z = 0;
        ASSERT_EQ(machine_->Surface().DetectSurface(z), machine::kOk) << Messages();
        EXPECT_NEAR(z, c.height, 0.011);
        EXPECT_EQ(LogLines().back(), Move("G0", c.at.x, c.at.y, 5));
        machine_->Connection().Close();
        process_.Stop();
    }
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// The height map's probe: down to the probe's lift, G38.2 from there, back to the lift; the
// height is the touched work Z, the surface's height over the work's zero. A probe that
// touches nothing (ALARM:5) is told in GRBL's words and finds no surface.
TEST_F(GrblMachine, TheSurfaceHeightIsTheTouchedWorkZProbedFromTheLift) {
    struct Case {
        const char* surface;
        double lift;
        int result;
        double height;
    } const cases[] = {
        {"flat:-0.3", 2, machine::kOk, -0.3},
        {"flat:1.25", 4, machine::kOk, 1.25},
        {"flat:-30", 2, machine::kMachineError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface);
        line_settings_.ProbeLift = c.lift;
        Open({"--speed", "100", "--surface", c.surface});
        const std::size_t logged = LogLines().size();
        const std::size_t told = services_.messages().size();
        double height = 0;
        EXPECT_EQ(machine_->Surface().SurfaceHeight(height), c.result) << Messages();
        const std::vector<std::string> lines = LogLines();
        ASSERT_GT(lines.size(), logged);
        EXPECT_EQ(lines[logged], Move("G0", 0, 0, c.lift)) << "the probe starts at its lift";
        if (c.result == machine::kOk) {
            EXPECT_NEAR(height, c.height, 0.0006);
            EXPECT_EQ(lines.back(), Move("G0", 0, 0, c.lift)) << "and rises back to it";
            EXPECT_EQ(services_.messages().size(), told) << Messages();
        } else {
            EXPECT_TRUE(contains(LastMessage(), "ALARM:5")) << Messages();
        }
        machine_->Connection().Close();
        process_.Stop();
    }
}

// A probe that touches nothing is GRBL's ALARM:5: told in GRBL's words, and afterwards nothing
// is sent but the safe state until the machine is connected again.
TEST_F(GrblMachine, AnAlarmIsToldAndNothingMoreIsSent) {
    Open({"--speed", "100", "--surface", "flat:-30"});
    double z = 0;
    EXPECT_EQ(machine_->Surface().DetectSurface(z), machine::kEmergencyStop);
    EXPECT_TRUE(contains(LastMessage(), "ALARM:5")) << Messages();
    EXPECT_FALSE(machine_->Status().Connected());
    EXPECT_EQ(LogLines().back(), Move("G0", 0, 0, 5)) << "the head back up after the alarm";
    const std::size_t told = services_.messages().size();
    const std::size_t logged = LogLines().size();
    machine::TManualOperationScope manual;
    TPoint current;
    EXPECT_EQ(machine_->Moves().MoveTo({10, 10}, current), machine::kNotConnected);
    EXPECT_EQ(machine_->Tools().Spindle(1, 10), machine::kNotConnected);
    EXPECT_EQ(services_.messages().size(), told) << "told once";
    EXPECT_EQ(LogLines().size(), logged);
    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << "connected again it works";
    EXPECT_EQ(machine_->Moves().MoveTo({-10, -10}, current), machine::kOk);
}

// A line GRBL refuses (error:20, M7 is no command of it) is told with GRBL's meaning of the
// code in the user's language.
// The controller's travel made shorter behind the machine's back: GRBL refuses the jog
// (error:15), the jog is cancelled and the refusal told in GRBL's words; nothing moved.
TEST_F(GrblMachine, AJogTheControllerRefusesIsCancelledAndTold) {
    OpenWithWorkOrigin(-100, -100, -20);
    ASSERT_TRUE(machine_->Link()->Command("$130=150"));
    machine::TManualOperationScope manual;
    TPoint current;
    EXPECT_EQ(machine_->Jog().Jog({-60, 0}, current), machine::kMachineError);
    EXPECT_TRUE(contains(LastMessage(), "error:15")) << Messages();
    const std::vector<std::string> log = NewLogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("$J", 0) == 0; }),
              0);
    EXPECT_TRUE(machine_->Status().Connected()) << "a refusal is no alarm";
}

// After a failure the gate refuses further commands outside a manual operation, but the safe
// state (spindle off, head up) and the end of the connection still go out.
TEST_F(GrblMachine, AfterAFailureOnlyTheSafeStateGoesOut) {
    OpenWithWorkOrigin(-100, -100, -20);
    TPoint current;
    ASSERT_EQ(machine_->Tools().Spindle(1, 10), machine::kOk);
    ASSERT_EQ(machine_->Moves().HeadDown(2, 0), machine::kOk);
    EXPECT_EQ(machine_->Moves().MoveTo({150, 0}, current), machine::kOutOfRange);
    EXPECT_EQ(machine_->Moves().MoveTo({10, 0}, current), machine::kNotConnected);
    EXPECT_EQ(machine_->Moves().HeadDown(1, 0), machine::kNotConnected);
    EXPECT_EQ(machine_->Tools().Spindle(0, 0), machine::kOk);
    EXPECT_EQ(machine_->Moves().HeadUp(0, 0), machine::kOk);
    EXPECT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
    EXPECT_EQ(Motions(NewLogLines()),
              (std::vector<std::string>{Move("G0", -100, -100, -19), Move("G1", -100, -100, -20.1),
                                        Move("G0", -100, -100, -15)}));
    EXPECT_FALSE(machine_->State().SpindleOn);
}

// Each adjustment moves the work's Z zero by its delta (deeper for a positive one); the
// answer is the whole adjustment against the nominal cut level.
TEST_F(GrblMachine, AdjustingZMovesTheWorksZeroByTheDelta) {
    Open();
    const double before = machine_->Link()->Status().WorkOffset.Z;
    struct Case {
        double delta;
        double total;
    } const cases[] = {{0.05, 0.05}, {0.1, 0.15}, {-0.2, -0.05}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        int result = -99;
        EXPECT_NEAR(machine_->Surface().AdjustZ(c.delta, &result), c.total, 1e-9);
        EXPECT_EQ(result, machine::kOk) << Messages();
        ASSERT_TRUE(machine_->Link()->Poll());
        EXPECT_NEAR(machine_->Link()->Status().WorkOffset.Z, before - c.total, 1e-9);
        EXPECT_NEAR(machine_->Link()->Status().WorkPosition.Z, 5 + c.total, 1e-9)
            << "the head stands higher above the deeper zero";
    }
}

// The camera's height is the line's (work Z above the work's zero): while the camera level is
// on, level 1 is that height, so a move to level 1 takes the camera there; off, or on a line
// without a camera height, level 1 is the clearance again. Setting the level sends nothing.
TEST_F(GrblMachine, TheCameraLevelIsTheLinesCameraHeightWhileItIsOn) {
    Open();
    const double clearance = machine_->ClearanceZ();
    constexpr double kCameraHeight = 3.25;
    const struct {
        double height; // the line's CMRHEIGHT
        int on;
        int answer; // 0 taken, 1 not possible
        double level_one;
    } cases[] = {
        {0, 1, 1, clearance},
        {kCameraHeight, 1, 0, kCameraHeight},
        {kCameraHeight, 0, 0, clearance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " on " << c.on);
        machine_->State().Proc.CMRHEIGHT = c.height;
        ASSERT_EQ(machine_->Position().WaitPending(machine::kWaitQueued), machine::kOk);
        const std::size_t logged = LogLines().size();
        EXPECT_EQ(machine_->Surface().SetCameraLevel(c.on), c.answer);
        ASSERT_EQ(machine_->Position().WaitPending(machine::kWaitQueued), machine::kOk);
        EXPECT_EQ(LogLines().size(), logged) << "nothing moved by the setting alone";
        ASSERT_EQ(machine_->Moves().HeadDown(1, 0), machine::kOk) << Messages();
        ASSERT_EQ(machine_->Position().WaitPending(machine::kWaitQueued), machine::kOk);
        EXPECT_EQ(LogLines().back(), Move("G0", 0, 0, c.level_one));
        ASSERT_EQ(machine_->Moves().HeadUp(0, 0), machine::kOk) << Messages();
    }
    // A new connection starts with level 1 the clearance.
    machine_->State().Proc.CMRHEIGHT = kCameraHeight;
    ASSERT_EQ(machine_->Surface().SetCameraLevel(1), 0);
    ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    EXPECT_DOUBLE_EQ(machine_->ClearanceZ(), clearance);
}

TEST_F(GrblMachine, ARefusalIsToldInGrblsWordsInTheUsersLanguage) {
    Open();
    struct Case {
        const char* language;
        const char* text;
    } const cases[] = {
        {"C", "error:20 "},
        {"ja_JP.UTF-8", "error:20 "},
    };
    std::vector<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::ScopedEnv language("LC_ALL", std::string(c.language));
        machine::TManualOperationScope manual;
        EXPECT_EQ(machine_->Command("M7"), machine::kMachineError);
        EXPECT_TRUE(contains(LastMessage(), c.text)) << LastMessage();
        EXPECT_TRUE(contains(LastMessage(), "M7")) << LastMessage();
        texts.push_back(LastMessage());
    }
    EXPECT_NE(texts[0], texts[1]) << "each language its own text";
    EXPECT_TRUE(machine_->Status().Connected()) << "a refusal is no alarm";
}

TEST_F(GrblMachine, WhatTheMachineLacksIsToldAndFails) {
    Open();
    struct Case {
        const char* name;
        std::function<int(grbl::TGrblMachine&)> ask;
        const char* text;
    } const cases[] = {
        {"tool change", [](grbl::TGrblMachine& m) { return m.Tools().ChangeTool(4); },
         "change the tool (pocket 4) by hand"},
        {"solder", [](grbl::TGrblMachine& m) { return m.Tools().FeedSolder(1, 1, 1); },
         "not available on this machine"},
        {"tool check", [](grbl::TGrblMachine& m) { return m.Tools().ToolCheckMode(1); },
         "not available on this machine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.ask(*machine_), 0);
        EXPECT_TRUE(contains(LastMessage(), c.text)) << LastMessage();
    }
}

TEST_F(GrblMachine, TheSpindleRunsAtTheAskedSpeedAndClosingLiftsTheHead) {
    Open();
    ASSERT_EQ(machine_->Tools().Spindle(1, 12), machine::kOk) << Messages();
    ASSERT_TRUE(machine_->Link()->Poll());
    EXPECT_DOUBLE_EQ(machine_->Link()->Status().Spindle, 12000);
    TPoint current;
    ASSERT_EQ(machine_->Moves().MoveTo({-20, -30}, current), machine::kOk);
    ASSERT_EQ(machine_->Moves().HeadDown(2, 0), machine::kOk);
    ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
    EXPECT_EQ(LogLines().back(), Move("G0", -20, -30, 5)) << "the head up before the port closed";
    EXPECT_FALSE(machine_->State().SpindleOn);
}

TEST_F(GrblMachine, ALostLinkIsToldOnceAndNothingMoreIsTried) {
    Open();
    process_.Stop();
    TPoint current;
    EXPECT_EQ(machine_->Moves().MoveTo({-10, -10}, current), machine::kLinkLost);
    EXPECT_TRUE(contains(LastMessage(), "was lost")) << Messages();
    EXPECT_FALSE(machine_->Status().Connected());
    const std::size_t told = services_.messages().size();
    machine::TManualOperationScope manual;
    EXPECT_EQ(machine_->Moves().MoveTo({-20, -10}, current), machine::kNotConnected);
    EXPECT_EQ(services_.messages().size(), told);
    EXPECT_EQ(machine_->Connection().Close(), machine::kOk);
}

} // namespace
} // namespace grbl_test
