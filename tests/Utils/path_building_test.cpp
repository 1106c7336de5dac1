/*
 * Checks how line and arc segments become vertex paths. lines_to_paths may turn a segment round to
 * make it join; lines_to_tool_paths links as well and then lengthens the free ends;
 * link_lines_to_paths keeps each segment's direction and starts where nothing leads in. These
 * three deliver paths paired with the index passed to them, while set_path_from_lines links
 * nothing and refills a single path. Tables of segments with their expected points drive the
 * larger groups, compared through expect_points.
 */
#include "Utils/path_building.h"

#include "Utils/path_sorting.h"
#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cutils::kPi;
using cutils::TIndexedPath;
using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

using Points = std::vector<std::pair<double, double>>;

// Tags and arc fields are dropped, so comparing points says nothing about them.
Points points_of(const TutilsPath& path) {
    Points out;
    for (const TutilsVertex& v : path.vertices)
        out.emplace_back(v.x, v.y);
    return out;
}

// The size check is fatal because the loop indexes both lists, but it ends this helper alone: the
// calling test goes on.
void expect_points(const TutilsPath& path, const Points& expected, double eps = 1e-9) {
    const Points actual = points_of(path);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, eps) << "vertex " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, eps) << "vertex " << i;
    }
}

// Each end is lengthened by its own tag, so both get one: 1 keeps the end where it is, 2 adds the
// extra length.
TutilsLine tagged(double x0, double y0, double x1, double y1, int tag) {
    TutilsLine line(x0, y0, x1, y1);
    line.points[0].tag = tag;
    line.points[1].tag = tag;
    return line;
}

struct LinkCase {
    // Becomes part of the test's name, so it must be unique within its table and free of spaces.
    const char* name;
    std::vector<TutilsLine> lines;
    std::vector<Points> paths;
};

class LinesToPaths : public testing::TestWithParam<LinkCase> {};

TEST_P(LinesToPaths, LinksSegmentsInTheirOrder) {
    const LinkCase& c = GetParam();
    // The entry already present, with index 99, shows that the call appends and leaves earlier
    // paths alone. Expected path i is therefore found at i + 1.
    std::vector<TIndexedPath> paths = {{99, TutilsPath()}};
    cutils::lines_to_paths(c.lines, 0.001, 7, paths);
    ASSERT_EQ(paths.size(), c.paths.size() + 1) << "appended after what was there";
    EXPECT_EQ(paths[0].first, 99);
    for (size_t i = 0; i < c.paths.size(); ++i) {
        SCOPED_TRACE("path " + std::to_string(i));
        EXPECT_EQ(paths[i + 1].first, 7);
        EXPECT_FALSE(paths[i + 1].second.closed);
        expect_points(paths[i + 1].second, c.paths[i]);
    }
}

// A segment is turned round when its far end is the one that joins: (10, 5)-(10, 0) after a path
// ending at (10, 0) adds (10, 5). At the start of a path the next segment decides: (30, 0)-(20, 0)
// is reversed because its successor starts at (30, 0), and the first segment is reversed when both
// start at (0, 0). A gap wider than the tolerance opens a new path.
INSTANTIATE_TEST_SUITE_P(
    Segments, LinesToPaths,
    testing::Values(
        LinkCase{"empty", {}, {}},
        LinkCase{"three_in_a_row",
                 {TutilsLine(0, 0, 10, 0), TutilsLine(10, 0, 10, 5), TutilsLine(10, 5, 0, 5)},
                 {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}}},
        LinkCase{"middle_entered_at_its_end",
                 {TutilsLine(0, 0, 10, 0), TutilsLine(10, 5, 10, 0), TutilsLine(10, 5, 0, 5)},
                 {{{0, 0}, {10, 0}, {10, 5}, {0, 5}}}},
        LinkCase{"gap_starts_a_new_path",
                 {TutilsLine(0, 0, 10, 0), TutilsLine(20, 0, 30, 0)},
                 {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}}}},
        LinkCase{"after_a_gap_entered_towards_the_successor",
                 {TutilsLine(0, 0, 10, 0), TutilsLine(30, 0, 20, 0), TutilsLine(30, 0, 30, 5)},
                 {{{0, 0}, {10, 0}}, {{20, 0}, {30, 0}, {30, 5}}}},
        LinkCase{"first_segment_reversed",
                 {TutilsLine(0, 0, 10, 0), TutilsLine(0, 0, 0, 5)},
                 {{{10, 0}, {0, 0}, {0, 5}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinesToPaths, AnArcIsOneArcVertexAndItsEndsAreNotLengthened) {
    std::vector<TIndexedPath> paths;
    // The five numbers make an arc: centre, start angle, end angle and radius. With a tool of 1.0
    // a straight segment would gain 0.5 at each free end; here the angles must come back
    // untouched, hence the exact comparisons.
    cutils::lines_to_tool_paths({TutilsLine(0, 0, 0, kPi / 2, 2)}, 3, 1.0, 0.001, 0.1, 0, paths);
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].second.vertices.size(), 1u);
    const TutilsVertex& v = paths[0].second.vertices[0];
    EXPECT_TRUE(v.arc);
    EXPECT_EQ(v.radius, 2.0);
    EXPECT_EQ(v.start_angle, 0.0);
    EXPECT_EQ(v.end_angle, kPi / 2);
}

TEST(LinesToPaths, ASegmentThenAnArcEnteredAtItsEnd) {
    std::vector<TIndexedPath> paths;
    // The arc about (10, 2) from (10, 4) (pi/2) to (10, 0) (-pi/2) clockwise, joined at (10, 0).
    cutils::lines_to_paths({TutilsLine(0, 0, 10, 0), TutilsLine(10, 2, kPi / 2, -kPi / 2, 2)},
                           0.001, 0, paths);
    ASSERT_EQ(paths.size(), 1u);
    const std::vector<TutilsVertex>& v = paths[0].second.vertices;
    // The joint (10, 0) has no vertex of its own: the arc vertex supplies it through its start
    // angle.
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0].x, 0.0);
    ASSERT_TRUE(v[1].arc);
    // Sine and cosine are compared instead of the angle, so a difference of whole turns does not
    // matter.
    EXPECT_NEAR(std::cos(v[1].start_angle), 0.0, 1e-12) << "runs from (10, 0) ...";
    EXPECT_NEAR(std::sin(v[1].start_angle), -1.0, 1e-12);
    EXPECT_NEAR(std::sin(v[1].end_angle), 1.0, 1e-12) << "... to (10, 4)";
    EXPECT_LT(v[1].start_angle, v[1].end_angle) << "counter-clockwise, the reverse of the arc";
}

// tool is the width of which an untagged end gains half; extra is what an end tagged 2 gains
// instead.
struct ExtendCase {
    const char* name;
    TutilsLine line;
    double tool, extra;
    Points expected;
};

class ToolPathEnds : public testing::TestWithParam<ExtendCase> {};

TEST_P(ToolPathEnds, AreLengthenedByTheirTags) {
    const ExtendCase& c = GetParam();
    std::vector<TIndexedPath> paths;
    cutils::lines_to_tool_paths({c.line}, 4, c.tool, 0.001, 0.1, c.extra, paths);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].first, 4);
    // The looser tolerance suits the diagonal case, whose expected points are given to four
    // decimals.
    expect_points(paths[0].second, c.expected, 1e-4);
}

// The diagonal has a tool of 2, so each end moves 1 outwards along the line, which is 0.7071 on
// each axis. With tag 2 the tool width plays no part: an extra of 0.2 moves the ends by 0.2, and
// an extra of 0 leaves them.
INSTANTIATE_TEST_SUITE_P(
    Paths, ToolPathEnds,
    testing::Values(
        ExtendCase{"free_ends", TutilsLine(0, 0, 10, 0), 1.0, 0, {{-0.5, 0}, {10.5, 0}}},
        ExtendCase{"kept_ends", tagged(0, 0, 10, 0, 1), 1.0, 0, {{0, 0}, {10, 0}}},
        ExtendCase{"extra_length", tagged(0, 0, 10, 0, 2), 1.0, 0.2, {{-0.2, 0}, {10.2, 0}}},
        ExtendCase{"no_extra_length", tagged(0, 0, 10, 0, 2), 1.0, 0, {{0, 0}, {10, 0}}},
        ExtendCase{"downwards_diagonal",
                   TutilsLine(10, 10, 0, 0),
                   2.0,
                   0,
                   {{10.7071, 10.7071}, {-0.7071, -0.7071}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolPathEnds, OnlyThePathsOfTheCallAreLengthened) {
    std::vector<TIndexedPath> paths;
    cutils::lines_to_tool_paths({TutilsLine(0, 0, 10, 0)}, 1, 1.0, 0.001, 0.1, 0, paths);
    // Had this call lengthened the whole vector, the first path would now run from -1 to 11.
    cutils::lines_to_tool_paths({TutilsLine(0, 5, 10, 5)}, 1, 1.0, 0.001, 0.1, 0, paths);
    ASSERT_EQ(paths.size(), 2u);
    expect_points(paths[0].second, {{-0.5, 0}, {10.5, 0}});
    expect_points(paths[1].second, {{-0.5, 5}, {10.5, 5}});
}

TEST(ToolPathEnds, ChainedSegmentsKeepTheirJoint) {
    std::vector<TIndexedPath> paths;
    // The segments come in reverse order, yet the path runs from (0, 0) on. The shared point stays
    // at (10, 0), since moving it would spoil the corner, and the two outer ends gain 0.5 each.
    cutils::lines_to_tool_paths({TutilsLine(10, 0, 10, 5), TutilsLine(0, 0, 10, 0)}, 1, 1.0, 0.001,
                                0.1, 0, paths);
    ASSERT_EQ(paths.size(), 1u);
    expect_points(paths[0].second, {{-0.5, 0}, {10, 0}, {10, 5.5}});
}

struct HeadToTailCase {
    const char* name;
    std::vector<TutilsLine> lines;
    std::vector<Points> paths;
};

class LinkHeadToTail : public testing::TestWithParam<HeadToTailCase> {};

// A chain begins at a segment whose start is no other segment's end, then goes on from each end to
// the start that meets it.
TEST_P(LinkHeadToTail, ChainsFromTheFreeStarts) {
    const HeadToTailCase& c = GetParam();
    std::vector<TIndexedPath> paths;
    cutils::link_lines_to_paths(c.lines, 0.001, 0, 5, paths);
    ASSERT_EQ(paths.size(), c.paths.size());
    for (size_t i = 0; i < c.paths.size(); ++i) {
        SCOPED_TRACE("path " + std::to_string(i));
        EXPECT_EQ(paths[i].first, 5);
        expect_points(paths[i].second, c.paths[i]);
    }
}

// No segment is turned round, so the reversed middle one joins neither neighbour and three paths
// result. In the closed square each start is another segment's end, which leaves no free start,
// and the four sides come out as separate paths. A gap of 0.0005 is within the tolerance of 0.001,
// and the joint takes the earlier segment's end, (1, 0).
INSTANTIATE_TEST_SUITE_P(
    Segments, LinkHeadToTail,
    testing::Values(
        HeadToTailCase{"in_order",
                       {TutilsLine(0, 0, 1, 0), TutilsLine(1, 0, 2, 0), TutilsLine(2, 0, 3, 0)},
                       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        HeadToTailCase{"out_of_order",
                       {TutilsLine(2, 0, 3, 0), TutilsLine(0, 0, 1, 0), TutilsLine(1, 0, 2, 0)},
                       {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
        HeadToTailCase{"middle_reversed",
                       {TutilsLine(0, 0, 1, 0), TutilsLine(2, 0, 1, 0), TutilsLine(2, 0, 3, 0)},
                       {{{0, 0}, {1, 0}}, {{2, 0}, {1, 0}}, {{2, 0}, {3, 0}}}},
        HeadToTailCase{"closed_square",
                       {TutilsLine(0, 0, 1, 0), TutilsLine(1, 0, 1, 1), TutilsLine(1, 1, 0, 1),
                        TutilsLine(0, 1, 0, 0)},
                       {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}},
        HeadToTailCase{"within_the_tolerance",
                       {TutilsLine(0, 0, 1, 0), TutilsLine(1.0005, 0, 2, 0)},
                       {{{0, 0}, {1, 0}, {2, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SetPathFromLines, CopiesEndVerticesWholeAndTurnsArcsIntoArcVertices) {
    TutilsLine first(0, 0, 1, 0);
    first.points[0].tag = 2;
    first.points[1].tag = 1;
    const TutilsLine arc(1, 1, -kPi / 2, 0, 1);
    TutilsPath path;
    // Leftover vertices show that the call replaces the contents instead of adding to them.
    path.vertices.resize(9);
    cutils::set_path_from_lines(path, {first, arc});
    // Two vertices come from the straight segment and one from the arc. Unlike in a linked path,
    // the joint (1, 0) is stored although the arc, about (1, 1) from -pi/2, starts there too.
    ASSERT_EQ(path.vertices.size(), 3u);
    EXPECT_EQ(path.vertices[0].tag, 2);
    EXPECT_EQ(path.vertices[1].tag, 1);
    EXPECT_TRUE(path.vertices[2].arc);
    // The arc vertex does not take over the tag 1 of the vertex before it.
    EXPECT_EQ(path.vertices[2].tag, -1);
    EXPECT_EQ(path.vertices[2].end_angle, 0.0);
    cutils::set_path_from_lines(path, {arc});
    EXPECT_EQ(path.vertices.size(), 1u) << "no start vertex before an arc";
    // The form for a single line replaces the contents as well: the arc vertex is gone.
    cutils::set_path_from_line(path, first);
    EXPECT_EQ(points_of(path), (Points{{0, 0}, {1, 0}}));
}

} // namespace
