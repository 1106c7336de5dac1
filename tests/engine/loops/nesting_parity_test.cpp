// Holes of the loop builder's loops found by the parity of the loops crossed below them, and the
// downward ray crossing test they rest on.

#include "engine/element/loop_geom.h"
#include "engine/kernel/ray_down_cross.h"
#include "engine/loops/loop_builder.h"
#include "engine/loops/nesting_parity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct ray_case_t {
    const char* what;
    line_t line;
    pt_t p;
    int32_t crosses;
    int32_t sign;
    double y;
};

TEST(RayDownCross, LinesAgainstTheRayFromAPoint) {
    const ray_case_t cases[] = {
        {"left to right below", {{0, 0}, {2, 0}}, {1, 1}, 1, -1, 0},
        {"right to left below", {{2, 0}, {0, 0}}, {1, 1}, 1, 1, 0},
        {"above the point", {{0, 2}, {2, 2}}, {1, 1}, 0, 0, 1},
        {"vertical", {{1, -1}, {1, 0}}, {1, 1}, 0, 0, 1},
        {"left end under the point", {{1, 0}, {2, 0}}, {1, 1}, 0, 0, 1},
        {"right end under the point", {{0, 0}, {1, 0}}, {1, 1}, 1, -1, 0},
        {"point on the line", {{0, 0}, {2, 2}}, {1, 1}, 1, 0, 1},
        {"beside the line", {{2, 0}, {3, 0}}, {1, 1}, 0, 0, 1},
        {"sloped, below", {{0, 0}, {4, 2}}, {2, 3}, 1, -1, 1},
    };
    for (const ray_case_t& c : cases) {
        line_t l = c.line;
        elem_t e{ELEM_LINE, &l};
        int32_t sign = 7;
        double y = -1;
        EXPECT_EQ(ray_down_cross(&e, c.p.x, c.p.y, &sign, &y, 1e-10), c.crosses) << c.what;
        if (c.crosses) {
            EXPECT_EQ(sign, c.sign) << c.what;
            EXPECT_NEAR(y, c.y, 1e-12) << c.what;
        }
    }
}

TEST(RayDownCross, ArcPartsTakeTheBranchOfTheirEnds) {
    // The lower quarter of the unit circle from the bottom to the right, and the upper one.
    arc_t low{{0, -1}, {0.7071067811865476, -0.7071067811865476}, {1, 0}, {0, 0}, 1, 1,
              1.5 * M_PI, 0};
    elem_t e{ELEM_ARC, &low};
    int32_t sign = 0;
    double y = 0;
    ASSERT_EQ(ray_down_cross(&e, 0.6, 5, &sign, &y, 1e-10), 1);
    EXPECT_EQ(sign, -1);
    EXPECT_NEAR(y, -0.8, 1e-12);
    arc_t high{{1, 0}, {0.7071067811865476, 0.7071067811865476}, {0, 1}, {0, 0}, 1, 1, 0,
               0.5 * M_PI};
    e.data = &high;
    ASSERT_EQ(ray_down_cross(&e, 0.6, 5, &sign, &y, 1e-10), 1);
    EXPECT_EQ(sign, 1);
    EXPECT_NEAR(y, 0.8, 1e-12);
}

class NestingParity : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(lbld_create(&b_), 0); }
    void TearDown() override { EXPECT_EQ(0, lbld_destroy(b_)); }
    // A closed polygon handed over side by side, as the builder joins in its given order.
    void polygon(std::vector<pt_t> pts, bool clockwise = false) {
        if (clockwise)
            std::reverse(pts.begin(), pts.end());
        for (size_t i = 0; i < pts.size(); ++i) {
            line_t l{pts[i], pts[(i + 1) % pts.size()]};
            elem_t e{ELEM_LINE, &l};
            ASSERT_EQ(lbld_add_elem(b_, &e, nullptr), 0);
        }
    }
    void square(double x0, double y0, double s, bool clockwise = false) {
        polygon({{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}}, clockwise);
    }
    // Runs the builder joining in given order, where the parity step classes the loops.
    void run(int32_t simple = 0) {
        lbld_params_t p;
        EXPECT_EQ(0, lbld_params_init(&p));
        p.pipeline = 0;
        p.tol = 0.01;
        p.simple_loops = simple;
        ASSERT_EQ(lbld_run(b_, &p), 0);
    }
    box_t box(int32_t i) {
        box_t out{};
        EXPECT_EQ(0, loop_box(&lbld_loop_at(b_, i)->loop, &out));
        return out;
    }
    int32_t orientation(int32_t i) {
        loop_t copy;
        EXPECT_EQ(0, loop_init(&copy));
        EXPECT_EQ(0, loop_append_copy(&lbld_loop_at(b_, i)->loop, &copy));
        int32_t o = loop_classify(&copy);
        EXPECT_EQ(0, loop_clear(&copy));
        return o;
    }
    // The class of the loop whose box starts at (x, y).
    int32_t class_at(double x, double y) {
        for (int32_t i = 0; i < lbld_loop_count(b_); ++i) {
            box_t bx = box(i);
            if (std::fabs(bx.xmin - x) < 1e-9 && std::fabs(bx.ymin - y) < 1e-9)
                return lbld_loop_at(b_, i)->cls;
        }
        ADD_FAILURE() << "no loop at " << x << " " << y;
        return 0;
    }
    lbld_t* b_ = nullptr;
};

TEST_F(NestingParity, ASingleClockwiseLoopTurnsDarkAndCounterClockwise) {
    square(0, 0, 4, true);
    run();
    ASSERT_EQ(lbld_loop_count(b_), 1);
    EXPECT_EQ(lbld_loop_at(b_, 0)->cls, 1);
    EXPECT_EQ(orientation(0), 1);
}

TEST_F(NestingParity, HolesAlternateWithTheCrossingsBelow) {
    square(0, 0, 30);
    square(5, 5, 20, true);
    square(10, 10, 10);
    run();
    ASSERT_EQ(lbld_loop_count(b_), 3);
    EXPECT_EQ(class_at(0, 0), 1);
    EXPECT_EQ(class_at(5, 5), -1);
    EXPECT_EQ(class_at(10, 10), 1); // two loops crossed below: even
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(orientation(i), lbld_loop_at(b_, i)->cls) << i;
}

TEST_F(NestingParity, SimpleLoopsStayAllDark) {
    square(0, 0, 30);
    square(5, 5, 20, true);
    run(1);
    ASSERT_EQ(lbld_loop_count(b_), 2);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(lbld_loop_at(b_, i)->cls, 1);
        EXPECT_EQ(orientation(i), 1);
    }
}

// Two islands that touch inside a hole form one group: neither counts the other, both count
// the outer loop alone below them.
TEST_F(NestingParity, TouchingLoopsAreNeverCountedForEachOther) {
    square(0, 0, 30);
    square(10, 10, 5);
    square(15, 10, 5); // shares the side x = 15 with the one before
    square(40, 0, 5);  // apart, outside
    run();
    ASSERT_EQ(lbld_loop_count(b_), 4);
    EXPECT_EQ(class_at(10, 10), -1);
    EXPECT_EQ(class_at(15, 10), -1);
    EXPECT_EQ(class_at(40, 0), 1);
    // The touching pair follows each other in the list.
    int32_t first = -1;
    for (int32_t i = 0; i < 4; ++i)
        if (box(i).xmin == 10)
            first = i;
    ASSERT_GE(first, 0);
    ASSERT_LT(first + 1, 4);
    EXPECT_EQ(box(first + 1).xmin, 15);
}

// A ray through the bottom vertex of an enclosing diamond counts the diamond once.
TEST_F(NestingParity, ARayThroughAVertexCountsItOnce) {
    polygon({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    square(-1, 0, 2); // its lowest points lie straight above the diamond's bottom vertex
    run();
    ASSERT_EQ(lbld_loop_count(b_), 2);
    EXPECT_EQ(class_at(-1, 0), -1);
    EXPECT_EQ(class_at(-10, -10), 1);
}

TEST_F(NestingParity, LoopsComeOutInSpatialOrder) {
    square(10, 0, 2);
    square(0, 0, 2);
    square(0, 5, 2);
    run();
    ASSERT_EQ(lbld_loop_count(b_), 3);
    EXPECT_EQ(box(0).xmin, 0);
    EXPECT_EQ(box(0).ymin, 0);
    EXPECT_EQ(box(1).xmin, 0);
    EXPECT_EQ(box(1).ymin, 5);
    EXPECT_EQ(box(2).xmin, 10);
}

} // namespace
