// The failures a user can meet: no machine, a machine that goes silent or is switched off,
// answers that cannot be read. Each gives its message and a trace line, and leaves the
// machine state as it was.

#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "simulated_machine.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>
#include <sstream>

using machine::TPoint;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class LinkFailures : public machine_testing::SimulatedMachine {
protected:
    std::string Trace() const {
        std::ifstream in(folder.file(machine::kTraceFileName));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LinkFailures, APortThatCannotBeOpenedIsReportedWithItsName) {
    State().Proc.SIMMODE = 0;
    machine::LinkSettings().Port = folder.file("ttyUSB9");
    int reported_error = 0;
    machine::SetPortFailureHook([&](int error) { reported_error = error; });
    EXPECT_EQ(Mach_Open(), machine::kPortFailed);
    machine::SetPortFailureHook({});
    EXPECT_EQ(reported_error, ENOENT);
    // The machine state is as it was.
    EXPECT_EQ(State().HeadState, 0);
    EXPECT_FALSE(State().SpindleOn);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text,
              "The port " + folder.file("ttyUSB9") +
                  " cannot be opened or set up. Check the port of the machine line's settings.");
    EXPECT_THAT(Trace(), HasSubstr("   Comm Error(-9) " + folder.file("ttyUSB9") +
                                   ": No such file or directory\n"));
    EXPECT_FALSE(machine::LinkOpen());
}

TEST_F(LinkFailures, ASimulatorThatCannotBeStartedIsReported) {
    machine::LinkSettings().Simulator = folder.file("no-such-program");
    EXPECT_EQ(Mach_Open(), machine::kSimulatorFailed);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_THAT(scripted.messages()[0].text, HasSubstr("The simulated machine cannot be started"));
}

TEST_F(LinkFailures, AMachineThatStopsAnsweringEndsTheWaitWithAMessage) {
    Prepare(2, {"--fault", "silent", "--fault-after", "15"});
    machine::LinkSettings().Timeouts.ReplyMs = 200;
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    const machine::TStepPos before = State().StepPos;
    EXPECT_EQ(Mach_MoveTo({5, -5}, current), machine::kNoReply);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_THAT(scripted.messages()[0].text,
                HasSubstr("The machine did not answer (simulated machine /dev/"));
    EXPECT_EQ(State().StepPos.x, before.x);
    EXPECT_FALSE(State().PositionValid);
    EXPECT_DOUBLE_EQ(current.x, 0);
}

TEST_F(LinkFailures, AMachineSwitchedOffInTheMiddleOfAMoveLosesTheLink) {
    Prepare(2, {"--fault", "close", "--fault-after", "16"});
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    EXPECT_EQ(Mach_MoveTo({5, -5}, current), 0);
    EXPECT_EQ(Mach_MoveTo({6, -5}, current), machine::kLinkLost);
    EXPECT_DOUBLE_EQ(current.x, 5);
    EXPECT_THAT(scripted.messages().back().text,
                HasSubstr("The connection to the machine was lost"));
    EXPECT_THAT(Trace(), HasSubstr("Comm Error(-8)"));
    // The dead link is closed: disconnecting in a manual operation sends nothing more.
    EXPECT_FALSE(machine::LinkOpen());
    machine::CommState().ManualOperation = true;
    const std::size_t shown = scripted.messages().size();
    EXPECT_EQ(Mach_Close(), 0);
    EXPECT_EQ(scripted.messages().size(), shown);
}

struct BadAnswer {
    const char* fault;
    int code;
};

// The test's name in the test lists.
void PrintTo(const BadAnswer& answer, std::ostream* out) {
    *out << answer.fault;
}

class UnreadableAnswers : public LinkFailures, public testing::WithParamInterface<BadAnswer> {};

TEST_P(UnreadableAnswers, AreReportedAndLeaveThePositionUnknown) {
    Prepare(2, {"--fault", GetParam().fault, "--fault-after", "15"});
    ASSERT_EQ(Connect(), 0);
    const machine::TStepPos before = State().StepPos;
    // "RP" is the command the fault meets.
    EXPECT_EQ(Cmd_RP(), GetParam().code);
    EXPECT_EQ(State().StepPos.x, before.x);
    EXPECT_FALSE(State().PositionValid);
    EXPECT_EQ(scripted.messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnreadableAnswers,
                         testing::Values(BadAnswer{"garbage", machine::kBadReply},
                                         BadAnswer{"letter", machine::kBadReply},
                                         BadAnswer{"cut", machine::kMissingValue}),
                         [](const testing::TestParamInfo<BadAnswer>& info) {
                             return std::string(info.param.fault);
                         });

TEST_F(LinkFailures, AMoveNeverGoesOutOnAnUnreadPosition) {
    Prepare(2, {"--fault", "garbage", "--fault-after", "15"});
    machine::CommState().ManualOperation = true;
    ASSERT_EQ(Connect(), 0);
    State().PositionValid = false;
    TPoint current;
    EXPECT_EQ(Mach_MoveTo({5, -5}, current), machine::kBadReply);
    EXPECT_THAT(Sent(), ElementsAre("RP"));
}

TEST_F(LinkFailures, TheCalibrationBuildShowsTheMessageBeforeTheTraceAndSendsNoZReturn) {
    machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Cmd_M(-1000, 0), machine::kBeyondTravel);
    EXPECT_THAT(Sent(), ElementsAre("M -1000,0"));
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST_F(LinkFailures, CheckResultMapsCodesToMessagesAndReturns) {
    EXPECT_EQ(Cmd_CheckResult(0), 0);
    EXPECT_TRUE(scripted.messages().empty());
    EXPECT_EQ(Cmd_CheckResult(1), 1);
    EXPECT_EQ(scripted.messages().back().text, "The machine operation was stopped.");
    EXPECT_FALSE(machine::CommState().CommError);
    EXPECT_EQ(Cmd_CheckResult(machine::kTooLong), -1);
    EXPECT_EQ(scripted.messages().back().text,
              "The command is too long for the machine (255 characters or more); it was not sent.");
    EXPECT_TRUE(machine::CommState().CommError);
    EXPECT_EQ(machine::ResultMessageNumber(machine::kTooLong), 30954);
    EXPECT_EQ(machine::ResultMessageNumber(machine::kNoAccess), 30955);
}

TEST_F(LinkFailures, ACommandTooLongIsNotSent) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Cmd_Execute(std::string(300, 'A') + "\r"), machine::kTooLong);
    EXPECT_TRUE(Sent().empty());
}

} // namespace
