/*
 * Checks the conversion of closed pattern outlines into separate paths and lines, one for each
 * edge that is long enough. Small helpers build a pattern from a chain of corners or arcs, and the
 * tests then read back the vertices, angles, lengths and story number. Results are appended to the
 * caller's vector, and the return value is false when no edge survives.
 */
#include "Utils/pattern_paths.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/cad2.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using cutils::TutilsLine;
using cutils::TutilsPath;
using namespace usrcl::geometric;

struct no_prop {};
using model = cad2<double, no_prop, no_prop, no_prop, no_prop>;
using pattern = model::pattern_type;

pattern pattern_of(const dpolyarc2& chain, std::int32_t story = 0) {
    pattern p{dcomposite2(chain), no_prop{}};
    p.story() = story;
    return p;
}

// The chain closes itself, so callers list each corner once: four corners give four sides.
dpolyarc2 closed_chain(const std::vector<darc2>& vertices) {
    return dpolyarc2(vertices.begin(), vertices.end(), true, true, false);
}

TEST(PatternPaths, FullCircleIsOneArcVertex) {
    const pattern circle =
        pattern_of(dpolyarc2(darc2(dpoint2(1, 2), 3, 0, kTwoPi), true, true, false));
    std::vector<TutilsPath> paths;
    ASSERT_TRUE(cutils::pattern_to_paths(circle, paths));
    ASSERT_EQ(paths.size(), 1u);
    ASSERT_EQ(paths[0].vertices.size(), 1u);
    const cutils::TutilsVertex& v = paths[0].vertices[0];
    EXPECT_TRUE(v.arc);
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.y, 2.0);
    EXPECT_EQ(v.radius, 3.0);
    EXPECT_EQ(v.end_angle, kTwoPi);
}

TEST(PatternPaths, PolygonSidesRepeatTheSharedCornersAndCarryTheStory) {
    const pattern square = pattern_of(closed_chain({corner(dpoint2(0, 0)), corner(dpoint2(4, 0)),
                                                    corner(dpoint2(4, 4)), corner(dpoint2(0, 4))}),
                                      -1);
    // Starts with one path already present, to show that the conversion neither clears nor alters
    // it.
    std::vector<TutilsPath> paths(1);
    ASSERT_TRUE(cutils::pattern_to_paths(square, paths));
    ASSERT_EQ(paths.size(), 5u) << "appended after the existing path";
    for (size_t i = 1; i < paths.size(); ++i) {
        ASSERT_EQ(paths[i].vertices.size(), 2u);
        EXPECT_EQ(paths[i].story, -1);
        EXPECT_FALSE(paths[i].vertices[0].arc);
        // The first side wraps round to path 4, the last one, which shows that the outline closes.
        // The corners are compared exactly because both sides must carry the same point.
        const TutilsPath& previous = paths[i == 1 ? 4 : i - 1];
        EXPECT_EQ(paths[i].vertices[0].x, previous.vertices[1].x);
        EXPECT_EQ(paths[i].vertices[0].y, previous.vertices[1].y);
    }
    EXPECT_EQ(paths[0].story, 0) << "the existing path is left alone";
}

TEST(PatternPaths, EdgesShorterThanTheMinimumAreDropped) {
    // The second side is 0.0005 long and disappears, leaving three of the four. Its neighbours are
    // not stretched to close the gap by this count alone.
    const pattern sliver =
        pattern_of(closed_chain({corner(dpoint2(0, 0)), corner(dpoint2(4, 0)),
                                 corner(dpoint2(4.0005, 0)), corner(dpoint2(4, 4))}));
    std::vector<TutilsLine> lines;
    ASSERT_TRUE(cutils::pattern_to_lines(sliver, lines));
    EXPECT_EQ(lines.size(), 3u);

    // Sides of 0.0004, 0.0004 and about 0.00057 are all too short, so nothing is appended and the
    // call reports failure.
    const pattern tiny = pattern_of(closed_chain(
        {corner(dpoint2(0, 0)), corner(dpoint2(0.0004, 0)), corner(dpoint2(0.0004, 0.0004))}));
    std::vector<TutilsPath> paths;
    EXPECT_FALSE(cutils::pattern_to_paths(tiny, paths));
    EXPECT_TRUE(paths.empty());
    lines.clear();
    EXPECT_FALSE(cutils::pattern_to_lines(tiny, lines));
}

TEST(PatternPaths, ArcEdgesBecomeArcLines) {
    // Two half circles become four lines, because the straight runs from (0, -1) to (5, -1) and
    // from (5, 1) back to (0, 1) are implied by the gaps between the arcs. A radius of 0 marks
    // such a straight line.
    const pattern slot = pattern_of(closed_chain({darc2(dpoint2(0, 0), 1, kPi / 2, 3 * kPi / 2),
                                                  darc2(dpoint2(5, 0), 1, -kPi / 2, kPi / 2)}));
    std::vector<TutilsLine> lines;
    ASSERT_TRUE(cutils::pattern_to_lines(slot, lines));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].radius, 1.0);
    EXPECT_EQ(lines[0].points[1].x, kPi / 2) << "start angle";
    EXPECT_NEAR(lines[0].length, kPi, 1e-12);
    EXPECT_EQ(lines[1].radius, 0.0);
}

} // namespace
