// Candidate gaps between line and arc edges, and how a gap segment lies to an outline.

#include "Utils/inside_tests.h"
#include "Utils/narrow_gap_candidates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using cutils::TutilsLine;
using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kTurn = 6.283185307179586;

struct gaps {
    std::vector<double> widths;
    std::vector<TutilsLine> segments;

    double narrowest() const { return *std::min_element(widths.begin(), widths.end()); }
};

TutilsVertex arc(double cx, double cy, double r, double a0, double a1) {
    return TutilsVertex(cx, cy, a0, a1, r, true);
}

TEST(NarrowGapCandidates, ParallelLinesFacingEachOther) {
    gaps g;
    // Opposite directions, as the two sides of a gap along a closed outline run.
    ASSERT_TRUE(cutils::GetLineLineGaps(TutilsLine(0, 0, 10, 0), TutilsLine(10, 0.3, 0, 0.3), false,
                                        g.widths, g.segments));
    EXPECT_NEAR(g.narrowest(), 0.3, 1e-12);
    // Every candidate runs from the first line to the second.
    for (const TutilsLine& s : g.segments) {
        EXPECT_NEAR(s.points[0].y, 0.0, 1e-12);
        EXPECT_NEAR(s.points[1].y, 0.3, 1e-12);
    }
}

TEST(NarrowGapCandidates, CrossingRegionEdgesGiveNothing) {
    gaps g;
    const TutilsLine a(0, 0, 10, 0), b(5, -1, 5, 1);
    EXPECT_FALSE(cutils::GetLineLineGaps(a, b, true, g.widths, g.segments));
    EXPECT_TRUE(g.widths.empty());
    EXPECT_TRUE(cutils::GetLineLineGaps(a, b, false, g.widths, g.segments)); // strokes still do
}

TEST(NarrowGapCandidates, LineBesideAnArc) {
    struct Case {
        const char* name;
        TutilsVertex arc;
        bool found;
        double width;
    };
    const Case cases[] = {
        {"circle above", arc(5, 1.0, 0.5, 0, kTurn), true, 0.5},
        {"arc facing the line", arc(5, 1.0, 0.5, M_PI, 2 * M_PI), true, 0.5},
        {"centre beyond the segment", arc(12, 1.0, 0.5, 0, kTurn), false, 0},
    };
    for (const Case& c : cases) {
        gaps g;
        const bool found = cutils::GetLineArcGaps(TutilsLine(0, 0, 10, 0), c.arc, false, false,
                                                  g.widths, g.segments);
        ASSERT_EQ(found, c.found) << c.name;
        if (found) {
            EXPECT_NEAR(g.narrowest(), c.width, 1e-12) << c.name;
        }
    }
}

TEST(NarrowGapCandidates, ArcPairs) {
    struct Case {
        const char* name;
        TutilsVertex first, second;
        double width;
    };
    const Case cases[] = {
        {"two pads", arc(0, 0, 0.5, 0, kTurn), arc(1.3, 0, 0.5, 0, kTurn), 0.3},
        {"concentric ring", arc(0, 0, 5.0, 0, 1.5), arc(0, 0, 5.25, 1.4, 0.2), 0.25},
        {"circle in an arc", arc(0, 0, 0.2, 0, kTurn), arc(0, 0, 0.6, 4.0, 0.0), 0.4},
        {"nested off centre", arc(0, 0, 5.0, -1.0, 1.0), arc(0.5, 0, 4.0, 1.0, -1.0), 0.5},
    };
    for (const Case& c : cases) {
        gaps g;
        ASSERT_TRUE(cutils::GetArcArcGaps(c.first, c.second, false, g.widths, g.segments))
            << c.name;
        EXPECT_NEAR(g.narrowest(), c.width, 1e-12) << c.name;
    }
    gaps g;
    EXPECT_FALSE(cutils::GetArcArcGaps(arc(0, 0, 1, 0, kTurn), arc(1.5, 0, 1, 0, kTurn), true,
                                       g.widths, g.segments)); // crossing region outlines
}

TEST(NarrowGapCandidates, PointsOnTheSweep) {
    const TutilsVertex clockwise = arc(0, 0, 1, M_PI / 2, 0);
    EXPECT_TRUE(cutils::narrow_point_in_sweep(clockwise, 1, 1));
    EXPECT_TRUE(cutils::narrow_point_in_sweep(clockwise, 1, 0)); // an end
    EXPECT_FALSE(cutils::narrow_point_in_sweep(clockwise, -1, 1));
    EXPECT_FALSE(cutils::narrow_point_in_sweep(clockwise, 0, 0)); // the centre
}

// The square (0, 0)-(4, 4) as edge paths.
std::vector<TutilsPath> square() {
    const double p[5][2] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    std::vector<TutilsPath> out;
    for (int i = 0; i < 4; ++i)
        out.emplace_back(true, std::vector<TutilsVertex>{TutilsVertex(p[i][0], p[i][1]),
                                                         TutilsVertex(p[i + 1][0], p[i + 1][1])});
    return out;
}

TEST(NarrowGapCandidates, SegmentAgainstAnOutline) {
    struct Case {
        const char* name;
        TutilsLine segment;
        int relation;
    };
    const Case cases[] = {
        {"inside", TutilsLine(1, 1, 3, 3), cutils::kSegmentInsideOutline},
        {"crossing", TutilsLine(1, 1, 6, 1), cutils::kSegmentCrossesOutline},
        {"outside", TutilsLine(5, 1, 6, 1), cutils::kSegmentOutsideOutline},
        {"from the bottom edge outwards", TutilsLine(2, 0, 2, -1), cutils::kSegmentOutsideOutline},
        {"from the top edge outwards", TutilsLine(2, 4, 2, 5), cutils::kSegmentOutsideOutline},
        {"from the bottom edge inwards", TutilsLine(2, 0, 2, 1), cutils::kSegmentOneEndInside},
    };
    const TutilsLine box(0, 0, 4, 4);
    const std::vector<TutilsPath> edges = square();
    cutils::TutilsPathRefs refs;
    for (const TutilsPath& edge : edges)
        refs.push_back(&edge);
    for (const Case& c : cases) {
        EXPECT_EQ(cutils::segment_outline_relation(edges, box, c.segment), c.relation) << c.name;
        EXPECT_EQ(cutils::segment_outline_relation(refs, box, c.segment), c.relation)
            << c.name << ", the edges by reference";
    }
}

} // namespace
