// The simulated controller's logic, driven directly: what the link's tests over the
// pseudo-terminal cannot provoke (a host that overfills the buffer) and its G-code modes.

#include "grbl/sim/grbl_simulator.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace grbl::sim {
namespace {

// Runs the lines to their end and gives the move log.
std::vector<std::string> run(TGrblSimulator& controller, const std::string& lines) {
    controller.Receive(lines);
    for (int i = 0; i < 1000; ++i)
        controller.Advance(1);
    return controller.TakeLog();
}

TEST(GrblSimulator, AnOverfullBufferLosesTheBytesAndSaysSo) {
    TGrblSimulator controller;
    controller.Receive(std::string(100, 'G'));
    EXPECT_EQ(controller.OverflowBytes(), 0);
    controller.Receive(std::string(50, 'G'));
    EXPECT_EQ(controller.OverflowBytes(), 22);
    const std::vector<std::string> log = controller.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "# fault: receive buffer overflow");
}

TEST(GrblSimulator, ModesAndOffsetsGiveTheMovesInMachineMillimetres) {
    const struct {
        const char* program;
        std::vector<std::string> moves;
    } cases[] = {
        {"G20 G90 G0 X1 Y2\n", {"G0 X25.400 Y50.800 Z0.000"}},
        {"G21 G91 G0 X1\nG0 X1\nG90 G0 Z-1\n",
         {"G0 X1.000 Y0.000 Z0.000", "G0 X2.000 Y0.000 Z0.000", "G0 X2.000 Y0.000 Z-1.000"}},
        {"G0 X10 Y10\nG10 L20 P1 X0 Y0\nG0 X5 Y-5\n",
         {"G0 X10.000 Y10.000 Z0.000", "G0 X15.000 Y5.000 Z0.000"}},
        // L2 sets the offset itself, wherever the head is.
        {"G0 X10 Y10\nG10 L2 P1 X-3 Y4\nG0 X5 Y-5\n",
         {"G0 X10.000 Y10.000 Z0.000", "G0 X2.000 Y-1.000 Z0.000"}},
        // G92 shifts the work coordinates on top of G54; L20 counts with it, G92.1 clears it.
        {"G0 X10 Y10\nG92 X0 Y0\nG0 X1 Y1\nG10 L20 P1 X0 Y0\nG0 X1 Y1\nG92.1\nG0 X1 Y1\n",
         {"G0 X10.000 Y10.000 Z0.000", "G0 X11.000 Y11.000 Z0.000", "G0 X12.000 Y12.000 Z0.000",
          "G0 X2.000 Y2.000 Z0.000"}},
        {"G1 X10 F100\nG3 X0 Y0 I-5 J0\nG4 P0.5\n",
         {"G1 X10.000 Y0.000 Z0.000", "G3 X0.000 Y0.000 Z0.000"}},
    };
    for (const auto& c : cases) {
        TGrblSimulator controller;
        EXPECT_EQ(run(controller, c.program), c.moves) << c.program;
    }
}

// The report's work offset is G54's with G92's on top, as GRBL's WCO: the next report after a
// change carries it.
TEST(GrblSimulator, TheReportedWorkOffsetHoldsG54AndG92) {
    const struct {
        const char* program;
        const char* offset;
    } cases[] = {
        {"G10 L2 P1 X-3 Y4\n", "|WCO:-3.000,4.000,0.000"},
        {"G0 X10 Y10\nG92 X0 Y0\n", "|WCO:10.000,10.000,0.000"},
        {"G0 X10 Y10\nG10 L2 P1 X-3 Y4\nG92 X0 Y0\n", "|WCO:10.000,10.000,0.000"},
        {"G0 X10 Y10\nG92 X0 Y0\nG10 L2 P1 X-3 Y4\n", "|WCO:7.000,14.000,0.000"},
    };
    for (const auto& c : cases) {
        TGrblSimulator controller;
        run(controller, c.program);
        controller.TakeOutput();
        controller.Receive("?");
        const std::vector<std::string> output = controller.TakeOutput();
        ASSERT_EQ(output.size(), 1u) << c.program;
        EXPECT_NE(output[0].find(c.offset), std::string::npos) << c.program << output[0];
    }
}

TEST(GrblSimulator, RefusesWhatGrblRefuses) {
    const struct {
        const char* line;
        const char* answer;
    } cases[] = {{"G1 X1\n", "error:22"},
                 {"G5\n", "error:20"},
                 {"$20=1\n", "error:10"},
                 {"$H\n", "error:5"},
                 {"$J=G91 X1\n", "error:22"},
                 {"$J=G0 X1 F100\n", "error:16"},
                 {"G2 X1 Y1 F100\n", "error:35"},
                 {"G2 X10 Y0 I1 J0 F100\n", "error:33"},
                 {"X\n", "error:2"},
                 {"$999=1\n", "error:3"},
                 {"1X\n", "error:1"}};
    for (const auto& c : cases) {
        TGrblSimulator controller;
        controller.Receive(c.line);
        const std::vector<std::string> output = controller.TakeOutput();
        ASSERT_EQ(output.size(), 1u) << c.line;
        EXPECT_EQ(output[0], c.answer) << c.line;
    }
}

TEST(GrblSimulator, AProgramPauseWaitsForCycleStart) {
    TGrblSimulator controller;
    controller.Receive("G0 X1\nM0\nG0 X2\n");
    for (int i = 0; i < 10; ++i)
        controller.Advance(1);
    EXPECT_EQ(controller.TakeLog(), std::vector<std::string>{"G0 X1.000 Y0.000 Z0.000"});
    controller.Receive("?");
    EXPECT_EQ(controller.TakeOutput().back().rfind("<Hold:0|", 0), 0u);
    controller.Receive("~");
    for (int i = 0; i < 10; ++i)
        controller.Advance(1);
    EXPECT_EQ(controller.TakeLog(), std::vector<std::string>{"G0 X2.000 Y0.000 Z0.000"});
}

// With hard limits on, the switches at the ends of the travel (machine space -200 to 0 on each
// axis) halt the head where a move meets one, with GRBL's hard limit alarm, and the rest is
// forgotten; off, or inside the travel, the moves are made whole.
TEST(GrblSimulator, ALimitSwitchHaltsTheHeadWhereTheMoveMeetsIt) {
    const struct {
        const char* program;
        std::vector<std::string> moves;
        bool alarm;
    } cases[] = {
        {"$21=1\nG1 X-250 F6000\nG0 X-10\n", {"G1 X-200.000 Y0.000 Z0.000", "# hard limit"}, true},
        {"$21=0\nG1 X-250 F6000\n", {"G1 X-250.000 Y0.000 Z0.000"}, false},
        {"$21=1\nG0 X-20 Y-30 Z-5\nG0 X-180 Y-190 Z-1\n",
         {"G0 X-20.000 Y-30.000 Z-5.000", "G0 X-180.000 Y-190.000 Z-1.000"}, false},
        {"$21=1\nG0 X-10 Z-5\nG0 Z5\n", {"G0 X-10.000 Y0.000 Z-5.000", "G0 X-10.000 Y0.000 Z0.000", "# hard limit"}, true},
        // A clockwise half circle from its left point bulges over Y 0 between two ends inside.
        {"$21=1\nG0 X-100 Y-3\nG2 X-90 Y-3 I5 J0 F600\n",
         {"G0 X-100.000 Y-3.000 Z0.000", "G2 X-99.000 Y0.000 Z0.000", "# hard limit"}, true},
        {"$21=1\n$J=G91 Y-250 F3000\n", {"$J X0.000 Y-200.000 Z0.000", "# hard limit"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        TGrblSimulator controller;
        EXPECT_EQ(run(controller, c.program), c.moves);
        const std::vector<std::string> output = controller.TakeOutput();
        EXPECT_EQ(std::count(output.begin(), output.end(), "ALARM:1"), c.alarm ? 1 : 0);
        controller.Receive("?");
        EXPECT_EQ(controller.TakeOutput().back().rfind(c.alarm ? "<Alarm|" : "<Idle|", 0), 0u);
    }
}

} // namespace
} // namespace grbl::sim
