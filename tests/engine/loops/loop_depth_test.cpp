// The loop depth engine: signed crossings of downward rays from one probe per loop.

#include "engine/loops/loop_depth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

class LoopDepth : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ldep_new(&d_), 0); }
    void TearDown() override { EXPECT_EQ(0, ldep_free(d_)); }
    // A closed polygon as lines; the lines live in the fixture since the engine refers to them.
    ldep_loop_t* polygon(const std::vector<pt_t>& p) {
        ldep_loop_t* l = nullptr;
        EXPECT_EQ(ldep_add_loop(d_, nullptr, &l), 0);
        for (size_t i = 0; i < p.size(); ++i) {
            lines_.push_back({p[i], p[(i + 1) % p.size()]});
            elem_t e{ELEM_LINE, &lines_.back()};
            EXPECT_EQ(ldep_add_elem(l, &e), 0);
        }
        return l;
    }
    // Counter-clockwise unless asked otherwise.
    ldep_loop_t* square(double x0, double y0, double a, bool clockwise = false) {
        std::vector<pt_t> p = {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
        if (clockwise)
            std::reverse(p.begin(), p.end());
        return polygon(p);
    }
    ldep_t* d_ = nullptr;
    std::deque<line_t> lines_;
};

TEST_F(LoopDepth, SeparateSquaresStayAtDepthZero) {
    ldep_loop_t* a = square(0, 0, 1);
    ldep_loop_t* b = square(5, 0, 1);
    ASSERT_EQ(ldep_run(d_), 0);
    EXPECT_EQ(a->total, 0);
    EXPECT_EQ(b->total, 0);
}

TEST_F(LoopDepth, ThreeNestedSquaresCountOneTwoFromOutsideIn) {
    ldep_loop_t* outer = square(0, 0, 30);
    ldep_loop_t* mid = square(5, 5, 20);
    ldep_loop_t* inner = square(10, 10, 10);
    ASSERT_EQ(ldep_run(d_), 0);
    EXPECT_EQ(outer->total, 0);
    EXPECT_EQ(mid->total, 1);
    EXPECT_EQ(inner->total, 2);
}

TEST_F(LoopDepth, AClockwiseOuterCountsNegativeUnlessOrientedFirst) {
    for (int32_t oriented : {1, 0}) {
        TearDown();
        SetUp();
        square(0, 0, 10, true);
        ldep_loop_t* inner = square(2, 2, 2);
        d_->oriented = oriented;
        ASSERT_EQ(ldep_run(d_), 0);
        EXPECT_EQ(inner->total, oriented ? -1 : 1) << oriented;
    }
}

TEST_F(LoopDepth, ACircleIsFourQuartersWithAProbeOnTheFirst) {
    circle_t c{1, {0, 0}, 10};
    ldep_loop_t* l = nullptr;
    ASSERT_EQ(ldep_add_loop(d_, nullptr, &l), 0);
    elem_t e{ELEM_CIRCLE, &c};
    ASSERT_EQ(ldep_add_elem(l, &e), 0);
    EXPECT_EQ(l->count, 4);
    ldep_loop_t* inner = square(-1, -1, 2);
    ASSERT_EQ(ldep_run(d_), 0);
    EXPECT_EQ(l->count, 5);
    ASSERT_NE(l->probe, nullptr);
    const pt_t* p = static_cast<const pt_t*>(l->probe->data);
    EXPECT_NEAR(p->x, 10 * std::cos(M_PI / 4), 1e-6);
    EXPECT_NEAR(p->y, 10 * std::sin(M_PI / 4), 1e-6);
    EXPECT_EQ(inner->total, 1);
}

TEST_F(LoopDepth, ALoopOfOneSegmentGetsNoProbe) {
    square(0, 0, 10);
    ldep_loop_t* l = nullptr;
    ASSERT_EQ(ldep_add_loop(d_, nullptr, &l), 0);
    lines_.push_back({{2, 2}, {3, 2}});
    elem_t e{ELEM_LINE, &lines_.back()};
    ASSERT_EQ(ldep_add_elem(l, &e), 0);
    ASSERT_EQ(ldep_run(d_), 0);
    EXPECT_EQ(l->probe, nullptr);
    EXPECT_EQ(l->total, 0);
}

// A ray through a vertex where the boundary passes from one side to the other counts once;
// through a leftmost or rightmost vertex (both pieces on one side) not at all.
TEST_F(LoopDepth, RaysThroughVerticesOfOtherLoops) {
    polygon({{0, -10}, {10, 0}, {0, 10}, {-10, 0}});
    // Probe at (0, 1) (the middle of its first side) straight above the bottom vertex.
    ldep_loop_t* through = polygon({{-1, 1}, {1, 1}, {0, 2}});
    // Probe at (10, 1), straight above the diamond's rightmost vertex.
    ldep_loop_t* beside = square(9, 1, 2);
    ASSERT_EQ(ldep_run(d_), 0);
    EXPECT_EQ(through->total, 1);
    EXPECT_EQ(beside->total, 0);
}

TEST_F(LoopDepth, ParentsAndRootsFromRecordedCrossings) {
    ldep_loop_t* outer = square(0, 0, 30);
    ldep_loop_t* mid = square(5, 5, 20);
    ldep_loop_t* inner = square(10, 10, 10);
    ldep_loop_t* apart = square(50, 0, 5);
    ldep_set_crossings_on(d_);
    ASSERT_EQ(ldep_run(d_), 0);
    ASSERT_EQ(ldep_find_parents(d_), 0);
    EXPECT_EQ(outer->parent, nullptr);
    EXPECT_EQ(mid->parent, outer);
    EXPECT_EQ(inner->parent, mid);
    EXPECT_EQ(apart->parent, nullptr);
    EXPECT_EQ(inner->root, outer->number);
    ASSERT_EQ(d_->array.size(), 4u);
    EXPECT_EQ(d_->array[0], outer);
    EXPECT_EQ(d_->array[1], apart);
    EXPECT_EQ(d_->array[3], inner);
}

} // namespace
