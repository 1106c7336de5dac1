// Areas of chains, elements and loops, signed by their turning direction.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_area.h"

#include "tests/engine/element/loop_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Checks areas computed in three ways: by adding elements to an accumulator, by the formula of a
// single closed element, and over whole loops. Loops come from the fixture's polyline, which also
// enters them in list_, the list the last test sums. An accumulator must be initialised before
// elements are added, and the result is read last.
constexpr double PI = 3.141592653589793;

using AreaTest = LoopFixture;

TEST_F(AreaTest, SquareBothWays) {
    loop_t* ccw = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    area_acc_t acc;
    EXPECT_EQ(0, area_acc_init(&acc));
    for (seg_t* s = ccw->head; s; s = s->next)
        EXPECT_EQ(0, area_acc_add(&acc, s->elem));
    // area2 is twice the signed area, so the unit square gives 2 and area_acc_result halves it to
    // 1.
    EXPECT_DOUBLE_EQ(acc.area2, 2);
    double a = 0;
    EXPECT_EQ(0, area_acc_result(&acc, &a));
    EXPECT_DOUBLE_EQ(a, 1);
    loop_t* cw = polyline({{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}});
    int32_t o = 0;
    EXPECT_EQ(0, loop_orient_by_area(cw, 0.001, &o));
    EXPECT_EQ(o, -1);
    // The way back cancels the way out, so both the orientation and the area come out as exactly
    // 0.
    loop_t* back = polyline({{0, 0}, {5, 5}, {0, 0}});
    EXPECT_EQ(0, loop_orient_by_area(back, 0.001, &o));
    EXPECT_EQ(o, 0) << "doubling back encloses nothing";
    EXPECT_EQ(0, loop_area(back, 0.001, &a));
    EXPECT_EQ(a, 0);
}

TEST_F(AreaTest, CirclesByChordsAndExactly) {
    circle_t c{2, {3, 3}, 1};
    elem_t e{ELEM_CIRCLE, &c};
    area_acc_t acc;
    EXPECT_EQ(0, area_acc_init(&acc));
    EXPECT_EQ(0, area_acc_add(&acc, &e));
    double chords = 0;
    EXPECT_EQ(0, area_acc_result(&acc, &chords));
    // Chords lie inside the circle, so their sum stays just below the exact area.
    EXPECT_LT(chords, PI);
    EXPECT_GT(chords, PI - 0.01);
    EXPECT_GT(acc.area2, 0) << "counter-clockwise whatever the direction code";
    double exact = 0;
    EXPECT_EQ(0, elem_area(&e, 0.001, &exact));
    EXPECT_DOUBLE_EQ(exact, PI);
}

TEST(ElemArea, ByKind) {
    arc_t open{}, closed{};
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &open));
    EXPECT_EQ(0, arc_make({2, 0}, {2, 0}, {0, 0}, 1, &closed));
    rect_t r{1, {0, 0}, 3, 4, 0.5};
    // Half of 4 times 3 is 6. The same array is read with 4 points and with 3, so a missing
    // closing point must be implied.
    pt_t tri[4] = {{0, 0}, {4, 0}, {0, 3}, {0, 0}};
    parray_t with_closing{1, 4, tri};
    parray_t without{1, 3, tri};
    struct {
        const char* what;
        elem_t e;
        double area;
    } cases[] = {
        {"open arc", {ELEM_ARC, &open}, 0},
        {"closed arc", {ELEM_ARC, &closed}, PI * 4},
        {"rectangle", {ELEM_RECT, &r}, 12},
        {"kind 7", {ELEM_RECT2, &r}, 0},
        {"triangle with its closing point", {ELEM_PARRAY, &with_closing}, 6},
        {"triangle", {ELEM_PARRAY, &without}, 6},
    };
    for (const auto& c : cases) {
        double a = -1;
        EXPECT_EQ(elem_area(&c.e, 0.001, &a), ST_OK) << c.what;
        EXPECT_NEAR(a, c.area, 1e-9) << c.what;
    }
    pt_t two[3] = {{0, 0}, {1, 1}, {0, 0}};
    double a = -1;
    EXPECT_EQ(0, parray_area(3, two, &a));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(elem_area(nullptr, 0.001, &a), ST_BAD_ARG);
}

TEST_F(AreaTest, HolesCountNegativeOrAreLeftOut) {
    polyline({{0, 0}, {5, 0}, {5, 2}, {0, 2}, {0, 0}});           // outer, area 10
    // This loop runs clockwise, so the signed sum is 10 - 2 = 8, while the outer sum skips it and
    // stays 10.
    polyline({{1, 0.5}, {1, 1.5}, {3, 1.5}, {3, 0.5}, {1, 0.5}}); // hole, area 2
    double a = 0;
    loops_area_signed(&list_, 0.001, &a);
    EXPECT_DOUBLE_EQ(a, 8);
    loops_area_outer(&list_, 0.001, &a);
    EXPECT_DOUBLE_EQ(a, 10);
}

} // namespace
