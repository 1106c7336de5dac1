#include "mware/outline_gap_splitting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kPi = 3.141592653589793;

TutilsPath line(double x1, double y1, double x2, double y2) {
    return TutilsPath({TutilsVertex(x1, y1), TutilsVertex(x2, y2)});
}

struct Split {
    bool ok;
    std::vector<TutilsPath> paths;
};

Split split(const TutilsPath& path, double tool = 2.0, double gap = 0.5, double length = 200.0) {
    Split s;
    s.ok = mware::SplitOutlineForGaps(path, length, gap, tool, s.paths);
    return s;
}

TEST(OutlineGapSplitting, LinesGetNoneOneOrTwoGapsByLength) {
    const Split short_line = split(line(0, 0, 7.9, 0));
    ASSERT_TRUE(short_line.ok);
    ASSERT_EQ(short_line.paths.size(), 1u);
    EXPECT_EQ(short_line.paths[0].vertices.size(), 2u);

    // One gap: the uncut stretch runs from 48.75 to 51.25 (h = 1.25 either side of 50).
    const Split middle = split(line(0, 0, 100, 0));
    ASSERT_TRUE(middle.ok);
    ASSERT_EQ(middle.paths.size(), 2u);
    EXPECT_NEAR(middle.paths[0].vertices[0].x, 0.0, 1e-9);
    EXPECT_NEAR(middle.paths[0].vertices[1].x, 48.75, 1e-9);
    EXPECT_NEAR(middle.paths[1].vertices[0].x, 51.25, 1e-9);
    EXPECT_NEAR(middle.paths[1].vertices[1].x, 100.0, 1e-9);

    // Two gaps centred at 99.99999 and 199.99998 mm; the middle piece runs back towards the
    // start.
    const Split long_line = split(line(0, 0, 300, 0));
    ASSERT_TRUE(long_line.ok);
    ASSERT_EQ(long_line.paths.size(), 3u);
    const auto& p = long_line.paths;
    EXPECT_NEAR((p[0].vertices[1].x + p[1].vertices[1].x) / 2, 99.99999, 1e-6);
    EXPECT_NEAR(p[1].vertices[1].x - p[0].vertices[1].x, 2.5, 1e-6);
    EXPECT_NEAR((p[1].vertices[0].x + p[2].vertices[0].x) / 2, 199.99998, 1e-6);
    EXPECT_NEAR(p[2].vertices[0].x - p[1].vertices[0].x, 2.5, 1e-6);
    EXPECT_EQ(p[2].vertices[1].x, 300.0);

    // A line of exactly the split length stays whole.
    EXPECT_EQ(split(line(0, 0, 200, 0)).paths.size(), 1u);
}

TEST(OutlineGapSplitting, EveryElementOfARectangleStartsItsOwnPath) {
    TutilsPath rectangle({TutilsVertex(0, 0), TutilsVertex(50, 0), TutilsVertex(50, 0),
                          TutilsVertex(50, 30), TutilsVertex(50, 30), TutilsVertex(0, 30),
                          TutilsVertex(0, 30), TutilsVertex(0, 0)});
    const Split s = split(rectangle);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.paths.size(), 8u); // four elements, one gap each
}

TEST(OutlineGapSplitting, ArcsKeepTheirDirectionAndLoseTheGapAlongTheArc) {
    // A counter-clockwise quarter of radius 40 (62.8 mm): one gap at 45 degrees.
    const Split quarter = split(TutilsPath({TutilsVertex(0, 0, 0.0, kPi / 2, 40.0, true)}));
    ASSERT_TRUE(quarter.ok);
    ASSERT_EQ(quarter.paths.size(), 2u);
    const TutilsVertex& first = quarter.paths[0].vertices[0];
    const TutilsVertex& second = quarter.paths[1].vertices[0];
    EXPECT_TRUE(first.arc);
    EXPECT_NEAR(first.start_angle, 0.0, 1e-12);
    EXPECT_NEAR((kPi / 4 - first.end_angle) * 40.0, 1.25, 1e-9);
    EXPECT_NEAR((second.start_angle - kPi / 4) * 40.0, 1.25, 1e-9);
    EXPECT_NEAR(second.end_angle, kPi / 2, 1e-12);

    // A clockwise half circle of radius 100 (314 mm, beyond the split length): two gaps, the
    // pieces last first, each running clockwise.
    const Split half = split(TutilsPath({TutilsVertex(0, 0, kPi, 0.0, 100.0, true)}));
    ASSERT_TRUE(half.ok);
    ASSERT_EQ(half.paths.size(), 3u);
    for (const TutilsPath& piece : half.paths)
        EXPECT_LT(piece.vertices[0].end_angle, piece.vertices[0].start_angle);
    EXPECT_NEAR(half.paths[0].vertices[0].end_angle, 0.0, 1e-12);
    EXPECT_NEAR(half.paths[2].vertices[0].start_angle, kPi, 1e-12);
}

TEST(OutlineGapSplitting, FullCircleIsCutAtItsTopAndBottom) {
    const Split circle = split(TutilsPath({TutilsVertex(5, 5, 0.0, 2 * kPi, 10.0, true)}));
    ASSERT_TRUE(circle.ok);
    ASSERT_EQ(circle.paths.size(), 2u);
    const double h = 1.25 / 10.0;
    const TutilsVertex& down = circle.paths[0].vertices[0];
    const TutilsVertex& up = circle.paths[1].vertices[0];
    EXPECT_NEAR(down.start_angle, kPi / 2 + h, 1e-12);
    EXPECT_NEAR(down.end_angle, 3 * kPi / 2 - h, 1e-12);
    EXPECT_NEAR(up.start_angle, 3 * kPi / 2 + h, 1e-12);
    EXPECT_NEAR(up.end_angle, 5 * kPi / 2 - h, 1e-12);
}

TEST(OutlineGapSplitting, AGapLargerThanItsPieceFails) {
    // Tool 0.1 mm: 4 x d = 0.4 < 1 mm line, but the gap of 5 mm does not fit.
    const Split s = split(line(0, 0, 1, 0), 0.1, 5.0);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.paths.size(), 1u);
}

} // namespace
