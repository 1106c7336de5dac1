/*
 * Checks snapping to a grid, first for single points and then for whole loops of lines and arcs.
 * The point cases are a table run through one parameterised test. The loop tests build a chain in
 * a shared fixture, snap it in place and inspect the surviving segments. They cover what moving
 * points can do to a loop: neighbours must still meet, an arc may shrink to nothing, and an arc
 * whose ends almost or exactly coincide must not be mistaken for such a tiny one.
 */
#include "engine/kernel/loop_grid_snap.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SnapCase {
    pt_t p;
    double grid;
    pt_t expected;
};

class PtSnapGrid : public ::testing::TestWithParam<SnapCase> {};

// Truncation works on the size of the value, so -0.74 on a grid of 0.5 becomes -0.5, where
// rounding down would give -1.
TEST_P(PtSnapGrid, TruncatesTowardZeroOntoTheGrid) {
    pt_t p = GetParam().p;
    pt_snap_grid(&p, GetParam().grid);
    EXPECT_DOUBLE_EQ(p.x, GetParam().expected.x);
    EXPECT_DOUBLE_EQ(p.y, GetParam().expected.y);
}

// Truncation alone does not explain the third case: 0.1234565 is 123456.5 millionths and comes out
// as 123457, so the half is rounded up first. In the last case 5000.00075 is 5000000750
// millionths, above the 32-bit limit of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, PtSnapGrid,
    ::testing::Values(SnapCase{{1.0000004, -2.5}, 0.5, {1.0, -2.5}},
                      SnapCase{{0.74, -0.74}, 0.5, {0.5, -0.5}},
                      SnapCase{{0.1234564, 0.1234565}, 1e-6, {0.123456, 0.123457}},
                      // beyond the 32-bit micro-unit range: still snapped
                      SnapCase{{5000.00075, -3000.0009}, 0.001, {5000.0, -3000.0}}));

class LoopSnap : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop_)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop_)); }

    void add_line(pt_t a, pt_t b) {
        line_t l{a, b};
        const elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop_, &e, nullptr));
    }

    void add_arc(pt_t s, pt_t e, pt_t c, int32_t dir) {
        arc_t a;
        EXPECT_EQ(0, arc_make(s, e, c, dir, &a));
        const elem_t el{ELEM_ARC, &a};
        EXPECT_EQ(0, loop_add_seg(&loop_, &el, nullptr));
    }

    loop_t loop_{};
};

TEST_F(LoopSnap, JointsMeetAtTheSnappedMidpoint) {
    add_line({0, 0}, {1.0, 0});
    add_line({1.0003, 0}, {1.0003, 1});
    add_line({1.0003, 1}, {0, 0});
    loop_snap_grid(&loop_, 0.001);
    const line_t* first = static_cast<line_t*>(loop_.head->elem->data);
    const line_t* second = static_cast<line_t*>(loop_.head->next->elem->data);
    // Compared exactly, because both ends must receive the same value; a tolerance would hide a
    // remaining gap.
    EXPECT_EQ(first->end.x, second->start.x);
    EXPECT_DOUBLE_EQ(first->end.x, 1.0); // midpoint 1.00015 truncated onto the grid
}

// The whole figure is 0.0001 across on a grid of 0.01, so its points all truncate to the origin.
TEST_F(LoopSnap, SmallArcCollapsesToANullLineAndIsDropped) {
    const double t = 10.0 * K_PI / 180.0;
    add_line({0, 0}, {0.0001, 0});
    add_arc({0.0001, 0}, {0.0001 * std::cos(t), 0.0001 * std::sin(t)}, {0, 0}, 1);
    add_line({0.0001 * std::cos(t), 0.0001 * std::sin(t)}, {0, 0});
    loop_snap_grid(&loop_, 0.01);
    for (const seg_t* s = loop_.head; s != nullptr; s = s->next)
        EXPECT_NE(s->elem->flags, ELEM_ARC);
    EXPECT_LT(loop_.count, 3);
}

TEST_F(LoopSnap, NearlyFullArcStaysAnArc) {
    // The sweep is 360 degrees less 0.01 radians, about 359.4, yet the ends are only 0.01 apart, a
    // tenth of the grid. The short chord must not make the arc count as small.
    add_arc({1, 0}, {std::cos(-0.01), std::sin(-0.01)}, {0, 0}, 1); // 350-odd degrees
    loop_snap_grid(&loop_, 0.1);
    ASSERT_EQ(loop_.count, 1);
    EXPECT_EQ(loop_.head->elem->flags, ELEM_ARC);
}

TEST_F(LoopSnap, SingleClosedArcKeepsItsArc) {
    add_arc({1, 0}, {1, 0}, {0, 0}, 1);
    loop_snap_grid(&loop_, 0.001);
    ASSERT_EQ(loop_.count, 1);
    EXPECT_EQ(loop_.head->elem->flags, ELEM_ARC);
    // Equal ends could also be read as a sweep of zero, so the percentage confirms that the full
    // turn survived.
    double pct = 0;
    seg_sweep_pct(loop_.head, &pct);
    EXPECT_DOUBLE_EQ(pct, 100.0);
}

} // namespace
