// A machine whose answers come after the reply time-out: the late answer must never be taken
// for the answer to a later command. After a time-out the link drains what it owes and proves
// itself in step before anything else goes out; what the manual dialogs, the run and the
// calibration program send all passes this link.

#include "machine/command_layer.h"
#include "machine/result_codes.h"
#include "simulated_machine.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// The commands of a connection to a type 2 machine; the faults begin after them.
constexpr const char* kAfterConnection = "15";

class LateAnswers : public machine_testing::SimulatedMachine {
protected:
    // A machine that answers every command late by the time, connected, in manual operation
    // (the manual dialogs try every command after a failure).
    void ConnectLate(int late_ms) {
        Prepare(2,
                {"--fault", "late:" + std::to_string(late_ms), "--fault-after", kAfterConnection});
        ASSERT_EQ(Connect(), 0);
        machine::CommState().ManualOperation = true;
    }
    void ReplyWithin(int ms) { machine::CommState().Timeouts.ReplyMs = ms; }
};

TEST_F(LateAnswers, AfterATimeOutEveryAnswerBelongsToItsOwnCommand) {
    ConnectLate(400);
    ReplyWithin(100);
    EXPECT_EQ(Cmd_RP(), machine::kNoReply);
    ReplyWithin(2000);
    // Read one behind, the move would take the late position answer for its result.
    ASSERT_EQ(Cmd_M(1000, 0), 0);
    ASSERT_EQ(Cmd_RP(), 0);
    EXPECT_EQ(State().StepPos.x, 1000) << "the position read is the one after the move";
    // The timed-out read, the request that proves the link in step, the move, the read.
    EXPECT_THAT(Sent(), ElementsAre("RP", "RP", "M 1000,0", "RP"));
}

TEST_F(LateAnswers, ACommandSentAsTextWaitsForTheLinkInStepToo) {
    ConnectLate(400);
    EXPECT_EQ(Comm_Send("S 100\r"), 0);
    EXPECT_EQ(machine::ReadResult(100), machine::kNoReply);
    ReplyWithin(2000);
    EXPECT_EQ(Comm_Send("S 200\r"), 0);
    EXPECT_EQ(machine::ReadResult(2000), 0);
    EXPECT_THAT(Sent(), ElementsAre("S 100", "RP", "S 200"));
    EXPECT_EQ(machine::CommState().OwedAnswers, 0);
}

// An answer still missing after the drain: a move is refused unsent; once the late answer has
// come, the link is in step again.
TEST_F(LateAnswers, AMoveIsNeverSentWhileAnAnswerIsStillOwed) {
    ConnectLate(600);
    ReplyWithin(100);
    EXPECT_EQ(Cmd_RP(), machine::kNoReply);
    EXPECT_NE(Cmd_M(1000, 0), 0);
    EXPECT_NE(Cmd_MAReadBack(2000, 2000), 0);
    EXPECT_GT(machine::CommState().OwedAnswers, 0);
    ReplyWithin(3000);
    ASSERT_EQ(Cmd_RP(), 0);
    EXPECT_EQ(State().StepPos.x, 0);
    EXPECT_THAT(Sent(), ElementsAre("RP", "RP", "RP")) << "no move went out";
}

// The calibration program closes and opens the link again on the same transport: what the
// old connection owed is gone with it.
TEST_F(LateAnswers, ALinkOpenedAnewOwesNothing) {
    ConnectLate(5000);
    ReplyWithin(100);
    EXPECT_EQ(Cmd_RP(), machine::kNoReply);
    Cmd_Term();
    EXPECT_EQ(Cmd_Init(), 0);
    EXPECT_EQ(machine::CommState().OwedAnswers, 0);
}

} // namespace
