/*
 * Checks the area centroid of point polygons and of loops of elements, and the walker that hands
 * an element's outline to a callback as chords. Polygon tests pass plain arrays; loop tests fill
 * the fixture's loop through add() and then read a result pointer, which is null when the loop
 * encloses no area. Bad arguments give ST_BAD_ARG, but degenerate shapes still return 0, so a
 * caller has to look at the output as well as the status.
 */
#include "engine/kernel/centroids.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PolyCentroid, SquareTriangleAndDegenerateCases) {
    const pt_t square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    pt_t c{-1, -1};
    ASSERT_EQ(poly_centroid(5, square, &c), 0);
    EXPECT_NEAR(c.x, 0.5, 1e-12);
    EXPECT_NEAR(c.y, 0.5, 1e-12);

    const pt_t triangle[3] = {{0, 0}, {3, 0}, {0, 3}};
    EXPECT_EQ(0, poly_centroid(3, triangle, &c));
    EXPECT_NEAR(c.x, 1.0, 1e-12);
    EXPECT_NEAR(c.y, 1.0, 1e-12);

    // An area formula would divide by zero here, so the vertex mean takes its place: (0 + 1 + 5) /
    // 3 = 2 for both coordinates.
    const pt_t collinear[3] = {{0, 0}, {1, 1}, {5, 5}};
    EXPECT_EQ(0, poly_centroid(3, collinear, &c));
    EXPECT_NEAR(c.x, 2.0, 1e-12); // their mean
    EXPECT_NEAR(c.y, 2.0, 1e-12);

    c = {7, 7};
    EXPECT_EQ(0, poly_centroid(2, square, &c));
    EXPECT_EQ(c.x, 7.0); // untouched
    EXPECT_EQ(poly_centroid(3, nullptr, &c), ST_BAD_ARG);
}

class LoopCentroid : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop)); }

    void add(uint32_t kind, void* data) {
        // This element, and in SquareOfFourLines the line behind it, is gone before loop_centroid
        // runs, so the tests rely on the loop not needing the caller's storage after the add.
        elem_t e{kind, data};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }

    loop_t loop;
};

TEST_F(LoopCentroid, SquareOfFourLines) {
    const std::vector<pt_t> pts = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (size_t i = 0; i < pts.size(); ++i) {
        line_t l{pts[i], pts[(i + 1) % pts.size()]};
        add(ELEM_LINE, &l);
    }
    pt_t* c = nullptr;
    ASSERT_EQ(loop_centroid(&loop, 0.0001, &c), 0);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->x, 1.0, 1e-12);
    EXPECT_NEAR(c->y, 1.0, 1e-12);
}

TEST_F(LoopCentroid, OneCircleGivesItsCentre) {
    circle_t circle{1, {3, -2}, 1.5};
    add(ELEM_CIRCLE, &circle);
    pt_t* c = nullptr;
    EXPECT_EQ(0, loop_centroid(&loop, 0.0001, &c));
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->x, 3.0, 1e-3);
    EXPECT_NEAR(c->y, -2.0, 1e-3);
}

TEST_F(LoopCentroid, HalfDisc) {
    arc_t top;
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &top));
    line_t base{{-1, 0}, {1, 0}};
    add(ELEM_ARC, &top);
    add(ELEM_LINE, &base);
    pt_t* c = nullptr;
    EXPECT_EQ(0, loop_centroid(&loop, 0.00001, &c));
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->x, 0.0, 1e-6);
    // A half disc's centroid lies 4r / (3 pi) above its base, about 0.4244 for r = 1; symmetry
    // keeps x at 0.
    EXPECT_NEAR(c->y, 4.0 / (3.0 * 3.141592653589793), 1e-4);
}

TEST_F(LoopCentroid, NoAreaNoCentroid) {
    line_t l{{0, 0}, {1, 0}};
    add(ELEM_LINE, &l);
    // A start value other than null shows that the call itself writes the null.
    pt_t* c = reinterpret_cast<pt_t*>(1);
    ASSERT_EQ(loop_centroid(&loop, 0.0001, &c), 0);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(loop_centroid(nullptr, 0.0001, &c), ST_BAD_ARG);
}

int count_chords(void* user, const line_t*, int) {
    ++*static_cast<int*>(user);
    return 0;
}

TEST(OutlineWalker, FinerTolerancesGiveMoreChords) {
    circle_t circle{1, {0, 0}, 10};
    elem_t e{ELEM_CIRCLE, &circle};
    int coarse = 0, fine = 0;
    owalk_t walk;
    EXPECT_EQ(0, owalk_init(&walk));
    walk.callback = count_chords;
    walk.user = &coarse;
    walk.tol = 0.01;
    EXPECT_EQ(0, owalk_add(&walk, &e));
    walk.user = &fine;
    walk.tol = 0.0001; // beyond the stack room of one arc
    EXPECT_EQ(0, owalk_add(&walk, &e));
    EXPECT_GT(coarse, 8);
    // With the chord error bounded by tol, the count grows as 1 / sqrt(tol): a tolerance 100 times
    // finer gives about 10 times the chords, so a factor of 5 leaves ample room.
    EXPECT_GT(fine, 5 * coarse);
    pt_t p{0, 0};
    elem_t point{ELEM_POINT, &p};
    int none = 0;
    walk.user = &none;
    EXPECT_EQ(0, owalk_add(&walk, &point));
    EXPECT_EQ(none, 0);
}

} // namespace
