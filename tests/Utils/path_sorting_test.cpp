/*
 * Checks how loose segments and arcs are put in path order, by coincident ends or by moving
 * neighbours to the point where they meet. Tables of input lines and expected rows feed a
 * parameterised body, and expect_lines compares order, coordinates and end tags together. Chaining
 * by ends reports a join through the tags, while chaining at meets changes the geometry and leaves
 * the tags free. The remaining cases cover the pairwise join check, the separation of rectangles
 * and the records that keep an arc's angles in step with its end points.
 */
#include "Utils/path_sorting.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cutils::kPi;
using cutils::kTagFree;
using cutils::kTagJoined;
using cutils::TutilsLine;

// Ends closer than this count as coincident: the corner case joins over a gap of about 0.0007,
// while the gap of 0.01 in the "apart" case stays open.
constexpr double kJoin = 0.001;
// Reach for a crossing near two ends. In SkipsJoinedEnds the lines cross about 0.05 from both
// ends, so they pair although the ends themselves lie 0.07 apart.
constexpr double kCrossing = 0.1;

struct Expected {
    double x0, y0, x1, y1;
    int tag0, tag1;
};

// The size check keeps the loop from indexing past the shorter vector. ASSERT leaves just this
// helper, so the calling test still runs on after a mismatch.
void expect_lines(const std::vector<TutilsLine>& out, const std::vector<Expected>& expected) {
    ASSERT_EQ(out.size(), expected.size());
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_NEAR(out[i].points[0].x, expected[i].x0, 1e-9);
        EXPECT_NEAR(out[i].points[0].y, expected[i].y0, 1e-9);
        EXPECT_NEAR(out[i].points[1].x, expected[i].x1, 1e-9);
        EXPECT_NEAR(out[i].points[1].y, expected[i].y1, 1e-9);
        EXPECT_EQ(out[i].points[0].tag, expected[i].tag0);
        EXPECT_EQ(out[i].points[1].tag, expected[i].tag1);
    }
}

struct ByEndsCase {
    const char* name;
    std::vector<TutilsLine> lines;
    std::vector<Expected> out;
};

class ChainByEnds : public testing::TestWithParam<ByEndsCase> {};

TEST_P(ChainByEnds, JoinsCoincidentEndsAndTagsThem) {
    const ByEndsCase& c = GetParam();
    std::vector<TutilsLine> out;
    cutils::chain_lines_by_ends(c.lines, kJoin, kCrossing, out);
    expect_lines(out, c.out);
}

const int F = kTagFree;
const int J = kTagJoined;

// Rows follow the chain, not the input, and lines are not reversed: 30 to 20 keeps its direction,
// so its join tag sits on its second point. A join uses up both ends, so identical lines are
// tagged at their starts alone and a fork's third branch stays free. In the last case the ends are
// hypot(0.0008, 0.0008), about 0.00113, apart, just over kJoin, and the nearby crossing does not
// help.
INSTANTIATE_TEST_SUITE_P(
    Segments, ChainByEnds,
    testing::Values(
        ByEndsCase{"empty", {}, {}},
        ByEndsCase{"single", {TutilsLine(0, 0, 1, 1)}, {{0, 0, 1, 1, F, F}}},
        ByEndsCase{"collinear_touching",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(10, 0, 20, 0)},
                   {{0, 0, 10, 0, F, J}, {10, 0, 20, 0, J, F}}},
        ByEndsCase{"corner_within_the_join_distance",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(10.0005, 0.0005, 10, 5)},
                   {{0, 0, 10, 0, F, J}, {10.0005, 0.0005, 10, 5, J, F}}},
        ByEndsCase{"identical",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(0, 0, 10, 0)},
                   {{0, 0, 10, 0, J, F}, {0, 0, 10, 0, J, F}}},
        ByEndsCase{"reversed_neighbour_at_the_head",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(0, 5, 0, 0)},
                   {{0, 5, 0, 0, F, J}, {0, 0, 10, 0, J, F}}},
        ByEndsCase{"apart",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(10.01, 0, 20, 0)},
                   {{0, 0, 10, 0, F, F}, {10.01, 0, 20, 0, F, F}}},
        ByEndsCase{"chain_grows_at_both_ends_out_of_order",
                   {TutilsLine(10, 0, 20, 0), TutilsLine(30, 0, 20, 0), TutilsLine(0, 0, 10, 0)},
                   {{0, 0, 10, 0, F, J}, {10, 0, 20, 0, J, J}, {30, 0, 20, 0, F, J}}},
        ByEndsCase{"fork_keeps_the_third_branch_apart",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(0, 0, 0, 10), TutilsLine(0, 0, -10, 0)},
                   {{0, 0, 0, 10, J, F}, {0, 0, 10, 0, J, F}, {0, 0, -10, 0, F, F}}},
        ByEndsCase{"crossing_just_before_the_end_is_not_joined",
                   {TutilsLine(0, 0, 10, 0), TutilsLine(5, -5, 9.9992, 0.0008)},
                   {{0, 0, 10, 0, F, F}, {5, -5, 9.9992, 0.0008, F, F}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An arc holds its centre in points[0] and its start and end angles in points[1], so the tag read
// below sits on the centre's point. The arc also keeps its place as the first output line.
TEST(ChainByEnds, NeverJoinsALineToAnArcItMeets) {
    const TutilsLine arc(0, 0, 0, kPi / 2, 5);
    const TutilsLine line(4.9, -3, 4.99, -0.01);
    std::vector<TutilsLine> out;
    cutils::chain_lines_by_ends({arc, line}, kJoin, 0.1, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].radius, 5.0);
    EXPECT_EQ(out[0].points[0].tag, F);
}

// The second line falls at slope -1 from (9.8, 0.3) and crosses y = 0 at x = 10.1. The first line
// therefore grows by 0.1 and the second loses its beginning, and the stored length has to follow
// the moved points.
TEST(ChainAtMeets, MovesBothSegmentsToTheirMeetingPoint) {
    TutilsLine second(9.8, 0.3, 10.4, -0.3);
    second.margin_x = 1.0;
    std::vector<TutilsLine> out;
    cutils::chain_lines_at_meets({TutilsLine(0, 0, 10, 0), second}, kJoin, kCrossing, out);
    expect_lines(out, {{0, 0, 10.1, 0, F, F}, {10.1, 0, 10.4, -0.3, F, F}});
    EXPECT_NEAR(out[0].length, 10.1, 1e-9);
    EXPECT_EQ(out[0].corners[1].x, 10.0) << "the rectangle stays as it was";
}

// The line's extension cuts the circle at y of about 0.195 and -0.496. The upper cut lies on the
// quarter arc, so the line is lengthened to it and the arc's start angle rises from 0 to about
// 0.039. The line comes out first because it leads into the arc's start.
TEST(ChainAtMeets, TrimsALineAndAnArcToTheCirclePointNearTheArcsEnd) {
    const TutilsLine arc(0, 0, 0, kPi / 2, 5);
    const TutilsLine line(4.9, -3, 4.99, -0.01);
    std::vector<TutilsLine> out;
    cutils::chain_lines_at_meets({arc, line}, kJoin, kCrossing, out);
    ASSERT_EQ(out.size(), 2u);
    const TutilsLine& moved_line = out[0];
    const TutilsLine& moved_arc = out[1];
    ASSERT_EQ(moved_arc.radius, 5.0);
    const double px = moved_line.points[1].x;
    const double py = moved_line.points[1].y;
    EXPECT_NEAR(std::hypot(px, py), 5.0, 1e-9) << "the line now ends on the circle";
    EXPECT_GT(py, 0.0) << "at the circle crossing nearer the arc's start, on the arc";
    EXPECT_NEAR(5 * std::cos(moved_arc.points[1].x), px, 1e-9) << "the arc starts there";
    EXPECT_NEAR(5 * std::sin(moved_arc.points[1].x), py, 1e-9);
    EXPECT_NEAR(moved_arc.points[1].y, kPi / 2, 1e-12);
}

// Collinear lines have no single crossing to move to, so they stay untagged here, although
// chaining by ends joins the same pair.
TEST(ChainAtMeets, LeavesParallelNeighboursAlone) {
    std::vector<TutilsLine> out;
    cutils::chain_lines_at_meets({TutilsLine(0, 0, 10, 0), TutilsLine(10, 0, 20, 0)}, kJoin,
                                 kCrossing, out);
    expect_lines(out, {{0, 0, 10, 0, F, F}, {10, 0, 20, 0, F, F}});
}

TEST(LineLineJoin, SkipsJoinedEnds) {
    TutilsLine e(0, 0, 10, 0);
    TutilsLine n(9.95, 0.05, 10.05, -5);
    int crossing = -1, touch = -1;
    double x = 0, y = 0;
    EXPECT_TRUE(cutils::check_line_line_join(e, n, kJoin, kCrossing, crossing, touch, x, y));
    EXPECT_EQ(crossing, 3) << "E's end and N's start, crossing inside both";
    EXPECT_EQ(touch, 0);
    // A tagged end is already used up, so the same geometry that paired above must now be refused.
    cutils::set_end_tag(e, kTagJoined);
    EXPECT_FALSE(cutils::check_line_line_join(e, n, kJoin, kCrossing, crossing, touch, x, y));
}

struct RectCase {
    const char* name;
    TutilsLine a, b;
    bool apart;
};

class RectApart : public testing::TestWithParam<RectCase> {};

TEST_P(RectApart, CountsTouchingAsApart) {
    EXPECT_EQ(cutils::is_rect_apart(GetParam().a, GetParam().b), GetParam().apart);
}

// The nearly equal pair has rectangles of zero height, which the touching rule alone would call
// apart. Equality within the tolerance has to win there, or duplicate horizontal lines would never
// be compared.
INSTANTIATE_TEST_SUITE_P(
    Rectangles, RectApart,
    testing::Values(RectCase{"overlapping", TutilsLine(0, 0, 2, 2), TutilsLine(1, 1, 3, 3), false},
                    RectCase{"touching", TutilsLine(0, 0, 2, 2), TutilsLine(2, 0, 3, 3), true},
                    RectCase{"equal_within_0_001", TutilsLine(0, 0, 10, 0),
                             TutilsLine(0.0005, 0, 10, 0), false},
                    RectCase{"apart", TutilsLine(0, 0, 1, 1), TutilsLine(5, 5, 6, 6), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortRecord, MovesArcEndsAlongTheCircleKeepingTheSense) {
    cutils::TGeomsForSort record(TutilsLine(0, 0, 0, kPi / 2, 2));
    EXPECT_NEAR(record.start_x, 2, 1e-12);
    EXPECT_NEAR(record.end_y, 2, 1e-12);
    cutils::set_sort_end_point(record, -2, 0);
    EXPECT_NEAR(record.line.points[1].y, kPi, 1e-12);
    EXPECT_NEAR(record.line.length, 2 * kPi, 1e-12);
    cutils::set_sort_start_point(record, 0, 2);
    EXPECT_NEAR(record.line.points[1].x, kPi / 2, 1e-12);
    // Compared exactly: the record keeps the point it was given, whereas 2 * cos(pi / 2) would
    // leave a tiny remainder.
    EXPECT_EQ(record.start_x, 0.0);

    cutils::TGeomsForSort clockwise(TutilsLine(0, 0, kPi / 2, 0, 2));
    // The point (0, -2) lies at -pi/2 or 3*pi/2. Only the first keeps the end angle below the
    // start, giving a sweep of pi and a length of 2 * pi.
    cutils::set_sort_end_point(clockwise, 0, -2);
    EXPECT_GT(clockwise.line.points[1].x, clockwise.line.points[1].y) << "still clockwise";
    EXPECT_NEAR(clockwise.line.length, 2 * kPi, 1e-12);
}

} // namespace
