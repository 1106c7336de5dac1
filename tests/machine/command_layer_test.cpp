// The command layer against the simulated machine: the commands it sends and what it makes
// of the answers.

#include "machine/command_layer.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "machine/ui_pump.h"
#include "simulated_machine.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using machine::TPoint;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

class CommandLayer : public machine_testing::SimulatedMachine {
protected:
    void TearDown() override {
        machine::SetUiPump({});
        SimulatedMachine::TearDown();
    }
    std::string Work() const {
        std::ifstream in(folder.file("Work.ini"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(CommandLayer, ParameterMemoryLinesEndInEof) {
    ASSERT_EQ(Connect(), 0);
    std::string line;
    EXPECT_EQ(Cmd_Execute("IT\r"), 0);
    EXPECT_EQ(Cmd_IR(line), 0);
    EXPECT_EQ(line, "STGPAR=1");
    EXPECT_EQ(Cmd_IR(line), 0);
    EXPECT_EQ(line, "Type=2");
    for (int n = 0; n < 4; ++n)
        ASSERT_EQ(Cmd_IR(line), 0);
    EXPECT_EQ(Cmd_IR(line), 0);
    EXPECT_EQ(line, "EOF");
    EXPECT_THAT(Sent(), ElementsAre("IT", "IR", "IR", "IR", "IR", "IR", "IR", "IR"));
}

TEST_F(CommandLayer, AParameterReadThatFailsIsReportedWithTheMappedResult) {
    Prepare(2, {"--fault", "letter", "--fault-after", "15"});
    ASSERT_EQ(Connect(), 0);
    std::string line = "before";
    EXPECT_EQ(Cmd_IR(line), -1);
    EXPECT_EQ(line, "before");
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST_F(CommandLayer, ParameterReadIsRefusedWithoutSendingAfterAFailure) {
    ASSERT_EQ(Connect(), 0);
    machine::CommState().CommError = true;
    std::string line = "before";
    EXPECT_EQ(Cmd_IR(line), -1);
    EXPECT_EQ(line, "before");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandLayer, PositionRecordLeavesTheStoredPosition) {
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(Cmd_M(1500, 2500), 0);
    State().StepPos = {7, 7, 7};
    machine::TStepPos record;
    EXPECT_EQ(Cmd_RPRecord(record), 0);
    EXPECT_EQ(record.x, 1500);
    EXPECT_EQ(record.y, 2500);
    EXPECT_EQ(State().StepPos.x, 7);
}

TEST_F(CommandLayer, AbsoluteMoveWaitsAndReadsThePositionBack) {
    State().Proc.OriginCross = 89;
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Cmd_MAReadBack(4000, 3000), 0);
    EXPECT_THAT(Sent(), ElementsAre("MA 4000,3000", "WP", "RP"));
}

TEST_F(CommandLayer, RelativeMovesAreCorrectedForTheMachinesAxisAngle) {
    // Axes at 89.5 degrees: a true (0, 10000) is b = 10000 / sin 89.5 = 10000.38 along the Y
    // axis and -b cos 89.5 = -87.27 along the X axis.
    State().Proc.OriginCross = 89.5;
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Cmd_M(5000, 0), 0);
    EXPECT_EQ(Cmd_M(0, 10000), 0);
    EXPECT_THAT(Sent(), ElementsAre("M 5000,0", "M -87,10000"));
    EXPECT_EQ(State().StepPos.x, 5000);
    EXPECT_EQ(State().StepPos.y, 10000);
    // The machine's counts (4913, 10000) read back as the true position.
    Mark();
    EXPECT_EQ(Cmd_RP(), 0);
    EXPECT_EQ(State().StepPos.x, 4913 + 87);
    EXPECT_EQ(State().StepPos.y, 10000);
}

TEST_F(CommandLayer, TheConnectionOfTypesSixteenAndEighteenUploadsTheParameterMemory) {
    Prepare(16);
    scripted.answer_next(platform::IDYES);
    ASSERT_EQ(Mach_Open(), 0);
    const machine_testing::Lines sent = Logged();
    ASSERT_GE(sent.size(), 9u);
    EXPECT_THAT(machine_testing::Lines(sent.begin(), sent.begin() + 9),
                ElementsAre("C", "IT", "IR", "IR", "IR", "IR", "IR", "IR", "IR"));
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text,
              "The machine's product number SIM-16-0001 differs from the stored one (). Take "
              "over the machine's settings?");
    EXPECT_EQ(Work(), "[ProcSection]\nType=16\nPRODUCTNO=SIM-16-0001\nXYResolt=0.001;0.001\n"
                      "ZResolt=0.001\nOriginCross=90\n");
    EXPECT_EQ(State().Proc.PRODUCTNO, "SIM-16-0001");

    // The same machine again: no question.
    Mach_Close();
    ASSERT_EQ(Mach_Open(), 0);
    EXPECT_EQ(scripted.messages().size(), 1u);
}

TEST_F(CommandLayer, ANewProductNumberIsNotTakenWithoutTheUsersYes) {
    Prepare(18);
    scripted.answer_next(platform::IDNO);
    ASSERT_EQ(Mach_Open(), 0);
    EXPECT_EQ(State().Proc.PRODUCTNO, "");
    EXPECT_EQ(Work(), "");
}

TEST_F(CommandLayer, AMachineOfAnotherTypeIsReported) {
    Prepare(16, {"--type", "18"});
    EXPECT_EQ(Mach_Open(), 1);
    ASSERT_EQ(scripted.messages().size(), 1u);
    EXPECT_EQ(scripted.messages()[0].text,
              "The machine is of type 18 and the machine line of type 16. Connect the machine of "
              "this line.");
}

TEST_F(CommandLayer, TheCalibrationBuildNeedsAnInitialisedMemory) {
    machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
    Prepare(16, {"--fault", "letter", "--fault-after", "2"});
    EXPECT_EQ(Mach_Open(), machine::kMemoryNotReady);
    ASSERT_FALSE(scripted.messages().empty());
    EXPECT_EQ(scripted.messages().back().caption, "Tarsys");
    EXPECT_EQ(scripted.messages().back().text,
              "Machine memory hasn't been initialized, Please do Clear memory, then restart "
              "Tarsis.");
}

TEST_F(CommandLayer, AfterSendCmdMaxCommandsTheMachineWorksOffItsQueueFirst) {
    State().Proc.SendCmdMax = 3;
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(Mach_WaitPend(machine::kWaitAfterMove), 0);
    Mark();
    for (int n = 0; n < 4; ++n)
        ASSERT_EQ(Mach_SetSpeed(100 + n), 0);
    EXPECT_THAT(Sent(), ElementsAre("S 100", "S 101", "S 102", "WP", "S 103"));
}

TEST_F(CommandLayer, SendAndPollSpeakToTheMachineCharacterByCharacter) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(Comm_Send("RP\r"), 0);
    std::string got;
    // The answer comes when the simulated machine has read the command: poll until then.
    for (int n = 0; n < 1000 && got.find('\r') == std::string::npos; ++n) {
        char c = 0;
        int count = 0;
        ASSERT_EQ(Comm_PollChar(c, count), 0);
        if (count == 1)
            got += c;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(got, "X0 Y0 Z0\r");
}

// A control character inside a command would let the machine run the rest as commands of
// their own: whoever built the text, the link sends none of it.
TEST_F(CommandLayer, ATextThatIsNotOneCommandLineIsRefusedUnsent) {
    ASSERT_EQ(Connect(), 0);
    const char* const texts[] = {"SR 1\rSP 30\r", "IW A=1\rM 200000,150000\r",
                                 "S 10\nSR 1\r",  "SR\t1\r",
                                 "M 1,1\x7f\r",   "RP"};
    Mark();
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        EXPECT_EQ(Comm_Send(text), machine::kNotOneLine);
    }
    EXPECT_EQ(Cmd_Execute("SR 1\rSP 30\r"), machine::kNotOneLine);
    EXPECT_THAT(scripted.messages().back().text, HasSubstr("control character"));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(CommandLayer, WaitsStepTheBusyAnimationAndPumpTheWindowEvents) {
    int steps = 0, pumps = 0;
    machine::SetUiPump({[&] { ++steps; }, [&] { ++pumps; }});
    Prepare(2, {"--fault", "late:150", "--fault-after", "15"});
    ASSERT_EQ(Connect(), 0);
    const int before = steps;
    EXPECT_EQ(Cmd_RP(), 0);
    EXPECT_GT(steps, before);
    EXPECT_GT(pumps, 0);
}

TEST_F(CommandLayer, TheTraceHasATimeAndTheTextPerLine) {
    ASSERT_EQ(Connect(), 0);
    std::ifstream in(folder.file(machine::kTraceFileName));
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_THAT(line, MatchesRegex("\\*\\*\\*\\*\\*\\*\\*\\* [0-9]{4}/[0-9]{2}/[0-9]{2} "
                                   "[0-9]{2}:[0-9]{2}:[0-9]{2}   Connected to simulated machine "
                                   "/dev/.*"));
    EXPECT_EQ(machine::TraceLine("T", "x"), "******** T   x\n");
}

TEST_F(CommandLayer, AbsoluteTargetsBelowTheMachineOriginAreRefused) {
    State().Proc.P1ABS = {10, -10};
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    EXPECT_EQ(Mach_MoveToAbs({5, -5}, {0, 0}, current), 0);
    EXPECT_THAT(Sent(), ElementsAre("M 5000,5000"));
    EXPECT_DOUBLE_EQ(current.x, -5);
    Mark();
    EXPECT_EQ(Mach_MoveToAbs({-1, -5}, {0, 0}, current), machine::kOutOfRange);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(scripted.messages().back().text,
              "The position lies below the machine origin; the head was not moved.");
}

TEST_F(CommandLayer, AxisOriginReturnOfTheCalibrationProgram) {
    State().Proc.P1ABS = {10, -10};
    ASSERT_EQ(Connect(), 0);
    TPoint current;
    ASSERT_EQ(Mach_MoveTo({5, 5}, current), 0);
    ASSERT_EQ(Mach_HeadDown(2, 0), 0);
    Mark();
    EXPECT_EQ(Mach_ReturnAxisOrigin(1), 0);
    EXPECT_THAT(Sent(), ElementsAre("P1", "S 1200", "O1", "S 1200"));
    EXPECT_DOUBLE_EQ(State().CurrentPos.x, -10);
    EXPECT_DOUBLE_EQ(State().CurrentPos.y, 5);
    Mark();
    EXPECT_EQ(Mach_ReturnAxisOrigin(3), 0);
    EXPECT_THAT(Sent(), ElementsAre("O3", "S 1200"));
    EXPECT_EQ(State().ZLevel[2], 0);
}

TEST_F(CommandLayer, ZLevelsTakeTheCameraLevelWhileTheCameraViewIsOn) {
    State().Proc.CMRHEIGHT = 10;
    ASSERT_EQ(Connect(), 0);
    State().CAMERAON = 1;
    EXPECT_EQ(Mach_SendZLevels(), 0);
    EXPECT_THAT(Sent(), ElementsAre("ZP1 28400", "ZP2 38500", "ZP3 5000", "ZP4 0", "ZP5 0"));
    EXPECT_EQ(State().ZLevel[1], 37400);
}

TEST_F(CommandLayer, ZLevelsInStepsOfTheCalibrationProgram) {
    machine::CurrentMachine().SetPolicy(machine::CalibrationPolicy());
    ASSERT_EQ(Connect(), 0);
    int result = 1;
    EXPECT_NEAR(Mach_SetZLevelsSteps(38000, &result), 38.0 - 38.5, 1e-9);
    EXPECT_EQ(result, 0);
    EXPECT_NEAR(Mach_AdjustZ(0.25, &result), 38.25 - 38.5, 1e-9);
    EXPECT_THAT(Sent(), ElementsAre("ZP2 38000", "ZP1 38000", "ZP2 38250", "ZP1 38250"));
}

} // namespace
