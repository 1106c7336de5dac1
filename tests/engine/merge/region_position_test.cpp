// Points, elements and shapes placed against a region of closed loops.

#include "engine/merge/region_position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Joins each point to the next, the modulo bringing the last one back to the first, so the caller
// doesn't repeat the start point.
void polygon(loop_t* l, const std::vector<pt_t>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) {
        line_t line{pts[i], pts[(i + 1) % pts.size()]};
        elem_t e{ELEM_LINE, &line};
        ASSERT_EQ(loop_add_seg(l, &e, nullptr), 0);
    }
}

// Corners run counter-clockwise from the lower left one; a test that needs a hole reverses them.
std::vector<pt_t> square(double x0, double y0, double a) {
    return {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
}

class RegionPosition : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(rgnpos_init(&r_), 0); }
    void TearDown() override { EXPECT_EQ(0, rgnpos_clear(&r_)); }
    // Returns void because ASSERT_EQ can only leave a void function; `point` and `line` return a
    // value and so use EXPECT_EQ. Each loop carries the address of `tag_`, which a result can be
    // compared with.
    void add(const std::vector<pt_t>& pts) {
        ASSERT_EQ(rgnpos_add_polygon(&r_, static_cast<int32_t>(pts.size()), pts.data(), &tag_), 0);
    }
    int32_t point(double x, double y) {
        int32_t code = -1;
        EXPECT_EQ(rgn_classify_point_std(&r_, x, y, &code), 0);
        return code;
    }
    int32_t line(double x0, double y0, double x1, double y1) {
        line_t l{{x0, y0}, {x1, y1}};
        elem_t e{ELEM_LINE, &l};
        int32_t code = -1;
        EXPECT_EQ(rgn_classify_elem_std(&r_, &e, &code), 0);
        return code;
    }
    rgnpos_t r_;
    int tag_ = 0;
};

TEST_F(RegionPosition, PointsOnInsideAndOutsideASquare) {
    add(square(0, 0, 10));
    // The two points just above the top side bracket the tolerance: 5e-7 off still counts as on,
    // 1e-5 off doesn't. (10, 20) and (0, -5) lie in line with a vertical side but beyond its ends.
    const struct {
        double x, y;
        int32_t code;
    } cases[] = {
        {5, 5, RGN_INSIDE},   {15, 5, RGN_OUTSIDE},       {5, 0, RGN_ON},
        {5, 10 + 5e-7, RGN_ON}, {5, 10 + 1e-5, RGN_OUTSIDE}, {10, 20, RGN_OUTSIDE},
        {0, -5, RGN_OUTSIDE}, {9.999, 0.001, RGN_INSIDE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(point(c.x, c.y), c.code) << c.x << " " << c.y;
    // Asked again for its effect on the region: the result read next belongs to the latest query,
    // which in the loop was (9.999, 0.001).
    point(5, 5);
    EXPECT_EQ(rgnpos_result(&r_)->tag, &tag_); // the bottom side below the point
    EXPECT_EQ(rgnpos_result(&r_)->y, 0);
}

TEST_F(RegionPosition, AVertexStraightBelowCountsOnce) {
    add({{-10, 0}, {0, 10}, {10, 0}, {0, -10}}); // clockwise: stored counter-clockwise
    EXPECT_EQ(point(0, 0), RGN_INSIDE);
    EXPECT_EQ(point(0, -11), RGN_OUTSIDE);
    EXPECT_EQ(point(10, -5), RGN_OUTSIDE); // below the rightmost vertex
}

TEST_F(RegionPosition, APointInAHoleIsInsideSinceHolesAreNotSubtracted) {
    add(square(0, 0, 10));
    std::vector<pt_t> hole = square(3, 3, 4);
    std::reverse(hole.begin(), hole.end());
    add(hole);
    EXPECT_EQ(point(5, 5), RGN_INSIDE);
}

TEST_F(RegionPosition, ACircleIsStoredAsFourQuarters) {
    // (3, 3) is 4.24 from the centre, inside the radius of 5 but beyond the quarter's chord x + y
    // = 5, so straight chords would fail here. (4, 4) is 5.66 away, outside the arc though within
    // its bounding box.
    circle_t c{2, {0, 0}, 5};
    elem_t e{ELEM_CIRCLE, &c};
    ASSERT_EQ(rgnpos_add(&r_, &e, nullptr), 0);
    EXPECT_EQ(r_.count, 4);
    EXPECT_EQ(point(0, 0), RGN_INSIDE);
    EXPECT_EQ(point(3, 3), RGN_INSIDE);
    EXPECT_EQ(point(4, 4), RGN_OUTSIDE);
}

TEST_F(RegionPosition, ElementsThatNeverCloseAreIgnored) {
    line_t l{{0, 0}, {10, 0}};
    elem_t e{ELEM_LINE, &l};
    // Adding a lone line succeeds yet stores nothing, so even (5, 0), a point on that line, is
    // outside.
    ASSERT_EQ(rgnpos_add(&r_, &e, nullptr), 0);
    EXPECT_EQ(r_.count, 0);
    EXPECT_EQ(point(5, 5), RGN_OUTSIDE);
    EXPECT_EQ(point(5, 0), RGN_OUTSIDE);
}

TEST_F(RegionPosition, ElementsInsideAcrossAndTouching) {
    add(square(0, 0, 10));
    EXPECT_EQ(line(2, 2, 8, 8), RGN_INSIDE);
    EXPECT_EQ(line(12, 2, 18, 8), RGN_OUTSIDE);
    EXPECT_EQ(line(5, 5, 15, 5), RGN_ON);   // across the boundary
    EXPECT_EQ(line(10, 5, 15, 5), RGN_ON);  // touches it at one point
    line_t l{{10, 5}, {15, 5}};
    elem_t e{ELEM_LINE, &l};
    int32_t code = -1;
    ASSERT_EQ(rgn_classify_elem_fine(&r_, &e, &code), 0);
    EXPECT_EQ(code, RGN_OUTSIDE); // its inner part lies outside
}

// Many loops: a point query sees the loops around it only, with the same answers.
TEST_F(RegionPosition, PointsAmongManyLoops) {
    // 144 unit squares at a pitch of 1.5, leaving gaps of 0.5; the last ones end at 17.5.
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j)
            add(square(i * 1.5, j * 1.5, 1));
    for (double x = -0.61; x < 19; x += 0.37)
        for (double y = -0.43; y < 19; y += 0.41) {
            // Position within one pitch. Adding 3, two whole pitches, keeps fmod's argument
            // positive, since its result takes the sign of the argument: x = -0.61 gives 2.39,
            // then 0.89.
            const double u = std::fmod(x + 3, 1.5), v = std::fmod(y + 3, 1.5);
            auto near_side = [](double w) { return std::fabs(w) < 1e-3 || std::fabs(w - 1) < 1e-3 ||
                                                   std::fabs(w - 1.5) < 1e-3; };
            if (near_side(u) || near_side(v))
                continue; // the boundary itself is tested above
            // The pattern of u and v repeats without end, so the range has to be checked too: x =
            // -0.61 has u = 0.89, which would otherwise pass for the inside of a square.
            const bool in_range = x > 0 && y > 0 && x < 12 * 1.5 && y < 12 * 1.5;
            const int32_t want = in_range && u < 1 && v < 1 ? RGN_INSIDE : RGN_OUTSIDE;
            EXPECT_EQ(point(x, y), want) << x << " " << y;
        }
}

TEST(RegionRelate, ShapesApartInsideAndCrossing) {
    // The inner shape is given second, so 1 and 3 are the codes for b within a.
    const struct {
        std::vector<pt_t> a, b;
        int32_t relation;
    } cases[] = {
        {square(0, 0, 2), square(5, 0, 2), 0},
        {square(0, 0, 10), square(2, 2, 2), 1},
        {square(0, 0, 4), square(2, 2, 4), 6},
        {square(0, 0, 10), square(0, 2, 2), 3}, // inside, sharing a stretch of the left side
    };
    for (const auto& c : cases) {
        loop_t a, b;
        // Mismatches are reported with EXPECT, so the loop goes on to clear both loops before they
        // leave scope.
        EXPECT_EQ(0, loop_init(&a));
        EXPECT_EQ(0, loop_init(&b));
        polygon(&a, c.a);
        polygon(&b, c.b);
        int32_t relation = -1;
        EXPECT_EQ(rgn_relate(&a, &b, &relation), 0);
        EXPECT_EQ(relation, c.relation) << c.relation;
        EXPECT_EQ(0, loop_clear(&a));
        EXPECT_EQ(0, loop_clear(&b));
    }
}

TEST(RegionArgs, NullArgumentsAreRefused) {
    // A valid output, so the refusals of the first and last calls come from the null region and
    // loops.
    int32_t code = 0;
    EXPECT_EQ(rgn_classify_point(nullptr, 0, 0, &code, 1e-6), 0xF001);
    EXPECT_EQ(rgnpos_add(nullptr, nullptr, nullptr), 0xF001);
    EXPECT_EQ(rgn_relate(nullptr, nullptr, &code), 0xF001);
}

} // namespace
