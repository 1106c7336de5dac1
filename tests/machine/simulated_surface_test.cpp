// The board surface of the simulated machines: its forms, what the seeds' surface check
// measures on it and how deep the tool goes under it along a move.

#include "machine/sim/machine_simulator.h"
#include "machine/sim/probe_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using machine::sim::ParseProbeSurface;
using machine::sim::TMachineSimulator;
using machine::sim::TProbeSurface;

namespace {

TEST(SimulatedSurface, EachFormGivesItsHeight) {
    // The height of a plane is its first value plus the slopes times x and y, so
    // "plane:1,0.1,-0.2" at (10, 5) gives 1 + 1 - 1 = 1. A bowl is a half sphere with its lowest
    // point at the first value: at 30 from the centre with radius 50 it has risen 50 - sqrt(2500 -
    // 900) = 10, from -2 to 8.
    const struct {
        const char* shape;
        double x, y, z;
    } cases[] = {{"flat:-1.5", 3, 4, -1.5},
                 {"flat:+2", 3, 4, 2},
                 {"plane:1,0.1,-0.2", 10, 5, 1},
                 {"plane:-20,0.002,-0.001", 100, 50, -20 + 0.2 - 0.05},
                 {"bowl:-2,50", 30, 0, -2 + 50 - 40}};
    for (const auto& c : cases) {
        TProbeSurface surface;
        ASSERT_TRUE(ParseProbeSurface(c.shape, surface)) << c.shape;
        EXPECT_NEAR(surface.HeightAt(c.x, c.y), c.z, 1e-9) << c.shape;
    }
    TProbeSurface bowl;
    ASSERT_TRUE(ParseProbeSurface("bowl:0,10", bowl));
    // The point lies exactly on the radius of 10, so the rim itself already counts as having no
    // surface.
    EXPECT_TRUE(std::isinf(bowl.HeightAt(10, 0))) << "nothing beyond the rim";
}

TEST(SimulatedSurface, MalformedShapesAreRefusedAndChangeNothing) {
    TProbeSurface surface;
    // One surface object is handed to all the refused shapes below, so a parser that stored values
    // before it had checked the whole text would spoil the -3 tested at the end.
    ASSERT_TRUE(ParseProbeSurface("flat:-3", surface));
    for (const char* bad :
         {"flat", "flat:", "flat:x", "flat:1e3", "flat:nan", "flat:inf", "flat:1,2", "plane:1,2",
          "plane:1,2,3,4", "plane:1,,3", "bowl:0,-1", "bowl:0,0", "cone:1", ":1", "flat:1 "})
        EXPECT_FALSE(ParseProbeSurface(bad, surface)) << bad;
    EXPECT_EQ(surface.HeightAt(5, 5), -3);
}

// The machines are of type 2: a micrometre a step on every axis.
std::string answer(TMachineSimulator& machine, const std::string& command) {
    return machine.Answer(command);
}

TEST(SimulatedSurface, TheSurfaceCheckMeasuresUnderTheHead) {
    TMachineSimulator machine(2);
    TProbeSurface plane;
    ASSERT_TRUE(ParseProbeSurface("plane:-20,0.01,-0.005", plane));
    machine.SetSurface(plane);
    ASSERT_EQ(answer(machine, "P1"), "R0");
    const struct {
        int x, y; // steps
        const char* reply;
    } cases[] = {{0, 0, "Z20000"},
                 {100000, 0, "Z19000"},
                 {100000, 200000, "Z20000"},
                 {12345, 0, "Z19877"}}; // 19.87655 mm rounds to the step
    for (const auto& c : cases) {
        // The coordinates of "MA" are absolute. The reply counts steps downwards: at x = 100 mm
        // the plane lies at -20 + 1 = -19 mm, hence "Z19000".
        ASSERT_EQ(answer(machine, "MA " + std::to_string(c.x) + "," + std::to_string(c.y)), "R0");
        EXPECT_EQ(answer(machine, "NS"), c.reply) << c.x << "," << c.y;
    }
    TProbeSurface bowl;
    ASSERT_TRUE(ParseProbeSurface("bowl:-20,50", bowl));
    machine.SetSurface(bowl);
    // 30 and 40 mm make a distance of 50 mm, the radius of the bowl, so the check must answer an
    // error code and no depth.
    ASSERT_EQ(answer(machine, "MA 30000,40000"), "R0");
    EXPECT_EQ(answer(machine, "NS"), "R-10") << "on the rim: no surface under the head";
    ASSERT_EQ(answer(machine, "MA 30000,0"), "R0");
    EXPECT_EQ(answer(machine, "NS"), "Z10000");
}

// The text is compared as a whole, so the leading space, the four decimals and the order of least
// before greatest must match what DepthText gives.
std::string depth_text(double least, double greatest) {
    char text[64];
    std::snprintf(text, sizeof text, " depth %.4f %.4f", least, greatest);
    return text;
}

TEST(SimulatedSurface, AMoveUnderTheSurfaceTellsItsDepth) {
    TMachineSimulator machine(2);
    TProbeSurface plane;
    // 1 mm over 100 mm in X, 20 mm below the top at the origin.
    ASSERT_TRUE(ParseProbeSurface("plane:-20,0.01,0", plane));
    machine.SetSurface(plane);
    machine.LogDepths(true);
    // The steps build on each other: "M" moves relative to where the last step ended. The first
    // lowered move runs from x = 10 to 20 mm, where the surface rises from -19.9 to -19.8; with
    // the tool at -20.05 that is 0.15 to 0.25 deep. After the second "P2" the tool is at -19.85
    // and goes from 21 to 31 mm, giving 0.06 to 0.16.
    const struct {
        const char* command;
        std::string depth;
    } steps[] = {
        {"ZP2 20050", ""},
        {"MA 10000,0", ""}, // the head is up
        {"P2", ""},
        {"M 10000,0", depth_text(0.15, 0.25)},
        {"ZP2 19850", ""},
        {"M 1000,0", depth_text(0.25, 0.26)}, // the new level waits for the next "P"
        {"P2", ""},
        {"M 10000,0", depth_text(0.06, 0.16)},
        {"M -10000,0", depth_text(0.06, 0.16)},
        {"P0", ""},
        {"M 1000,0", ""},
    };
    for (const auto& s : steps) {
        ASSERT_EQ(answer(machine, s.command), "R0") << s.command;
        // A command that is no lowered move must leave the text empty, so the depth of an earlier
        // move is not reported twice.
        EXPECT_EQ(machine.DepthText(), s.depth) << s.command;
    }
    machine.LogDepths(false);
    // The head goes down again first, so that the move really runs under the surface and the empty
    // text comes from the switch alone.
    ASSERT_EQ(answer(machine, "P2"), "R0");
    ASSERT_EQ(answer(machine, "M 1000,0"), "R0");
    EXPECT_EQ(machine.DepthText(), "") << "depths only when asked for";
}

} // namespace
