// The simulated machine's answers, and the faults it can be asked to show.

#include "machine/machine_clock.h"
#include "machine/machine_types.h"
#include "machine/serial_transport.h"
#include "machine/sim/machine_simulator.h"
#include "machine/sim/reply_faults.h"
#include "machine/simulator_process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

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

// Each type has the travel of its row of the machine type table, long enough in every type for
// the calibration program's fixed moves (210 mm right, 310 mm towards the user).
TEST(MachineSimulator, EachTypeHasTheTravelOfItsRow) {
    for (const machine::TMachineTypeRow& row : machine::kMachineTypes) {
        // The simulated machine speaks the seeds' language: the other kinds have their own.
        if (row.Kind != machine::TMachineKind::Seeds)
            continue;
        SCOPED_TRACE(row.Type);
        EXPECT_GE(row.TravelX, 210);
        EXPECT_GE(row.TravelY, 310);
        TMachineSimulator machine(row.Type);
        const long long x = std::llround(row.TravelX / row.XyStep);
        const long long y = std::llround(row.TravelY / row.XyStep);
        EXPECT_EQ(machine.Answer("MA " + std::to_string(x) + "," + std::to_string(y)), "R0");
        EXPECT_EQ(machine.Answer("M 1,0"), "R-23");
        EXPECT_EQ(machine.Answer("M 0,1"), "R-23");
        EXPECT_EQ(machine.Answer("MA 0,310000"), "R0");
    }
}

// The clock of a type: moves from rest to rest at the speed in force with the type's
// acceleration, the head between the levels at the two Z speeds split at level 1, pauses and
// the changer's cycle; what the machine refuses takes no time.
TEST(MachineClock, CountsEachCommandAsTheTypeMovesAndWaits) {
    const machine::TMachineTypeRow& qy = *machine::FindMachineType(2);
    TMachineSimulator machine(2);
    const double a = qy.XyAcceleration;
    double expected = 0;
    for (const char* command : {"S 600", "ZP1 4000", "ZP2 5000", "ZS1 300", "ZS2 60"})
        EXPECT_EQ(machine.Answer(command), "R0") << command;
    // 100 mm at 10 mm/s: 10 s cruising and 10 / a speeding up and braking.
    EXPECT_EQ(machine.Answer("M 100000,0"), "R0");
    expected += 10 + 10 / a;
    // 0.01 mm never reaches the speed: a triangle of 2 sqrt(d / a).
    EXPECT_EQ(machine.Answer("M 10,0"), "R0");
    expected += 2 * std::sqrt(0.01 / a);
    // Down to level 2: 4 mm at 5 mm/s to level 1, then 1 mm at 1 mm/s.
    EXPECT_EQ(machine.Answer("P2"), "R0");
    expected += 4.0 / 5 + 5 / qy.ZAcceleration + 1.0 / 1 + 1 / qy.ZAcceleration;
    EXPECT_EQ(machine.Answer("M 0,20000"), "R0");
    expected += 2 + 10 / a;
    EXPECT_EQ(machine.Answer("DW 250"), "R0");
    expected += 0.25;
    EXPECT_EQ(machine.Answer("P0"), "R0");
    expected += 4.0 / 5 + 5 / qy.ZAcceleration + 1.0 / 1 + 1 / qy.ZAcceleration;
    EXPECT_EQ(machine.Answer("T1"), "R0");
    expected += qy.ToolChangeSeconds;
    EXPECT_EQ(machine.Answer("M -1000000,0"), "R-23");
    EXPECT_NEAR(machine.Account().Seconds, expected, 1e-9);
    EXPECT_NEAR(machine.Account().CutMm, 20, 1e-9);
    EXPECT_NEAR(machine.Account().RapidMm, 100.01, 1e-9);
    EXPECT_EQ(machine.Account().ToolChanges, 1);
    // The link's clock counts the same commands the same way.
    machine::TMachineClock link(2);
    for (const char* command : {"S 600\r", "ZP1 4000", "ZP2 5000", "ZS1 300", "ZS2 60",
                                "M 100000,0", "M 10,0", "P2", "M 0,20000", "DW 250", "P0", "T1"})
        link.Take(command);
    EXPECT_NEAR(link.Account().Seconds, expected, 1e-9);
    EXPECT_EQ(machine::AccountLine(link.Account()), machine::AccountLine(machine.Account()));
}

// The account of each connection is written when the program lets go of the machine's
// terminal, not only when the machine is ended; the next connection counts from zero.
TEST(MachineSimulatorProgram, WritesTheAccountAtTheEndOfEachConnection) {
    testing_support::TempDir folder;
    const std::string log = folder.file("Simulator.log");
    machine::TSimulatorProcess simulator;
    ASSERT_EQ(simulator.Start(QX_MACHINE_SIM, {"--type", "8", "--log", log}, 5000), 0);
    const auto accounts = [&] {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.find(" # cut ") != std::string::npos)
                lines.push_back(line.substr(line.find('#')));
        return lines;
    };
    for (int connection = 1; connection <= 2; ++connection) {
        machine::TSerialTransport link({simulator.TerminalPath()});
        ASSERT_EQ(link.Open(), 0);
        for (const std::string command : {"S 600\r", "M 5000,0\r"}) {
            ASSERT_EQ(link.Write(command.data(), command.size(), 1000), 0);
            std::string answer;
            while (answer.find('\r') == std::string::npos) {
                char buffer[16];
                std::size_t count = 0;
                ASSERT_EQ(link.Read(buffer, sizeof buffer, 2000, count), 0);
                answer.append(buffer, count);
            }
            EXPECT_EQ(answer, "R0\r");
        }
        link.Close();
        // The machine notices the closed terminal within its poll; wait for its line.
        for (int tries = 0; tries < 250 && accounts().size() < static_cast<std::size_t>(connection);
             ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_EQ(accounts().size(), static_cast<std::size_t>(connection));
        EXPECT_EQ(accounts().back().rfind("# cut 0.000 mm, rapid 5.000 mm, ", 0), 0u)
            << accounts().back();
    }
    simulator.Stop();
    EXPECT_EQ(accounts().size(), 2u) << "nothing happened after the last connection";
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
    EXPECT_TRUE(machine::sim::ParseFault("refuse", plan));
    EXPECT_EQ(plan.Fault, TFault::Refuse);
    for (const char* bad : {"", ":2", "P2:", "P2:0", "P2:x", "M :99999999999"})
        EXPECT_FALSE(machine::sim::ParseFaultStart(bad, plan)) << bad;
}

// A moment of a run: the third command that begins with "P2" (the tool in the work), for one
// answer; the commands before and after it are answered well.
TEST(ReplyFaults, BeginAtTheNthCommandOfTheirTextForTheirCount) {
    TFaultPlan plan;
    plan.Fault = TFault::Garbage;
    plan.Count = 1;
    ASSERT_TRUE(machine::sim::ParseFaultStart("P2:3", plan));
    const std::vector<std::string> commands = {"P2", "P0", "M 5,5", "P2", "P0", "P2", "P0", "P2"};
    std::vector<bool> faulty;
    for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
        machine::sim::NoteCommand(plan, i, commands[static_cast<std::size_t>(i)]);
        faulty.push_back(machine::sim::FaultyAnswer(plan, i, "R0") != std::string("R0\r"));
    }
    EXPECT_EQ(faulty, (std::vector<bool>{false, false, false, false, false, true, false, false}));
    // A text with a blank in it, for every answer from its command on.
    TFaultPlan moves;
    moves.Fault = TFault::Refuse;
    ASSERT_TRUE(machine::sim::ParseFaultStart("M :2", moves));
    EXPECT_EQ(moves.AtCommand, "M ");
    for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
        machine::sim::NoteCommand(moves, i, commands[static_cast<std::size_t>(i)]);
        EXPECT_FALSE(machine::sim::FaultActive(moves, i)) << "a single move: no fault begins";
    }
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
                 {TFault::Late, std::string("X10 Y20\r")},
                 {TFault::Refuse, std::string("R-23\r")}};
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
