/*
 * Checks cutting a loop short at a point and simplifying its segments. The trimming tests build a
 * polyline in the fixture, cut it from the head or the tail, and check the count, the new end
 * point and the list links. The simplification tests set the three tolerances of loop_simplify so
 * that flat arcs, tiny segments and straight runs can be looked at separately. A last test checks
 * a small distance comparison on a plain array of numbers.
 */
#include "engine/kernel/loop_trim.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class LoopTrim : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop)); }

    // A polyline through the points.
    void polyline(const std::vector<pt_t>& pts) {
        // Starts at the second point, so n points give n - 1 lines, and a list of one point or
        // none adds nothing.
        for (size_t i = 1; i < pts.size(); ++i) {
            line_t l{pts[i - 1], pts[i]};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        }
    }
    const line_t* head_line() const { return static_cast<const line_t*>(loop.head->elem->data); }
    const line_t* tail_line() const { return static_cast<const line_t*>(loop.tail->elem->data); }

    loop_t loop;
};

TEST_F(LoopTrim, HeadCutInsideTheThirdSegment) {
    polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    // The segments 0-1 and 1-2 are dropped and 2-3 is shortened to 2.5-3, which leaves two with
    // 3-4.
    ASSERT_EQ(loop_trim_head(&loop, {2.5, 0}), 0);
    ASSERT_EQ(loop.count, 2);
    EXPECT_EQ(head_line()->start.x, 2.5);
    // The new head must be unlinked from the dropped segments, or walking backwards would leave
    // the loop.
    EXPECT_EQ(loop.head->prev, nullptr);
}

TEST_F(LoopTrim, HeadCutAtASegmentEndDropsItToo) {
    polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // A cut at a segment's end would leave a piece of no length, so the whole segment goes.
    EXPECT_EQ(0, loop_trim_head(&loop, {1, 0}));
    // the point lies on the first segment at its end: the second one is the first kept
    ASSERT_EQ(loop.count, 2);
    EXPECT_EQ(head_line()->start.x, 1.0);
}

TEST_F(LoopTrim, CutAtTheVeryEndEmptiesTheLoop) {
    polyline({{0, 0}, {1, 0}});
    EXPECT_EQ(0, loop_trim_head(&loop, {1, 0}));
    EXPECT_EQ(loop.count, 0);
    EXPECT_EQ(loop.head, nullptr);
}

TEST_F(LoopTrim, FarPointsChangeNothing) {
    polyline({{0, 0}, {1, 0}, {2, 0}});
    // The point is 1 away from the polyline. That is not reported as an error: the call returns 0
    // and the loop stays whole.
    EXPECT_EQ(0, loop_trim_head(&loop, {1, 1}));
    EXPECT_EQ(0, loop_trim_tail(&loop, {1, 1}));
    EXPECT_EQ(loop.count, 2);
    EXPECT_EQ(head_line()->start.x, 0.0);
}

TEST_F(LoopTrim, TailCutFromTheBack) {
    polyline({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // From the back, 2-3 is dropped and 1-2 is shortened to 1-1.5. The next cut at 1 then falls on
    // the start of that piece and removes it, leaving 0-1.
    EXPECT_EQ(0, loop_trim_tail(&loop, {1.5, 0}));
    ASSERT_EQ(loop.count, 2);
    EXPECT_EQ(tail_line()->end.x, 1.5);
    EXPECT_EQ(loop.tail->next, nullptr);
    EXPECT_EQ(0, loop_trim_tail(&loop, {1, 0})); // the start of the last segment: it goes
    ASSERT_EQ(loop.count, 1);
    EXPECT_EQ(tail_line()->end.x, 1.0);
}

struct FlatCase {
    double sagitta;
    uint32_t kind;
};

class LoopSimplifyArcs : public testing::TestWithParam<FlatCase> {};

TEST_P(LoopSimplifyArcs, FlatArcsBecomeLines) {
    loop_t loop;
    EXPECT_EQ(0, loop_init(&loop));
    // an arc over the chord (-1, 0)-(1, 0) whose middle lies `sagitta` above it
    const double s = GetParam().sagitta;
    arc_t a;
    // The flatter the arc, the larger its radius: over this chord of 2 a sagitta of 1e-6 means a
    // radius of about 500000.
    EXPECT_EQ(0, arc_from_3pts({-1, 0}, {0, s}, {1, 0}, &a));
    int tag = 0;
    elem_t e{ELEM_ARC, &a};
    EXPECT_EQ(0, loop_add_seg(&loop, &e, &tag));
    // Only the first tolerance is set. A sagitta of 1e-6 is below 2e-6 and gives a line, while
    // 1e-5 is above it and the arc stays.
    EXPECT_EQ(0, loop_simplify(&loop, 2e-6, 0, 0));
    EXPECT_EQ(elem_kind(loop.head->elem->flags), GetParam().kind);
    // The segment's user pointer must survive the change of its element's kind.
    EXPECT_EQ(loop.head->user, &tag);
    EXPECT_EQ(0, loop_clear(&loop));
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopSimplifyArcs,
                         testing::Values(FlatCase{1e-6, ELEM_LINE}, FlatCase{1e-5, ELEM_ARC}));

TEST_F(LoopTrim, TinyFoldIntoItsSuccessorDisappears) {
    polyline({{0, 0}, {1e-6, 0}, {5, 0}, {5, 5}, {0, 0}});
    // The first line is 1e-6 long, under the tolerance of 2e-6. Its successor takes over its
    // start, so the head runs from 0 to 5 with no gap at the front.
    EXPECT_EQ(0, loop_simplify(&loop, 0, 2e-6, 0));
    ASSERT_EQ(loop.count, 3);
    EXPECT_EQ(head_line()->start.x, 0.0);
    EXPECT_EQ(head_line()->end.x, 5.0);
}

TEST_F(LoopTrim, NoFoldPassBelowItsThreshold) {
    polyline({{0, 0}, {1e-6, 0}, {5, 0}});
    // The same short line now stays, as the tolerance of 1e-11 is far below its length of 1e-6.
    EXPECT_EQ(0, loop_simplify(&loop, 0, 1e-11, 0));
    EXPECT_EQ(loop.count, 2);
}

TEST_F(LoopTrim, StraightRunsOfLinesBecomeOne) {
    // The second point is 1e-6 off the straight line from 0 to 3, so the first three lines count
    // as one run. The right angle at (3, 0) ends it.
    polyline({{0, 0}, {1, 0.000001}, {2, 0}, {3, 0}, {3, 3}});
    EXPECT_EQ(0, loop_simplify(&loop, 0, 2e-6, 2e-10));
    ASSERT_EQ(loop.count, 2);
    EXPECT_EQ(head_line()->end.x, 3.0);
    EXPECT_EQ(tail_line()->end.y, 3.0);
}

TEST(OffsetReachTest, DistanceLessItsShareReachesTheValue) {
    // The second value is the distance and the fourth the share taken off it: 2.0 less a quarter
    // is 1.5, which just reaches 1.5 but not 1.6. Taking off 0.25 as a length would leave 1.75 and
    // pass both.
    const double record[4] = {0, 2.0, 0, 0.25};
    EXPECT_EQ(offset_reach_test(record, 1.5), 1);
    EXPECT_EQ(offset_reach_test(record, 1.6), 0);
}

} // namespace
