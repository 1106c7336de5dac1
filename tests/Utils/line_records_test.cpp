/*
 * Checks the line record that holds either a segment or an arc, and the functions that reorder,
 * shorten and extend it. A segment keeps its two ends in points; an arc has a radius above zero
 * and keeps its start and end angles in points[1]. Two helpers check a result together with its
 * stored length, because an edit must leave coordinates and length in step.
 */
#include "Utils/line_records.h"

#include "Utils/utils_math.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using cutils::TutilsLine;

constexpr double kEps = 1e-9;

// A radius of exactly 0 marks the record as a segment. The length is held to 1e-4 only, the
// coordinates to 1e-9.
void expect_segment(const TutilsLine& line, double x0, double y0, double x1, double y1) {
    EXPECT_EQ(line.radius, 0.0);
    EXPECT_NEAR(line.points[0].x, x0, kEps);
    EXPECT_NEAR(line.points[0].y, y0, kEps);
    EXPECT_NEAR(line.points[1].x, x1, kEps);
    EXPECT_NEAR(line.points[1].y, y1, kEps);
    EXPECT_NEAR(line.length, std::hypot(x1 - x0, y1 - y0), 1e-4);
    EXPECT_EQ(line.margin_x, 0.0);
}

// The length is the radius times the absolute sweep, so it stays positive for an arc whose end
// angle is below its start angle.
void expect_arc(const TutilsLine& line, double start, double end) {
    EXPECT_NEAR(line.points[1].x, start, kEps);
    EXPECT_NEAR(line.points[1].y, end, kEps);
    EXPECT_NEAR(line.length, line.radius * std::fabs(end - start), kEps);
}

TEST(LineRecords, ArcAndMarginConstructorsFillTheBoxAndLength) {
    // Centre (1, 2) and radius 1 give a box from (0, 1) to (2, 3).
    const TutilsLine circle(1, 2, 0, kTwoPi, 1, 0.5, 0.5);
    EXPECT_NEAR(circle.length, kTwoPi, kEps);
    EXPECT_EQ(circle.corners[0].x, 0.0) << "margins are not applied to an arc's box";
    EXPECT_EQ(circle.corners[1].y, 3.0);
    // The margins widen the box on both sides, 0 - 0.5 and 4 + 0.5 in x, but not the length, which
    // stays hypot(4, 3) = 5.
    const TutilsLine widened(0, 0, 4, 3, 0.5, 0.25);
    EXPECT_EQ(widened.corners[0].x, -0.5);
    EXPECT_EQ(widened.corners[0].y, -0.25);
    EXPECT_EQ(widened.corners[1].x, 4.5);
    EXPECT_EQ(widened.corners[1].y, 3.25);
    EXPECT_EQ(widened.length, 5.0);
}

TEST(OrderLineByX, PutsTheLeftEndFirstAndLeavesArcsAlone) {
    TutilsLine line(10, 1, 0, 2);
    line.points[0].tag = 7;
    cutils::order_line_by_x(line);
    EXPECT_EQ(line.points[0].x, 0.0);
    EXPECT_EQ(line.points[0].y, 2.0);
    EXPECT_EQ(line.points[1].x, 10.0);
    EXPECT_EQ(line.points[0].tag, 7) << "only the coordinates change places";
    TutilsLine arc(0, 0, 3, 1, 1);
    cutils::order_line_by_x(arc);
    EXPECT_EQ(arc.points[1].x, 3.0);
}

// The percentage is taken off at each end, so 10 percent of a length of 10 leaves 1 to 9. The
// inclined segment comes back with its left end first, although it was given from (10, 10) to (0,
// 0).
TEST(ShortenByPercent, MovesBothEndsInward) {
    TutilsLine out;
    cutils::shorten_line(TutilsLine(0, 0, 10, 0), out, 10);
    expect_segment(out, 1, 0, 9, 0);
    cutils::shorten_line(TutilsLine(10, 10, 0, 0), out, 10);
    expect_segment(out, 1, 1, 9, 9);
    cutils::shorten_line(TutilsLine(0, 0, 0, 10), out, 25);
    expect_segment(out, 0, 2.5, 0, 7.5);
    // An arc without sweep only has to pass without an exception; its result is not looked at.
    cutils::shorten_line(TutilsLine(0, 0, 0, 0, 1), out, 10);
    TutilsLine ccw(0, 0, 0, kPi / 2, 1, 0.3, 0.4);
    cutils::shorten_line(ccw, out, 10);
    expect_arc(out, kPi / 20, 9 * kPi / 20);
    EXPECT_EQ(out.margin_x, 0.3) << "an arc keeps its margins";
    // A falling arc keeps its direction: 10 percent of pi/2 is pi/20, which takes the start down
    // to 9 pi/20 and the end up to pi/20.
    cutils::shorten_line(TutilsLine(0, 0, kPi / 2, 0, 1), out, 10);
    expect_arc(out, 9 * kPi / 20, kPi / 20);
}

TEST(ShortenByPercent, RefusesASegmentWithoutLength) {
    TutilsLine out;
    try {
        cutils::shorten_line(TutilsLine(3, 4, 3, 4), out, 10);
        FAIL() << "no exception";
    } catch (const EMathError& e) {
        // The text is compared character by character, so its spelling is part of what the test
        // fixes.
        EXPECT_STREQ(e.what(), "Ellegal line data in shorten_line function");
    }
}

// The field which picks the end: 0 for the first, 1 for the second, 2 for both. The four
// coordinates are the whole expected segment, including the order of its ends.
struct EndCase {
    const char* name;
    bool extend;
    TutilsLine line;
    int which;
    double length;
    double x0, y0, x1, y1;
};

class MoveEnds : public testing::TestWithParam<EndCase> {};

TEST_P(MoveEnds, MovesTheChosenEndsAlongTheSegment) {
    const EndCase& c = GetParam();
    TutilsLine out;
    if (c.extend)
        cutils::extend_line(c.line, out, c.which, c.length);
    else
        cutils::shorten_line(c.line, out, c.which, c.length);
    expect_segment(out, c.x0, c.y0, c.x1, c.y1);
}

// Vertical and horizontal segments keep their order, so end 0 is the one given first. An inclined
// one is put left end first: for (10, 0) to (0, 10), end 0 is (0, 10), and a length of sqrt(2)
// moves it to (1, 9). A single point is treated as an upward vertical segment, so moving an end
// still has a direction.
INSTANTIATE_TEST_SUITE_P(
    Segments, MoveEnds,
    testing::Values(
        EndCase{"vertical_first", false, TutilsLine(0, 0, 0, 10), 0, 2, 0, 2, 0, 10},
        EndCase{"vertical_second", false, TutilsLine(0, 0, 0, 10), 1, 2, 0, 0, 0, 8},
        EndCase{"vertical_both", false, TutilsLine(0, 0, 0, 10), 2, 2, 0, 2, 0, 8},
        EndCase{"vertical_downwards_keeps_order", false, TutilsLine(0, 10, 0, 0), 0, 2, 0, 8, 0, 0},
        EndCase{"horizontal_extended_within_tolerance", true, TutilsLine(0, 0, 10, 0.00005), 2, 1,
                -1, 0, 11, 0.00005},
        EndCase{"horizontal_leftwards_extended", true, TutilsLine(10, 0, 0, 0), 0, 1, 11, 0, 0, 0},
        EndCase{"inclined_left_end", false, TutilsLine(10, 0, 0, 10), 0, std::sqrt(2.0), 1, 9, 10,
                0},
        EndCase{"inclined_extended_both", true, TutilsLine(0, 0, 3, 4), 2, 5, -3, -4, 6, 8},
        EndCase{"point_shortened_upwards", false, TutilsLine(1, 1, 1, 1), 1, 2, 1, 1, 1, 3},
        EndCase{"point_extended_downwards", true, TutilsLine(1, 1, 1, 1), 0, 2, 1, -1, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The length becomes an angle by division by the radius: pi / 2 takes the end from pi to pi/2, and
// 1 / 2 moves an end by 0.5. An arc without sweep has no direction to extend in and keeps its
// angles.
TEST(MoveEnds, TurnsArcAnglesByTheAngleOfTheLength) {
    TutilsLine out;
    cutils::shorten_line(TutilsLine(0, 0, 0, kPi, 2), out, 1, kPi);
    expect_arc(out, 0, kPi / 2);
    cutils::shorten_line(TutilsLine(0, 0, kPi, 0, 2), out, 2, 1);
    expect_arc(out, kPi - 0.5, 0.5);
    cutils::extend_line(TutilsLine(0, 0, kPi, 0, 2), out, 0, 1);
    expect_arc(out, kPi + 0.5, 0);
    cutils::extend_line(TutilsLine(0, 0, 1, 1, 2), out, 2, 1);
    expect_arc(out, 1, 1);
}

} // namespace
