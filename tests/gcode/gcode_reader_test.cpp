// The tests' G-code reader itself: it must see the moves a controller makes (modal words,
// absolute and incremental, inch and millimetre, arcs by their centre, canned cycles) and
// refuse what a strict controller refuses, or the program tests would prove nothing.

#include "gcode_reader.h"
#include "program_check.h"

#include <gtest/gtest.h>

#include <cmath>

namespace gcode_test {

namespace {

Program Read(const std::string& body) {
    return ReadProgram("G21 G90 G17\n" + body + "M2\n");
}

TEST(GcodeReader, ModalMotionAndAxesCarryOver) {
    const Program p =
        Read("G0 X1 Y2 Z3\nX4\nG1 Z-0.1 F100\nM3 S1000\nG1 X5 (a comment)\nY6 ; end\n");
    ASSERT_EQ(p.error, "line 4: a cut below the surface with the spindle off");
    const Program q = Read("M3 S1000\nG0 X1 Y2 Z3\nX4\nG1 Z-0.1 F100\nX5 (a comment)\nY6 ; end\n");
    ASSERT_EQ(q.error, "");
    ASSERT_EQ(q.moves.size(), 5u);
    EXPECT_EQ(q.moves[1].kind, Move::Rapid);
    EXPECT_EQ(q.moves[1].to.x, 4);
    EXPECT_EQ(q.moves[1].to.y, 2) << "Y stays";
    EXPECT_EQ(q.moves[3].kind, Move::Line) << "G1 stays";
    EXPECT_EQ(q.moves[4].to.y, 6);
    EXPECT_EQ(q.moves[4].to.z, -0.1);
    EXPECT_EQ(q.moves[4].feed, 100);
}

TEST(GcodeReader, IncrementalMovesAndInchUnits) {
    const Program p = Read("M3\nG0 X1 Y1 Z1\nG91 X2 Y-1\nG90 G20 X1\nG21 G1 Y0 F10\n");
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.moves[1].to.x, 3);
    EXPECT_EQ(p.moves[1].to.y, 0);
    EXPECT_NEAR(p.moves[2].to.x, 25.4, 1e-12);
    EXPECT_TRUE(p.metric);
}

TEST(GcodeReader, ArcsByTheirCentreAndTheirSense) {
    const Program p = Read("M3\nG0 X10 Y0 Z1\nG1 Z-0.1 F50\nG3 X0 Y10 I-10 J0\nG2 X10 Y0 I0 J-10\n"
                           "G3 X10 Y0 I-10 J0\n");
    ASSERT_EQ(p.error, "");
    const Move& quarter = p.moves[2];
    EXPECT_EQ(quarter.kind, Move::Arc);
    EXPECT_FALSE(quarter.clockwise);
    EXPECT_EQ(quarter.cx, 0);
    const std::vector<Point3> points = ArcPoints(quarter, 0.1);
    // Counter-clockwise through the first quadrant, on the circle all the way.
    for (const Point3& point : points) {
        EXPECT_NEAR(std::hypot(point.x, point.y), 10, 1e-9);
        EXPECT_GE(point.x, -1e-9);
        EXPECT_GE(point.y, -1e-9);
    }
    EXPECT_TRUE(p.moves[3].clockwise);
    // End on the start: a full circle.
    const std::vector<Point3> full = ArcPoints(p.moves[4], 0.1);
    double length = 0;
    for (std::size_t i = 1; i < full.size(); ++i)
        length += std::hypot(full[i].x - full[i - 1].x, full[i].y - full[i - 1].y);
    EXPECT_NEAR(length, 2 * M_PI * 10, 0.01);
}

TEST(GcodeReader, CannedCyclesDrillEachPlaceUntilG80) {
    const Program p = Read("M3\nG0 Z5\nG98 G81 X1 Y1 Z-1.5 R1 F100\nX2\nY3\nG80\nG0 X9\n"
                           "G83 X4 Y4 Z-2 R0.5 Q0.5\nG80\n");
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.holes.size(), 4u);
    EXPECT_EQ(p.holes[1].x, 2);
    EXPECT_EQ(p.holes[1].y, 1);
    EXPECT_EQ(p.holes[2].y, 3);
    EXPECT_EQ(p.holes[2].bottom, -1.5);
    EXPECT_EQ(p.holes[3].bottom, -2);
    // G98: back to the height before the cycles, 5.
    EXPECT_EQ(p.moves.back().to.z, 5);
    const std::vector<DrilledHole> holes = DrilledHoles(p);
    EXPECT_EQ(holes.size(), 4u);
}

TEST(GcodeReader, PlungesWithoutSidewaysCutsAreHoles) {
    const Program p = Read("M3\nG0 Z1\nX1 Y1\nG1 Z-1 F50\nG0 Z1\nZ-0.75\nG1 Z-1.8\nG0 Z1\nX5\n"
                           "G1 Z-0.1\nX6\nG0 Z1\n");
    ASSERT_EQ(p.error, "");
    const std::vector<DrilledHole> holes = DrilledHoles(p);
    ASSERT_EQ(holes.size(), 1u) << "the pecks of one place, and no hole where it cut sideways";
    EXPECT_EQ(holes[0].bottom, -1.8);
    const std::vector<Stroke> strokes = CutStrokes(p);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0].z, -0.1);
}

TEST(GcodeReader, RefusesWhatAStrictControllerRefuses) {
    const std::pair<const char*, const char*> cases[] = {
        {"G1 X1 F10\n", "line 2: a cut from an unknown place"},
        {"G0 X0 Y0\nM3\nG1 X1\n", "line 4: a cut without a feed"},
        {"G0 X0 Y0\nM3\nG2 X1 Y0 R1 F10\n", "line 4: an arc without its centre as I and J"},
        {"G0 X0 Y0\nM3\nG2 X1 Y0 I0.7 J0 F10\n", "off its circle"},
        {"G0 X0 Y0\nM3\nG3 I1 F10\n", "line 4: an arc without an end word in its plane"},
        {"G18\nG0 X0 Y0\nM3\nG2 X1 Z0 I1 K0 F10\n", "line 5: an arc outside the XY plane"},
        {"G0 X1 E2\n", "line 2: unsupported word E"},
        {"G0 X1$2\n", "line 2: '$' is no word"},
        {"G0 X1.2.3\n", "line 2: the word X has no number"},
        {"G0 X0 Y0\nM3 F10\nG81 X1 Y1 Z-1\n", "line 4: a canned cycle without its Z and R words"},
        {"G0 X0 Y0\nM3 F10\nG83 X1 Y1 Z-1 R1\n", "line 4: G83 without a Q above 0"},
        {"G41 X1\n", "line 2: unsupported code G41"},
        {"M6\n", "line 2: M6 without a T word before it"},
        {"G0 X1 X2\n", "line 2: the word X twice"},
        {"G0 (unended\n", "line 2: a comment that does not end"},
        {"G4\n", "line 2: G4 without its P seconds"},
        {"G0 G1 X1\n", "line 2: two motion codes in one line"},
    };
    for (const auto& [body, error] : cases) {
        const Program p = Read(body);
        EXPECT_NE(p.error.find(error), std::string::npos) << body << " gave " << p.error;
    }
    EXPECT_EQ(ReadProgram("G0 X1\n").error, "the program does not end with M2 or M30");
    EXPECT_EQ(ReadProgram("M30\nG0 X1\n").error, "line 2: a line after the program's end");
}

TEST(GcodeReader, ToolChangesPausesAndDwells) {
    const Program p = ReadProgram("T1 M6\nM3 S100\nG4 P2\nM5\nT2\nM0\nM3\nG4 P1.5\nM30\n");
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.tool_changes, (std::vector<int>{1, 2}));
    EXPECT_EQ(p.pauses, 1);
    EXPECT_EQ(p.dwells, 2);
    EXPECT_TRUE(p.ended);
}

} // namespace

} // namespace gcode_test
