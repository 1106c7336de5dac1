/*
 * Feeds closed shapes of known direction to the orientation accumulator and expects 1 for
 * counter-clockwise, -1 for clockwise and 0 where there is no area to tell by. Data runs in a
 * fixed order: orient_init empties the accumulator, the orient_add calls sum edges into its area2,
 * and orient_result closes the chain and turns the sum's sign into the answer. Tests that need
 * only the answer for a single element go through orientation_of; the others keep their own
 * accumulator to look at area2 or to set its fields.
 */
#include "engine/element/orientation.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/fixed_records.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

namespace {

// The result starts at 9, which is no orientation, so a result left unwritten cannot pass for an
// answer.
int32_t orientation_of(uint32_t kind, const void* data) {
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    EXPECT_EQ(0, orient_add(&acc, kind, data));
    int32_t out = 9;
    EXPECT_EQ(0, orient_result(&acc, &out));
    return out;
}

TEST(Orientation, UnitSquareHasTwiceItsArea) {
    const pt_t square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    // The modulo makes the fourth edge run back to the first corner, so the chain arrives already
    // closed. The edges into (1, 1) and (0, 1) add 1 each and the two touching the origin add 0,
    // hence an area2 of 2.
    for (int i = 0; i < 4; ++i)
        orient_add_seg(&acc, {square[i], square[(i + 1) % 4]});
    int32_t out = 0;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_DOUBLE_EQ(acc.area2, 2.0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(0, orient_result(&acc, &out)); // stays closed: the same answer again
    EXPECT_EQ(out, 1);
    EXPECT_DOUBLE_EQ(acc.area2, 2.0);
}

// Code 2 expects -1, while codes 1 and 3 both expect 1.
struct CircleCase {
    int32_t code;
    double radius;
    int32_t expected;
};

class CircleOrientation : public ::testing::TestWithParam<CircleCase> {};

TEST_P(CircleOrientation, FollowsTheDirectionCodeAtEveryRadius) {
    circle_t c{GetParam().code, {3, -2}, GetParam().radius};
    EXPECT_EQ(orientation_of(ELEM_CIRCLE, &c), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CircleOrientation,
                         ::testing::Values(CircleCase{2, 10.0, -1}, CircleCase{1, 10.0, 1},
                                           CircleCase{3, 0.3, 1}, CircleCase{2, 0.05, -1},
                                           CircleCase{1, 0.005, 1}, CircleCase{2, 250.0, -1}));

TEST(Orientation, RectanglesFollowTheirCodeAtAnyAngle) {
    for (double angle : {0.0, 0.4, 2.5}) {
        rect_t cw{2, {1, 1}, 4, 2, angle};
        rect_t ccw{1, {1, 1}, 4, 2, angle};
        EXPECT_EQ(orientation_of(ELEM_RECT, &cw), -1);
        EXPECT_EQ(orientation_of(ELEM_RECT, &ccw), 1);
    }
}

TEST(Orientation, ArcsCountAsChordChainsAndTinyArcsAsChords) {
    arc_t upper;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &upper));
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    EXPECT_EQ(0, orient_add(&acc, ELEM_ARC, &upper)); // closed back along the diameter
    int32_t out = 0;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 1);
    // The half disc's area is pi/2, so its double is pi. The chords cut inside the arc, so the sum
    // is only near it.
    EXPECT_NEAR(acc.area2, K_PI, 0.01);
    arc_t tiny = upper;
    // Only the radius changes: the ends stay at (1, 0) and (-1, 0), so the one chord and its
    // closing way back cancel.
    tiny.radius = 5e-7;
    EXPECT_EQ(orientation_of(ELEM_ARC, &tiny), 0); // its chord alone encloses nothing
    arc_t lower;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, -1, &lower));
    EXPECT_EQ(orientation_of(ELEM_ARC, &lower), -1);
}

// An arc of a huge radius, as a damaged aperture file gives it, is chorded in bounded memory
// and still gives its side.
TEST(Orientation, HugeRadiusArcsStayBounded) {
    for (const double r : {4.4e6, 4.404444444444e12}) {
        circle_t ccw{1, {0, 0}, r};
        circle_t cw{2, {0, 0}, r};
        EXPECT_EQ(orientation_of(ELEM_CIRCLE, &ccw), 1) << r;
        EXPECT_EQ(orientation_of(ELEM_CIRCLE, &cw), -1) << r;
        arc_t upper;
        EXPECT_EQ(0, arc_make({r, 0}, {-r, 0}, {0, 0}, 1, &upper));
        EXPECT_EQ(orientation_of(ELEM_ARC, &upper), 1) << r;
    }
}

TEST(Orientation, DegenerateChains) {
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    int32_t out = 9;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 0); // nothing added
    line_t l{{0, 0}, {5, 5}};
    EXPECT_EQ(orientation_of(ELEM_LINE, &l), 0);
    EXPECT_EQ(orient_result(&acc, nullptr), ST_BAD_ARG);
    // A null accumulator gives 0 without an error, unlike a null result pointer.
    EXPECT_EQ(orient_result(nullptr, &out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(orient_init(nullptr), ST_BAD_ARG);
}

TEST(Orientation, AreaThresholdIsInclusive) {
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    // The fields are set by hand to meet the threshold exactly: 1e-10 still counts, half of it on
    // the negative side does not.
    acc.count = 1;
    acc.area2 = 1e-10;
    int32_t out = 0;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 1);
    acc.area2 = -0.5e-10;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 0);
}

TEST(Orientation, OnlySegmentEndsAfterTheFirstCount) {
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    orient_add_seg(&acc, {{0, 0}, {1, 0}});
    // The chain goes on from (1, 0) to (1, 1), making the unit square again; using (50, 50) would
    // change the sum.
    orient_add_seg(&acc, {{50, 50}, {1, 1}}); // its start is not looked at
    orient_add_seg(&acc, {{-9, -9}, {0, 1}});
    int32_t out = 0;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 1);
    EXPECT_DOUBLE_EQ(acc.area2, 2.0);
}

TEST(Orientation, PointLists) {
    const pt_t cw[5] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int32_t out = 0;
    EXPECT_EQ(0, orient_of_points(5, cw, &out));
    EXPECT_EQ(out, -1);
    EXPECT_EQ(0, orient_of_points(1, cw, &out));
    EXPECT_EQ(out, 0);
    EXPECT_EQ(0, orient_of_points(0, cw, &out));
    EXPECT_EQ(out, 0);
    // The closing segment is added for a single micro-unit of difference.
    const ipt_t ipts[3] = {{0, 0}, {1000000, 0}, {1, 1000000}};
    EXPECT_EQ(0, orient_of_ipoints(3, ipts, &out));
    EXPECT_EQ(out, 1);
}

TEST(Orientation, PathsFixedRecordsAndItems) {
    epath_t path{};
    circle_t c{2, {0, 0}, 1};
    elem_t e{ELEM_CIRCLE, &c};
    epath_append_data(&path, &e);
    EXPECT_EQ(orientation_of(ELEM_PATH, &path), -1);
    epath_free_nodes(&path);

    // The sides 20000 and 30000 stand for 2 and 3, so the doubled area is 12. This record has
    // 10000 steps to the unit, not the million of the integer points.
    const irect_t fixed{1, {0, 0}, 20000, 30000, 0.0};
    orient_t acc;
    EXPECT_EQ(0, orient_init(&acc));
    EXPECT_EQ(0, orient_add_fixed(&acc, ELEM_RECT, &fixed));
    int32_t out = 0;
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, 1);
    EXPECT_NEAR(acc.area2, 12.0, 1e-9);

    int32_t coords[6] = {1000000, 0, -1000000, 0, 0, 0};
    iitem_t item{IITEM_CW_ARC, coords};
    // Without a fresh start the rectangle's 12 would stay in the sum.
    EXPECT_EQ(0, orient_init(&acc));
    EXPECT_EQ(0, orient_add_iitem(&acc, &item));
    EXPECT_EQ(0, orient_result(&acc, &out));
    EXPECT_EQ(out, -1);
}

} // namespace
