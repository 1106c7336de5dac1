// Whether a narrow-path tool path keeps clear of a copper edge, and its shortening where it
// comes too near only at one end.

#include "Utils/narrow_line_clearance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TutilsLine;

// The limit is d / 2 - t = 0.15 - 0.05 = 0.1, measured from the edge.
constexpr double d = 0.3, t = 0.05; // the tool may come 0.1 near to copper

// The four coordinates matter only where one end is too close; for the other results they stay 0
// and are not compared.
struct clearance_case {
    const char* name;
    TutilsLine edge;
    TutilsLine path;
    int expected;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the shortened path
};

TutilsLine quarter_arc() {
    return TutilsLine(0, 0, 0, M_PI / 2, 1.0);
}

TEST(narrow_line_clearance, ZonesRoundStraightAndArcEdges) {
    const TutilsLine edge(0, 0, 10, 0);
    // A path near at one end is cut back to where its distance is exactly 0.1. The radial path
    // loses 0.1 of its length 1, so (0.6, 0.8) becomes (0.54, 0.72). The path at height 1.05
    // starts 0.05 above the arc's end (0, 1) and must move sqrt(0.1^2 - 0.05^2) to the left. Where
    // both ends are near, or the middle crosses the edge, shortening cannot help and the path
    // counts as cutting.
    const clearance_case cases[] = {
        {"parallel, clear", edge, TutilsLine(0, 0.2, 10, 0.2), cutils::kStrokesClear},
        {"parallel, exactly at the limit", edge, TutilsLine(0, 0.1, 10, 0.1),
         cutils::kStrokesClear},
        {"parallel, too near all along", edge, TutilsLine(0, 0.05, 10, 0.05),
         cutils::kToolPathCutsCopper},
        {"start near the edge's end", edge, TutilsLine(10.05, 0, 15, 0),
         cutils::kStrokeStartTooClose, 10.1, 0, 15, 0},
        {"end on the edge", edge, TutilsLine(5, 5, 5, 0), cutils::kStrokeEndTooClose, 5, 5, 5,
         0.1},
        {"across the middle", edge, TutilsLine(5, -1, 5, 1), cutils::kToolPathCutsCopper},
        {"both ends near", edge, TutilsLine(0, 0.05, 0, -0.05), cutils::kToolPathCutsCopper},
        {"beyond the end, clear", edge, TutilsLine(10.2, -1, 10.2, 1), cutils::kStrokesClear},
        {"arc: start near its end point", quarter_arc(), TutilsLine(0, 1.05, -5, 1.05),
         cutils::kStrokeStartTooClose, -std::sqrt(0.01 - 0.0025), 1.05, -5, 1.05},
        {"arc: inside its circle, clear", quarter_arc(), TutilsLine(0.2, 0.2, 0.5, 0.5),
         cutils::kStrokesClear},
        {"arc: radial path ending on it", quarter_arc(), TutilsLine(0, 0, 0.6, 0.8),
         cutils::kStrokeEndTooClose, 0, 0, 0.54, 0.72},
        {"arc: chord through it", quarter_arc(), TutilsLine(1.2, 0.2, 0.2, 1.2),
         cutils::kToolPathCutsCopper},
    };
    for (const clearance_case& c : cases) {
        TutilsLine path = c.path;
        path.points[0].tag = 2;
        path.points[1].tag = -1;
        // No case expects 99, so a remaining 99 shows that the output was not written.
        TutilsLine out(99, 99, 99, 99);
        ASSERT_EQ(cutils::narrow_line_clearance(c.edge, 0.0, path, d, t, out), c.expected)
            << c.name;
        if (c.expected != cutils::kStrokeStartTooClose && c.expected != cutils::kStrokeEndTooClose) {
            EXPECT_EQ(out.points[0].x, 99) << c.name; // untouched
            continue;
        }
        EXPECT_NEAR(out.points[0].x, c.x0, 1e-9) << c.name;
        EXPECT_NEAR(out.points[0].y, c.y0, 1e-9) << c.name;
        EXPECT_NEAR(out.points[1].x, c.x1, 1e-9) << c.name;
        EXPECT_NEAR(out.points[1].y, c.y1, 1e-9) << c.name;
        EXPECT_EQ(out.points[0].tag, 2) << c.name; // the vertices keep their tags
        EXPECT_EQ(out.points[1].tag, -1) << c.name;
    }
}

// An edge width of 0.3 adds 0.15 to the limit, and 0.15 + 0.1 = 0.25 is more than the path's
// distance of 0.2. With a tolerance of 0.15 the limit falls to 0, so a distance of 0.01 is still
// clear.
TEST(narrow_line_clearance, EdgeWidthAndTolerance) {
    const TutilsLine edge(0, 0, 10, 0), path(0, 0.2, 10, 0.2);
    TutilsLine out;
    EXPECT_EQ(cutils::narrow_line_clearance(edge, 0.3, path, d, t, out),
              cutils::kToolPathCutsCopper); // the edge's half width counts as well
    EXPECT_EQ(cutils::narrow_line_clearance(edge, 0.0, TutilsLine(0, 0.01, 10, 0.01), d, 0.15,
                                            out),
              cutils::kStrokesClear); // a tolerance of half the tool lets it touch
}

} // namespace
