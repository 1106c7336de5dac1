// Tight boxes of arcs by the quadrants they pass, compact-path boxes and strict overlap.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/tight_box.h"

#include "tests/engine/element/ipath_steps.h"

#include <gtest/gtest.h>

namespace {

// The expected box is listed as xmin, ymin, xmax, ymax, and what names the case in a failure.
struct TightCase {
    const char* what;
    pt_t start, end;
    int32_t dir;
    box_t expected;
};

TEST(ArcTightBox, OnlyTheExtremesTheArcPasses) {
    // The arcs all lie on the unit circle around the origin, so an extreme that is passed shows up
    // as 1 or -1. The third runs from (0.6, 0.8) over the top, left and bottom to (0.6, -0.8); it
    // misses the rightmost point, so xmax stays at 0.6. Equal ends mean a whole turn.
    const TightCase cases[] = {
        {"quarter counter-clockwise", {1, 0}, {0, 1}, 1, {0, 0, 1, 1}},
        {"same ends clockwise, the long way", {1, 0}, {0, 1}, -1, {-1, -1, 1, 1}},
        {"top, left and bottom", {0.6, 0.8}, {0.6, -0.8}, 1, {-1, -1, 0.6, 1}},
        {"full circle", {1, 0}, {1, 0}, 1, {-1, -1, 1, 1}},
        {"inside one quadrant", {0.8, 0.6}, {0.6, 0.8}, 1, {0.6, 0.6, 0.8, 0.8}},
    };
    for (const auto& c : cases) {
        arc_t a{};
        EXPECT_EQ(0, arc_make(c.start, c.end, {0, 0}, c.dir, &a));
        elem_t e{ELEM_ARC, &a};
        box_t b{};
        EXPECT_EQ(0, elem_tight_box(&e, &b));
        EXPECT_NEAR(b.xmin, c.expected.xmin, 1e-12) << c.what;
        EXPECT_NEAR(b.ymin, c.expected.ymin, 1e-12) << c.what;
        EXPECT_NEAR(b.xmax, c.expected.xmax, 1e-12) << c.what;
        EXPECT_NEAR(b.ymax, c.expected.ymax, 1e-12) << c.what;
    }
}

TEST(ArcQuadrant, BoundariesBelongToTheCounterClockwiseQuadrant) {
    // A point on an axis falls in the quadrant that a counter-clockwise walk is just leaving, as
    // (0, 1) does in 0. The exception is (1, 0), which is in 0 and not 3, so quadrant 0 owns both
    // its boundaries.
    EXPECT_EQ(arc_quadrant({1, 0}, {0, 0}), 0);
    EXPECT_EQ(arc_quadrant({0, 1}, {0, 0}), 0);
    EXPECT_EQ(arc_quadrant({-1, 0}, {0, 0}), 1);
    EXPECT_EQ(arc_quadrant({0, -1}, {0, 0}), 2);
    EXPECT_EQ(arc_quadrant({1, -1}, {0, 0}), 3);
    // With both points in one quadrant, this tells a short arc from one that goes nearly all the
    // way round: q level with or behind p means the arc wraps.
    EXPECT_EQ(arc_quadrant_wraps(0, {0.8, 0.6}, {0.8, 0.6}), 1);
    EXPECT_EQ(arc_quadrant_wraps(0, {0.6, 0.8}, {0.8, 0.6}), 1) << "q behind p";
    EXPECT_EQ(arc_quadrant_wraps(0, {0.8, 0.6}, {0.6, 0.8}), 0);
}

TEST(IpathIbox, AllStepsInIntegers) {
    IpathSteps s{{11, {1000, 0}}, {23, {0, 0, 1000}}, {2, {-500}}};
    ibox_t b{};
    EXPECT_EQ(0, ipath_ibox(&s.path, &b));
    // Integer coordinates are compared exactly, without the tolerance the arc boxes need.
    EXPECT_EQ(b.min.x, -500);
    EXPECT_EQ(b.min.y, 0);
    EXPECT_EQ(b.max.x, 1000);
    EXPECT_EQ(b.max.y, 1000);
}

TEST(BoxOverlaps, TouchingIsNotOverlapping) {
    // The boxes share only the edge x = 1, which has no area in common.
    EXPECT_EQ(box_overlaps({0, 0, 1, 1}, {1, 0, 2, 1}), 0);
    EXPECT_EQ(box_overlaps({0, 0, 1, 1}, {0.5, 0.5, 2, 2}), 1);
}

} // namespace
