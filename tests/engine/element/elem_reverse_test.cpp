// Vector rotation, rectangle corners and reversal of elements in place.

#include "engine/base/status.h"
#include "engine/element/elem_reverse.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

TEST(RectCorners, CornersRunCounterClockwiseAndSmallAnglesAreNotApplied) {
    struct {
        const char* what;
        rect_t r;
        pt_t expected[4];
    } cases[] = {
        {"unturned", {1, {10, 10}, 4, 2, 0}, {{8, 9}, {12, 9}, {12, 11}, {8, 11}}},
        {"angle 5e-7", {1, {10, 10}, 4, 2, 5e-7}, {{8, 9}, {12, 9}, {12, 11}, {8, 11}}},
        {"quarter turn", {1, {0, 0}, 2, 2, PI / 2}, {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}},
    };
    for (const auto& c : cases) {
        pt_t out[4];
        rect_corners(c.r, out);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(out[i].x, c.expected[i].x, 1e-12) << c.what << " " << i;
            EXPECT_NEAR(out[i].y, c.expected[i].y, 1e-12) << c.what << " " << i;
        }
    }
    pt_t v{};
    vec_rotate(1, 0, PI / 2, &v);
    EXPECT_NE(v.x, 0) << "not snapped";
    EXPECT_NEAR(v.x, 0, 1e-15);
    EXPECT_EQ(v.y, 1);
}

TEST(ElemReverse, ArcsFlipTheirDirectionAndTwiceRestores) {
    arc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 1, 0, PI};
    const arc_t original = a;
    ASSERT_EQ(elem_reverse(ELEM_ARC, &a), ST_OK);
    EXPECT_EQ(a.start.x, -1);
    EXPECT_EQ(a.end.x, 1);
    EXPECT_EQ(a.start_angle, PI);
    EXPECT_EQ(a.dir, -1);
    EXPECT_EQ(a.mid.y, 1) << "the middle point stays";
    EXPECT_EQ(0, elem_reverse(ELEM_ARC, &a));
    EXPECT_EQ(a.dir, original.dir);
    EXPECT_EQ(a.start.x, original.start.x);
    EXPECT_EQ(a.end_angle, original.end_angle);
    a.dir = 0;
    EXPECT_EQ(0, arc_reverse(&a));
    EXPECT_EQ(a.dir, 1);
}

TEST(ElemReverse, CirclesLinesAndPointArrays) {
    for (auto [from, to] : {std::pair{2, 1}, std::pair{1, 2}, std::pair{3, 2}}) {
        circle_t c{from, {0, 0}, 1};
        EXPECT_EQ(0, elem_reverse(ELEM_CIRCLE, &c));
        EXPECT_EQ(c.dir_code, to) << from;
    }
    line_t l{{0, 0}, {1, 2}};
    EXPECT_EQ(0, elem_reverse(ELEM_LINE, &l));
    EXPECT_EQ(l.start.y, 2);
    pt_t pts[5] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
    parray_t a{1, 5, pts};
    EXPECT_EQ(0, elem_reverse(ELEM_PARRAY, &a));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pts[i].x, 4 - i);
    pt_t p{1, 1};
    box_t b{0, 0, 1, 1};
    EXPECT_EQ(elem_reverse(ELEM_POINT, &p), ST_OK);
    EXPECT_EQ(elem_reverse(ELEM_BOX, &b), ST_OK);
    EXPECT_EQ(b.xmin, 0);
    EXPECT_EQ(line_reverse(nullptr), ST_BAD_ARG);
    EXPECT_EQ(arc_reverse(nullptr), ST_BAD_ARG);
    EXPECT_EQ(circle_reverse(nullptr), ST_BAD_ARG);
}

TEST(IElemReverse, IntegerTwins) {
    iarc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, -1, 0, PI};
    EXPECT_EQ(0, ielem_reverse(ELEM_ARC, &a));
    EXPECT_EQ(a.start.x, -1);
    EXPECT_EQ(a.dir, 1);
    icircle_t c{1, {0, 0}, 5};
    EXPECT_EQ(0, ielem_reverse(ELEM_CIRCLE, &c));
    EXPECT_EQ(c.dir_code, 2);
    ipt_t pts[2] = {{1, 1}, {2, 2}};
    iparray_t ia{1, 2, pts};
    EXPECT_EQ(0, ielem_reverse(ELEM_PARRAY, &ia));
    EXPECT_EQ(pts[0].x, 2);
    EXPECT_EQ(ielem_reverse(ELEM_LINE, nullptr), ST_BAD_ARG);
}

} // namespace
