/*
 * Checks dim_generate() from type, points and styles to the finished list, in which the geometry
 * comes first and the texts after it. generate() drops the previous result, runs once, expects
 * success and returns comparable values, so a test can generate several times. Settings in style_
 * and tol_ persist between those runs; list_ and work_ always belong to the latest one.
 */
#include "engine/dimension/dim_generate.h"

#include "dim_elements.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/element/elist.h"

#include <gtest/gtest.h>

namespace {

using namespace dimtest;

// One generation with the fixture's styles; the result stays in list_ and work_.
class DimGenerate : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, dim_style_init(&style_));
        EXPECT_EQ(0, dim_tol_style_init(&tol_));
    }
    void TearDown() override {
        release();
        EXPECT_EQ(0, dim_style_free(&style_));
        EXPECT_EQ(0, dim_tol_style_free(&tol_));
    }
    void release() {
        EXPECT_EQ(0, elist_clear(&list_));
        EXPECT_EQ(0, dim_work_free(&work_));
        // Back to zeros, so that the next generation or the final release does not meet freed
        // pointers.
        work_ = dim_work_t{};
    }
    std::vector<prim_t> generate(int32_t type, pt_t p0, pt_t p1, pt_t p2) {
        release();
        EXPECT_EQ(dim_generate(type, p0, p1, p2, style_, tol_, &list_, &work_), ST_OK);
        return prims_of(list_);
    }

    dim_style_t style_{};
    dim_tol_style_t tol_{};
    elist_t list_{};
    dim_work_t work_{};
};

TEST_F(DimGenerate, HorizontalDimensionOfKnownPoints) {
    const auto got = generate(DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "LLLLLLLT");
    expect_line(got[2], {0, 5}, {10, 5});
    // "10.0": four cells of 1.27 centred over the line, 1.27 above it.
    EXPECT_EQ(got[7].text, "10.0");
    // In numbers the text starts at (10 - 5.08) / 2 = 2.46 and stands at height 6.27.
    expect_pt(got[7].pts[0], {(10 - 4 * 1.27) / 2, 5 + 1.27});
    expect_pt(work_.style.text_elem.pos, got[7].pts[0]);
    EXPECT_EQ(work_.style.text_elem.text, nullptr) << "released after emitting";
    EXPECT_EQ(style_.text, nullptr) << "the caller's style is left alone";
}

TEST_F(DimGenerate, NoFlagsGiveTheLineAndTheStylesOwnText) {
    style_.flags = 0;
    // A heap copy, because dim_style_free() is called on this style at the end.
    style_.text = str_dup("A");
    const auto got = generate(DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "LT");
    EXPECT_EQ(got[1].text, "A");
    EXPECT_EQ(kinds_of(generate(DIM_RADIUS, {0, 0}, {5, 0}, {1, 1})), "LT");
    EXPECT_EQ(kinds_of(generate(DIM_ANGLE, {0, 0}, {5, 0}, {0, 5})), "AT");
    // The leader keeps its arrowhead without any flag: two segments, two wings and the text.
    EXPECT_EQ(kinds_of(generate(DIM_LEADER, {0, 0}, {5, 5}, {9, 5})), "LLLLT");
}

// Swapping the measured points must change neither the places nor the order of the elements.
TEST_F(DimGenerate, ReversedPointsGiveTheSameElements) {
    const auto forward = generate(DIM_HORIZONTAL, {0, 0}, {10, 2}, {5, 5});
    const auto backward = generate(DIM_HORIZONTAL, {10, 2}, {0, 0}, {5, 5});
    expect_same(backward, forward);
    const auto up = generate(DIM_VERTICAL, {0, 0}, {3, 10}, {-5, 5});
    const auto down = generate(DIM_VERTICAL, {3, 10}, {0, 0}, {-5, 5});
    expect_same(down, up);
    const auto right = generate(DIM_ALIGNED, {0, 0}, {3, 4}, {-1, 2});
    const auto left = generate(DIM_ALIGNED, {3, 4}, {0, 0}, {-1, 2});
    expect_same(left, right);
}

TEST_F(DimGenerate, LeaderLandingSnapsOnlyAfterAnObliqueSegment) {
    style_.flags = 0;
    auto got = generate(DIM_LEADER, {0, 0}, {5, 5}, {10, 6});
    // The landing moves 5 across and 1 up, so it becomes level and keeps y = 5. The next one moves
    // 1 across and 7 up, so it becomes upright and keeps x = 5.
    expect_line(got[1], {5, 5}, {10, 5});
    got = generate(DIM_LEADER, {0, 0}, {5, 5}, {6, 12});
    expect_line(got[1], {5, 5}, {5, 12});
    // The first segment is upright here, so the landing goes to the given point unchanged.
    got = generate(DIM_LEADER, {0, 0}, {0, 5}, {7, 9});
    expect_line(got[1], {0, 5}, {7, 9});
}

TEST_F(DimGenerate, UnknownTypesGiveOnlyTheirTexts) {
    style_.flags = DIMF_AUTO_TEXT | DIMF_UNIT | DIMF_EXT1 | DIMF_ARROW1;
    // Type 12 has no geometry, so the extension and arrow flags have no effect and the measured
    // value is 0.
    const auto got = generate(12, {0, 0}, {10, 0}, {5, 5});
    ASSERT_EQ(kinds_of(got), "TT");
    EXPECT_EQ(got[0].text, "0.0");
    EXPECT_EQ(got[1].text, "mm");
}

TEST_F(DimGenerate, TextsFollowTheGeometryInOrder) {
    style_.flags |= DIMF_TOLERANCE | DIMF_UNIT;
    tol_.upper = str_dup("0.1");
    tol_.lower = str_dup("0.05");
    const auto got = generate(DIM_DIAMETER, {0, 0}, {5, 0}, {0, 0});
    ASSERT_EQ(kinds_of(got), "LLLLLTTTT");
    // The value is twice the radius of 5. The signs of the deviations are added when the texts are
    // made; the style holds them without.
    EXPECT_EQ(got[5].text, "10.0");
    EXPECT_EQ(got[6].text, "+0.1");
    EXPECT_EQ(got[7].text, "-0.05");
    EXPECT_EQ(got[8].text, "mm");
    // The unit ends the block: value 4 cells, gap 0, the longer deviation line 5 half cells.
    const double j = 4 * 1.27 + 5 * 0.635 + 2 * 1.27;
    // With these numbers j is 5.08 + 3.175 + 2.54 = 10.795, so the unit begins 8.255 to the right
    // of the value.
    expect_pt(got[8].pts[0], {got[5].pts[0].x + j - 2 * 1.27, got[5].pts[0].y});
}

TEST_F(DimGenerate, AngleWithUnitShowsTheDegreeSign) {
    style_.flags |= DIMF_UNIT;
    style_.decimals = 1;
    const auto got = generate(DIM_ANGLE, {0, 0}, {3, 0}, {0, 3});
    ASSERT_EQ(kinds_of(got), "ALLLLTT");
    EXPECT_EQ(got[5].text, "90.0");
    // For an angle the unit text is this two-byte sign instead of "mm".
    EXPECT_EQ(got[6].text, "\x81\x8B");
}

TEST_F(DimGenerate, NullListOrWorkIsRefused) {
    EXPECT_EQ(dim_generate(1, {0, 0}, {1, 0}, {0, 1}, style_, tol_, nullptr, &work_), ST_BAD_ARG);
    EXPECT_EQ(dim_generate(1, {0, 0}, {1, 0}, {0, 1}, style_, tol_, &list_, nullptr), ST_BAD_ARG);
    // Neither refused call has added anything to the list.
    EXPECT_EQ(list_.count, 0);
}

} // namespace
