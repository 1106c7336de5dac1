// The simulated machine's answers, and the faults it can be asked to show.

#include "machine/sim/machine_simulator.h"
#include "machine/sim/reply_faults.h"

#include <gtest/gtest.h>

using machine::sim::TFault;
using machine::sim::TFaultPlan;
using machine::sim::TMachineSimulator;

namespace {

TEST(MachineSimulator, AnswersAsAMachineOfItsType) {
    TMachineSimulator machine(2, {1000, 800});
    const struct {
        const char* command;
        const char* answer;
    } exchanges[] = {
        {"C", "R0"},          {"M 100,200", "R0"},
        {"M 901,0", "R-23"},  {"MA 1000,800", "R0"},
        {"MA -1,0", "R-23"},  {"RP", "X1000 Y800 Z0"},
        {"ZP1 3000", "R0"},   {"ZP6 1", "R-10"},
        {"P1", "R0"},         {"RP", "X1000 Y800 Z3000"},
        {"NS", "Z0"},         {"P0", "R0"},
        {"NS", "R-10"},       {"SR 1", "R0"},
        {"SR 2", "R-10"},     {"TP3 10,20", "R0"},
        {"T3", "R0"},         {"O1", "R0"},
        {"RP", "X0 Y800 Z0"}, {"O0", "R0"},
        {"FS 1,2,3", "R-10"}, {"M 1", "R-10"},
        {"what", "R-10"},     {"WP", "R0"},
    };
    for (const auto& e : exchanges)
        EXPECT_EQ(machine.Answer(e.command), e.answer) << e.command;
    EXPECT_TRUE(machine.SpindleOn());
    EXPECT_EQ(machine.Pocket(), 3);
    EXPECT_EQ(machine.X(), 0);
}

// The machine reads 32-bit arguments: a number beyond them is a command it cannot read, never
// a move by what is left of the number once it has wrapped.
TEST(MachineSimulator, ArgumentsBeyondThirtyTwoBitsAreAnError) {
    TMachineSimulator machine(2, {1000, 800});
    ASSERT_EQ(machine.Answer("MA 500,400"), "R0");
    for (const char* command :
         {"M 9223372036854775807,0", "M 9223372036854775800,0", "M 0,-9223372036854775807",
          "M 99999999999999999999,0", "M 2147483648,0", "M 0,-2147483649", "MA 4294967796,400",
          "DW 9223372036854775807", "SP 2147483648", "ZP1 4294967296"}) {
        EXPECT_EQ(machine.Answer(command), "R-10") << command;
        EXPECT_EQ(machine.Answer("RP"), "X500 Y400 Z0") << command;
    }
    EXPECT_EQ(machine.Answer("M -500,-400"), "R0");
    EXPECT_EQ(machine.Answer("M 2147483647,0"), "R-23") << "in range, beyond the travel";
    EXPECT_EQ(machine.Account().Seconds, 0.0);
}

TEST(MachineSimulator, ParameterMemoryEndsInEofAndRewinds) {
    TMachineSimulator machine(16);
    machine.SetMemory({"STGPAR=1", "Type=16"});
    EXPECT_EQ(machine.Answer("IR"), "R0 STGPAR=1");
    EXPECT_EQ(machine.Answer("IR"), "R0 Type=16");
    EXPECT_EQ(machine.Answer("IR"), "R0 EOF");
    EXPECT_EQ(machine.Answer("IR"), "R0 EOF");
    EXPECT_EQ(machine.Answer("IT"), "R0");
    EXPECT_EQ(machine.Answer("IR"), "R0 STGPAR=1");
}

TEST(MachineSimulator, CalibrationTableIsClearedAndWrittenLineByLine) {
    TMachineSimulator machine(16);
    EXPECT_EQ(machine.Answer("IR"), "R0 STGPAR=1");
    EXPECT_EQ(machine.Answer("IC"), "R0");
    EXPECT_TRUE(machine.Memory().empty());
    // Each line is kept as sent, blanks included, and read back from the first.
    for (const char* line : {"IW STGPAR=2", "IW ", "IW Type=16 "})
        EXPECT_EQ(machine.Answer(line), "R0");
    EXPECT_EQ(machine.Memory(), (std::vector<std::string>{"STGPAR=2", "", "Type=16 "}));
    EXPECT_EQ(machine.Answer("IR"), "R0 STGPAR=2");
    EXPECT_EQ(machine.Answer("IW"), "R-10") << "a write without its blank is refused";
}

TEST(MachineSimulator, OnlyTypesWithAToolChangerChangeTools) {
    TMachineSimulator machine(8);
    EXPECT_EQ(machine.Answer("T1"), "R-10");
    EXPECT_EQ(machine.Answer("FS 1,2,3"), "R0");
}

TEST(ReplyFaults, ParsedFromTheirNames) {
    TFaultPlan plan;
    EXPECT_TRUE(machine::sim::ParseFault("late:250", plan));
    EXPECT_EQ(plan.Fault, TFault::Late);
    EXPECT_EQ(plan.LateMs, 250);
    EXPECT_TRUE(machine::sim::ParseFault("close", plan));
    EXPECT_EQ(plan.Fault, TFault::Close);
    EXPECT_FALSE(machine::sim::ParseFault("late:soon", plan));
    EXPECT_FALSE(machine::sim::ParseFault("loud", plan));
}

TEST(ReplyFaults, ChangeTheAnswersFromTheirCommandOn) {
    TFaultPlan plan;
    plan.After = 1;
    const struct {
        TFault fault;
        std::optional<std::string> bytes;
    } cases[] = {{TFault::Cut, std::string("X10\r")},
                 {TFault::WrongLetter, std::string("Q10 Y20\r")},
                 {TFault::Silent, std::nullopt},
                 {TFault::Late, std::string("X10 Y20\r")}};
    for (const auto& c : cases) {
        plan.Fault = c.fault;
        EXPECT_EQ(machine::sim::FaultyAnswer(plan, 0, "X10 Y20"), std::string("X10 Y20\r"));
        EXPECT_EQ(machine::sim::FaultyAnswer(plan, 1, "X10 Y20"), c.bytes);
    }
    plan.Fault = TFault::Garbage;
    const auto garbage = machine::sim::FaultyAnswer(plan, 1, "R0");
    ASSERT_TRUE(garbage);
    EXPECT_NE(garbage->front(), 'R');
}

} // namespace
