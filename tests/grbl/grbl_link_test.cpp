// The link driving the simulated controller (qxpath-grbl-sim) in its own process on its
// pseudo-terminal, as it would drive a controller on a serial port.

#include "grbl/grbl_link.h"
#include "grbl/sim/grbl_simulator.h"
#include "grbl_machine_fixture.h"
#include "machine/result_codes.h"
#include "machine/serial_transport.h"
#include "machine/simulator_process.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace grbl {
namespace {

// Runs a real link against a simulator process that each test starts for itself: the process gives
// a terminal, a serial transport opens it, and the link talks over that transport. Start stops at
// an open transport, so a test can expect the handshake to fail, while Connect also requires it to
// succeed. Tests then compare two views of the same motion, the status the link reports and the
// move log the simulator writes to the temporary folder.
class GrblLink : public ::testing::Test {
protected:
    // Starts the controller with the options and connects the transport to it.
    void Start(std::vector<std::string> options = {}) {
        std::vector<std::string> arguments = {"--log", log_path()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(process_.Start(QX_GRBL_SIM, arguments, 5000), machine::kOk);
        // The terminal's path comes from the process, so the process has to be started before the
        // settings can be filled in.
        serial_ = std::make_unique<machine::TSerialTransport>(
            machine::TSerialSettings{process_.TerminalPath(), 115200, "8N1"});
        ASSERT_EQ(serial_->Open(), machine::kOk);
        link_ = std::make_unique<TGrblLink>(*serial_, timing_);
    }
    void Connect(std::vector<std::string> options = {"--speed", "100"}) {
        Start(std::move(options));
        ASSERT_TRUE(link_->Connect()) << link_->LastError();
    }
    std::string log_path() const { return folder_.file("moves.log"); }
    std::vector<std::string> LogLines() const { return grbl_test::FileLines(log_path()); }
    // Steps the stream until the controller reports the state (or the stream ends).
    bool StepUntil(TState state) {
        // The bound of 500 steps turns a state that never comes into a failed test instead of a
        // hang. The state is looked at only after a step that is still streaming, so one first
        // reached as the stream ends gives false.
        for (int i = 0; i < 500; ++i) {
            if (link_->Step(20) != TStreamStep::Streaming)
                return false;
            if (link_->Status().State == state)
                return true;
        }
        return false;
    }

    // Declared first so that the locale is set before the simulator starts and until the test
    // ends; error texts are compared word for word.
    testing_support::ScopedEnv language_{"LC_ALL", std::string("C")};
    testing_support::TempDir folder_;
    // Handed to the link when Start builds it, so a test that wants shorter waits changes it
    // before calling Start.
    TLinkTiming timing_;
    machine::TSimulatorProcess process_;
    std::unique_ptr<machine::TSerialTransport> serial_;
    // Members are destroyed in reverse order, so the link goes before the transport it was built
    // on, the transport before the process, and the log's folder after them all.
    std::unique_ptr<TGrblLink> link_;
};

// The simulator's log line of a move ending at (x, y, z).
std::string move(const char* kind, double x, double y, double z) {
    // Uses the simulator's own formatter, so comparisons depend on the move's kind and end point
    // and not on how numbers are written.
    return grbl::sim::MoveLogLine(kind, {x, y, z});
}

TEST_F(GrblLink, ConnectsAndReadsTheSettings) {
    Connect();
    EXPECT_EQ(link_->Version(), "1.1h");
    EXPECT_DOUBLE_EQ(link_->Settings().Travel.X, 200);
    EXPECT_DOUBLE_EQ(link_->Settings().MaxRate.Z, 500);
    EXPECT_DOUBLE_EQ(link_->Settings().Acceleration.Y, 10);
    EXPECT_FALSE(link_->Settings().SoftLimits);
    EXPECT_EQ(link_->Status().State, TState::Idle);
    // A setting changed is what the next reading gives.
    ASSERT_TRUE(link_->Command("$131=150.5")) << link_->LastError();
    // $131 is the travel along Y. The new value is checked after a second Connect on the same
    // link, which reads the settings again.
    ASSERT_TRUE(link_->Connect()) << link_->LastError();
    EXPECT_DOUBLE_EQ(link_->Settings().Travel.Y, 150.5);
}

TEST_F(GrblLink, StreamsAProgramAsTheMoveLogShows) {
    Connect();
    // A zigzag of short lines, an arc and comments: far more than the buffer holds at once.
    std::vector<std::string> program = {"(zigzag)", "G21 G90", "G0 Z1", "G0 X0 Y0",
                                        "G1 Z-0.1 F3000"};
    // The first two entries are equal on purpose: G0 Z1 ends at (0, 0, 1), and G0 X0 Y0 goes
    // nowhere from there but is still logged.
    std::vector<std::string> expected = {move("G0", 0, 0, 1), move("G0", 0, 0, 1),
                                         move("G1", 0, 0, -0.1)};
    for (int i = 1; i <= 60; ++i) {
        // Odd steps lie at Y2 and even ones at Y0: step 1 ends at (0.5, 2), step 2 at (1, 0) and
        // step 60 at (30, 0), where the arc begins.
        const double x = i * 0.5, y = (i % 2) * 2.0;
        char line[64];
        std::snprintf(line, sizeof line, "G1 X%.1f Y%.1f ; step %d", x, y, i);
        program.push_back(line);
        expected.push_back(move("G1", x, y, -0.1));
    }
    program.push_back("G2 X40 Y0 I5 J0");
    expected.push_back(move("G2", 40, 0, -0.1));
    program.push_back("G0 Z1");
    expected.push_back(move("G0", 40, 0, 1));

    std::vector<TStreamProgress> seen;
    ASSERT_TRUE(link_->Stream(program, [&](const TStreamProgress& p) {
        seen.push_back(p);
        return true;
    })) << link_->LastError();
    ASSERT_FALSE(seen.empty());
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].Acknowledged, seen[i - 1].Acknowledged);
    // Every report is checked, not only the last, because a single moment with more bytes under
    // way than the controller's buffer holds could lose characters.
    for (const TStreamProgress& p : seen)
        EXPECT_LE(p.BytesInFlight, kReceiveBufferSize);
    EXPECT_EQ(seen.back().Acknowledged, seen.back().Total);
    // The program has 5 + 60 + 2 = 67 lines, of which 66 are sent. The log has 65, as G21 G90
    // moves nothing.
    EXPECT_EQ(seen.back().Total, program.size() - 1); // the comment line is not sent
    EXPECT_EQ(LogLines(), expected);                  // no overflow noted either
    EXPECT_EQ(link_->Status().State, TState::Idle);
    EXPECT_DOUBLE_EQ(link_->Status().MachinePosition.X, 40);
}

TEST_F(GrblLink, FeedHoldStopsTheHeadAndResumeFinishes) {
    // Speed 1 instead of the default 100 leaves time to catch the move under way: 20 mm at F300
    // take 4 s at the programmed feed.
    Connect({"--speed", "1"});
    ASSERT_TRUE(link_->StartStream({"G21 G90", "G1 X20 F300"}));
    ASSERT_TRUE(StepUntil(TState::Run)) << link_->LastError();
    ASSERT_TRUE(link_->FeedHold());
    ASSERT_TRUE(StepUntil(TState::Hold)) << link_->LastError();
    ASSERT_TRUE(link_->Poll());
    // Taken from a fresh poll after Hold was first reported. The later comparison is exact, so the
    // head must already be at rest here.
    const double held_at = link_->Status().MachinePosition.X;
    ASSERT_TRUE(link_->Poll());
    ASSERT_TRUE(link_->Poll());
    EXPECT_EQ(link_->Status().State, TState::Hold);
    EXPECT_DOUBLE_EQ(link_->Status().MachinePosition.X, held_at);
    EXPECT_LT(held_at, 20);
    EXPECT_TRUE(LogLines().empty()); // the move has not ended
    ASSERT_TRUE(link_->Resume());
    TStreamStep step = TStreamStep::Streaming;
    while ((step = link_->Step(50)) == TStreamStep::Streaming) {
    }
    ASSERT_EQ(step, TStreamStep::Done) << link_->LastError();
    // A held and resumed move is logged once, at its programmed end, with no extra entry where it
    // paused.
    EXPECT_EQ(LogLines(), std::vector<std::string>{move("G1", 20, 0, 0)});
}

// Polls until the controller reports the state; false when it never does.
bool PollUntil(TGrblLink& link, TState state) {
    // Unlike StepUntil this needs no stream. A failed poll ends it at once, a state that never
    // comes after 200 polls.
    for (int i = 0; i < 200; ++i) {
        if (!link.Poll())
            return false;
        if (link.Status().State == state)
            return true;
    }
    return false;
}

// Polls until the head has left the origin along X; false when it never does. A controller
// reports the jog's state before its first step, and on a loaded host a cancel sent at once
// can land there.
bool PollUntilOffTheOrigin(TGrblLink& link) {
    for (int i = 0; i < 200; ++i) {
        if (!link.Poll())
            return false;
        // Fits only motion towards positive X from zero; a move the other way would use up the
        // polls and give false.
        if (link.Status().MachinePosition.X > 0)
            return true;
    }
    return false;
}

TEST_F(GrblLink, AJogIsCancelledWhereTheHeadIs) {
    Connect({"--speed", "1"});
    ASSERT_TRUE(link_->Jog({30, 0, 0}, 600)) << link_->LastError();
    ASSERT_TRUE(PollUntil(*link_, TState::Jog)) << link_->LastError();
    ASSERT_TRUE(PollUntilOffTheOrigin(*link_)) << link_->LastError();
    ASSERT_TRUE(link_->JogCancel());
    ASSERT_TRUE(PollUntil(*link_, TState::Idle)) << link_->LastError();
    const double stopped = link_->Status().MachinePosition.X;
    EXPECT_GT(stopped, 0);
    EXPECT_LT(stopped, 30);
    // The jog's move ended where it was cancelled, and nothing moved after it.
    ASSERT_TRUE(link_->Poll());
    EXPECT_DOUBLE_EQ(link_->Status().MachinePosition.X, stopped);
    // Where the head stops differs from run to run, so the expected entry is built from the
    // reported position.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              grbl::sim::MoveLogLine("$J", link_->Status().MachinePosition)}));
}

TEST_F(GrblLink, AResetInMotionStopsTheStreamWithAnAlarmToUnlock) {
    Connect({"--speed", "1"});
    ASSERT_TRUE(link_->StartStream({"G21 G90", "G1 X20 F300", "G1 X0"}));
    ASSERT_TRUE(StepUntil(TState::Run)) << link_->LastError();
    ASSERT_TRUE(link_->Reset()) << link_->LastError();
    // The reset itself succeeds, but the stream it cut short must end as Failed, not as Done.
    EXPECT_EQ(link_->Step(20), TStreamStep::Failed);
    ASSERT_TRUE(link_->Poll());
    EXPECT_EQ(link_->Status().State, TState::Alarm);
    // In the alarm state the controller refuses G-code until it is unlocked, so this failure is
    // expected.
    EXPECT_FALSE(link_->Command("G0 X1"));
    ASSERT_TRUE(link_->Unlock()) << link_->LastError();
    ASSERT_TRUE(link_->Poll());
    EXPECT_EQ(link_->Status().State, TState::Idle);
}

TEST_F(GrblLink, AnErrorLineStopsTheStreamAndIsNamed) {
    Connect();
    EXPECT_FALSE(link_->Stream({"G21 G90", "G1 X1 F100", "", "G5 X2", "G1 X3"}));
    EXPECT_EQ(link_->Failure(), TLinkFailure::Refused);
    // The line number counts the program as given, including the empty line: G5 X2 is the fourth
    // entry. The quoted text is the line as sent, without spaces.
    EXPECT_EQ(link_->LastError(), "Line 4 of the program (\"G5X2\") was refused: error:20 "
                                  "Unsupported or invalid g-code command found in block.");
}

TEST_F(GrblLink, AMoveBeyondTheSoftLimitsRaisesAnAlarm) {
    Connect();
    // Homing is enabled before soft limits because GRBL refuses $20=1 while homing is off.
    ASSERT_TRUE(link_->Command("$22=1")) << link_->LastError();
    ASSERT_TRUE(link_->Command("$20=1")) << link_->LastError();
    ASSERT_TRUE(link_->Home()) << link_->LastError();
    ASSERT_TRUE(link_->Jog({-50, -50, -5}, 3000)) << link_->LastError();
    // Machine space lies below the home position: X+60 from -50 leaves it.
    EXPECT_FALSE(link_->Stream({"G91 G21", "G0 X30", "G0 X60", "G0 X1"}));
    // G91 makes the moves relative: from X-50 the first ends at -20, inside, and the second asks
    // for 40, beyond 0. The move that raises the alarm fails as Alarm; a command sent while the
    // alarm lasts fails as Refused.
    EXPECT_EQ(link_->Failure(), TLinkFailure::Alarm);
    EXPECT_NE(link_->LastError().find("line 3 of the program (\"G0X60\")"), std::string::npos)
        << link_->LastError();
    EXPECT_NE(link_->LastError().find("ALARM:2 G-code motion target exceeds machine travel."),
              std::string::npos);
    ASSERT_TRUE(link_->Poll());
    EXPECT_EQ(link_->Status().State, TState::Alarm);
    EXPECT_FALSE(link_->Command("G0 X-1"));
    EXPECT_EQ(link_->Failure(), TLinkFailure::Refused);
    ASSERT_TRUE(link_->Unlock()) << link_->LastError();
    ASSERT_TRUE(link_->Poll());
    EXPECT_EQ(link_->Status().State, TState::Idle);
    // The head stopped where it was on its way (jog and moves), inside the machine space.
    EXPECT_GE(link_->Status().MachinePosition.X, -50);
    EXPECT_LE(link_->Status().MachinePosition.X, 0);
    EXPECT_LT(link_->Status().MachinePosition.Y, 0);
}

TEST_F(GrblLink, ALostLinkIsReportedAsLost) {
    Connect();
    process_.Stop();
    EXPECT_FALSE(link_->Poll());
    EXPECT_EQ(link_->Failure(), TLinkFailure::Lost);
    EXPECT_NE(link_->LastError().find("was lost"), std::string::npos) << link_->LastError();
    // A stream on the dead link must report Lost again, not a refusal or a silence.
    EXPECT_FALSE(link_->Stream({"G1 X1 F100"}));
    EXPECT_EQ(link_->Failure(), TLinkFailure::Lost);
}

TEST_F(GrblLink, AMisbehavingControllerIsNeverSuccess) {
    timing_.Answer = 300;
    timing_.Welcome = 300;
    // The count decides what the fault spoils: garbage from 0 ruins the welcome itself, while
    // garbage after 1 lets the link get past it and fail on a later answer.
    const struct {
        const char* fault;
        const char* after;
        TLinkFailure failure;
    } cases[] = {{"silent", "1", TLinkFailure::Silent},
                 {"garbage", "0", TLinkFailure::NoWelcome},
                 {"garbage", "1", TLinkFailure::Garbled},
                 {"close", "1", TLinkFailure::Lost}};
    for (const auto& c : cases) {
        // Start is used because Connect would assert the very success that must not happen here.
        Start({"--fault", c.fault, "--fault-after", c.after});
        EXPECT_FALSE(link_->Connect()) << c.fault << " " << c.after;
        EXPECT_EQ(link_->Failure(), c.failure) << c.fault << " " << c.after;
        EXPECT_FALSE(link_->LastError().empty());
        // Taken down from the link to the process, so that the next case starts its own controller
        // with nothing still using the old terminal.
        link_.reset();
        serial_.reset();
        process_.Stop();
    }
}

TEST_F(GrblLink, ProbingATiltedPlaneFindsItsHeightAtEachPoint) {
    Connect({"--speed", "100", "--surface", "plane:-2,0.01,-0.02"});
    const double points[][2] = {{0, 0}, {10, 20}, {50, 5}, {120, 80}};
    for (const auto& p : points) {
        char line[64];
        // Z1 is above the plane and the probe's target of -20 below it at all four points. At (10,
        // 20), for example, the surface is at -2 + 0.1 - 0.4 = -2.3.
        std::snprintf(line, sizeof line, "G90 G0 X%.3f Y%.3f Z1", p[0], p[1]);
        ASSERT_TRUE(link_->Command(line)) << link_->LastError();
        TAxes touched;
        ASSERT_TRUE(link_->Probe({p[0], p[1], -20}, 200, touched)) << link_->LastError();
        EXPECT_NEAR(touched.X, p[0], 1e-3);
        EXPECT_NEAR(touched.Y, p[1], 1e-3);
        EXPECT_NEAR(touched.Z, -2 + 0.01 * p[0] - 0.02 * p[1], 1e-3) << p[0] << "," << p[1];
    }
    // Above nothing within reach the probe misses: an alarm, not a height.
    ASSERT_TRUE(link_->Command("G0 X0 Y0 Z1"));
    TAxes touched;
    // At the origin the plane lies at -2, so a probe down to -1 stops 1 mm short of it. ALARM:5 is
    // GRBL's code for a probe that made no contact.
    EXPECT_FALSE(link_->Probe({0, 0, -1}, 200, touched));
    EXPECT_EQ(link_->Failure(), TLinkFailure::Alarm);
    EXPECT_NE(link_->LastError().find("ALARM:5"), std::string::npos);
}

} // namespace
} // namespace grbl
