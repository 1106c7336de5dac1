// Crossings of integer lines, arcs and circles, with the position of each on both elements.

#include "engine/base/status.h"
#include "engine/kernel/ielem_pair_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int32_t kMm = 1000000;

const iline_t kX{{0, 0}, {10000, 0}};
const iline_t kUpright{{5000, -5000}, {5000, 5000}};
const iline_t kSlant{{12000, -1000}, {8000, 5000}}; // its carrier meets kX's at x = 11333.3
const iline_t kLowChord{{-2 * kMm, -kMm / 2}, {2 * kMm, -kMm / 2}};
// Ends exactly on the start of kLowerHalf, so that the shared point is an end on one element and a
// start on the other.
const iline_t kToArcStart{{-2 * kMm, 0}, {-kMm, 0}};
const iline_t kAcross{{-2 * kMm, 0}, {2 * kMm, 0}};
const iarc_t kLowerHalf{{-kMm, 0}, {0, -kMm}, {kMm, 0}, {0, 0}, kMm, 1, M_PI, 2 * M_PI};
const icircle_t kUnit{3, {0, 0}, kMm};

// Each flag gives the place of the point on one element: 0 within it, 1 at its start, 2 at its
// end. f1 belongs to the element passed first, so swapping the pair turns 2, 1 into 1, 2.
struct Expected {
    ipt_t p;
    int32_t f1, f2;
};

TEST(IElemPairPoints, PointsOnBothWithTheirPositions) {
    const double half = std::sqrt(3.0) / 2 * kMm; // x of the low chord's crossings
    struct Case {
        const char* what;
        uint32_t k1;
        const void* e1;
        uint32_t k2;
        const void* e2;
        int32_t count;
        Expected first;
    };
    // In the last case the line crosses the circle twice, but ielem_pair_points reports success
    // with no points for a circle; the candidates test finds both crossings.
    const Case cases[] = {
        {"crossing lines", ELEM_LINE, &kX, ELEM_LINE, &kUpright, 1, {{5000, 0}, 0, 0}},
        {"carriers meet beyond an end", ELEM_LINE, &kX, ELEM_LINE, &kSlant, 0, {}},
        {"chord across an arc",
         ELEM_LINE,
         &kLowChord,
         ELEM_ARC,
         &kLowerHalf,
         2,
         {{-static_cast<int32_t>(std::lround(half)), -kMm / 2}, 0, 0}},
        {"shared end", ELEM_LINE, &kToArcStart, ELEM_ARC, &kLowerHalf, 1, {{-kMm, 0}, 2, 1}},
        {"shared end, arc first",
         ELEM_ARC,
         &kLowerHalf,
         ELEM_LINE,
         &kToArcStart,
         1,
         {{-kMm, 0}, 1, 2}},
        {"no member for circles", ELEM_LINE, &kAcross, ELEM_CIRCLE, &kUnit, 0, {}},
    };
    for (const Case& c : cases) {
        ipair_result_t r{};
        EXPECT_EQ(ielem_pair_points(c.k1, c.e1, c.k2, c.e2, &r), ST_OK) << c.what;
        ASSERT_EQ(r.count, c.count) << c.what;
        if (c.count == 0)
            continue;
        // One unit of slack covers the rounding of a crossing such as x = 866025.4 to whole
        // coordinates.
        EXPECT_NEAR(r.point[0].x, c.first.p.x, 1) << c.what;
        EXPECT_NEAR(r.point[0].y, c.first.p.y, 1) << c.what;
        EXPECT_EQ(r.flag1[0], c.first.f1) << c.what;
        EXPECT_EQ(r.flag2[0], c.first.f2) << c.what;
    }
}

TEST(IElemPairPoints, CandidatesIncludeCrossingsOffTheElements) {
    ipair_points_t c{};
    ASSERT_EQ(ielem_pair_candidates(ELEM_LINE, &kX, ELEM_LINE, &kSlant, &c), ST_OK);
    ASSERT_EQ(c.count, 1);
    // kSlant reaches y = 0 after a sixth of its length: 12000 - 4000 / 6 = 11333.3, past kX's end
    // at 10000.
    EXPECT_EQ(c.point[0].x, 11333);
    EXPECT_EQ(c.point[0].y, 0);
    // Flags come in pairs, flags[2 * i] for the first element and flags[2 * i + 1] for the second;
    // 3 and above mean off the element.
    EXPECT_EQ(c.flags[0], 4) << "beyond the first line's end";
    EXPECT_EQ(c.flags[1], 0) << "within the second line";

    ASSERT_EQ(ielem_pair_candidates(ELEM_CIRCLE, &kUnit, ELEM_LINE, &kAcross, &c), ST_OK);
    ASSERT_EQ(c.count, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(std::abs(c.point[i].x), kMm);
        EXPECT_EQ(c.flags[2 * i], 0) << "a circle has no ends";
    }

    // The upper crossings of the circle lie off the lower half arc.
    const iline_t high{{-2 * kMm, kMm / 2}, {2 * kMm, kMm / 2}};
    ASSERT_EQ(ielem_pair_candidates(ELEM_LINE, &high, ELEM_ARC, &kLowerHalf, &c), ST_OK);
    ASSERT_EQ(c.count, 2);
    EXPECT_GE(c.flags[1], 3);
    EXPECT_GE(c.flags[3], 3);
}

TEST(IElemPairPoints, UnsupportedKindsAndNulls) {
    const ipt_t p{0, 0};
    ipair_result_t r{};
    ipair_points_t c{};
    EXPECT_EQ(ielem_pair_points(ELEM_POINT, &p, ELEM_LINE, &kX, &r), ST_BAD_STATE);
    EXPECT_EQ(ielem_pair_candidates(ELEM_LINE, &kX, ELEM_RECT, &p, &c), ST_BAD_STATE);
    EXPECT_EQ(ielem_pair_points(ELEM_LINE, &kX, ELEM_LINE, nullptr, &r), ST_BAD_ARG);
    EXPECT_EQ(r.count, 0);
}

} // namespace
