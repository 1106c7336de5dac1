/*
 * Checks the closing of gaps between neighbouring segments and some questions asked of whole
 * loops. The fixture's helpers chain lines and arcs with chosen gaps, then a repair changes the
 * loop in place and the end points are read back from the segments. The cases turn on how a gap
 * compares with the tolerance and on which of two neighbours moves. The rest covers closure,
 * fitting a circle to arcs and picking the loop with the largest box from a list.
 */
#include "engine/kernel/loop_repairs.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

namespace {

class LoopRepairs : public testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, loop_init(&loop)); }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop)); }

    void line(pt_t a, pt_t b) {
        line_t l{a, b};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    void arc(pt_t s, pt_t e, pt_t c, int32_t dir) {
        arc_t a;
        EXPECT_EQ(0, arc_make(s, e, c, dir, &a));
        elem_t el{ELEM_ARC, &a};
        EXPECT_EQ(0, loop_add_seg(&loop, &el, nullptr));
    }
    const line_t* line_of(const seg_t* s) const {
        return static_cast<const line_t*>(s->elem->data);
    }
    const arc_t* arc_of(const seg_t* s) const { return static_cast<const arc_t*>(s->elem->data); }

    // Has no initialiser here, so SetUp must run loop_init before a segment is added.
    loop_t loop;
};

TEST_F(LoopRepairs, SmallGapsStayLargeOnesMoveTheLine) {
    line({0, 0}, {1, 0});
    line({1.005, 0}, {1, 1});
    // The gap is 0.005. It is within 0.01 and stays as it is, but exceeds 0.0025 in the second
    // call and is closed there.
    EXPECT_EQ(0, seg_pair_snap(loop.head, loop.tail, 0.01));
    EXPECT_EQ(line_of(loop.head)->end.x, 1.0);
    EXPECT_EQ(0, seg_pair_snap(loop.head, loop.tail, 0.0025));
    EXPECT_EQ(line_of(loop.head)->end.x, 1.005); // the line's end moved
    EXPECT_EQ(line_of(loop.tail)->start.x, 1.005);
}

TEST_F(LoopRepairs, BetweenArcsTheLongerOneMoves) {
    arc({1, 0}, {-1, 0}, {0, 0}, 1);                // a half circle
    // The gap of 0.02 exceeds the tolerance. The first arc is about 3.14 long and this one about
    // 1.57, so the end of the first moves to -1.02 and this start stays.
    arc({-1.02, 0}, {-1.02, -1}, {-1.02, -0.5}, 1); // a smaller half circle
    EXPECT_EQ(0, seg_pair_snap(loop.head, loop.tail, 0.01));
    EXPECT_NEAR(arc_of(loop.head)->end.x, -1.02, 1e-12);
    EXPECT_NEAR(arc_of(loop.tail)->start.x, -1.02, 1e-12);
}

TEST_F(LoopRepairs, OpenLoopsKeepTheirLastGap) {
    line({0, 0}, {1, 0});
    line({1, 0}, {1, 1});
    line({1, 1}, {0, 0.5});
    // The inner joints already meet exactly, so only the gap of 0.5 between the last end and the
    // first start is in play. The argument 1 marks the loop as open and keeps that gap; 0 closes
    // it by moving the last line's end.
    EXPECT_EQ(0, loop_snap_ends(&loop, 1, 0.01));
    EXPECT_EQ(line_of(loop.tail)->end.y, 0.5);
    EXPECT_EQ(0, loop_snap_ends(&loop, 0, 0.01));
    EXPECT_EQ(line_of(loop.tail)->end.y, 0.0);
}

TEST_F(LoopRepairs, JoinEndsClosesExactly) {
    line({0, 0}, {1, 0});
    line({1, 0}, {1, 1});
    line({1, 1}, {1e-9, 0});
    // The ends are 1e-9 apart beforehand, and the comparisons below allow no tolerance, so near
    // enough is not enough.
    loop_join_ends(&loop, 1000);
    EXPECT_EQ(line_of(loop.head)->start.x, line_of(loop.tail)->end.x);
    EXPECT_EQ(line_of(loop.head)->start.y, line_of(loop.tail)->end.y);
}

TEST_F(LoopRepairs, ClosesWithinTheToleranceInclusive) {
    EXPECT_EQ(loop_closes_within(&loop, 1), 0); // no segments
    line({0, 0}, {1, 0});
    // The end is 0.25 off the start in x and in y, a distance of about 0.35. A tolerance of 0.25
    // still accepts it, so each axis is compared by itself. The value 0.25 is exact in binary,
    // which makes the inclusive limit testable.
    line({1, 0}, {0.25, 0.25});
    EXPECT_EQ(loop_closes_within(&loop, 0.25), 1);
    EXPECT_EQ(loop_closes_within(&loop, 0.2), 0);
    // The joint between the two lines is exactly (1, 0) on both sides, so even a tolerance of 0
    // accepts it.
    EXPECT_EQ(seg_pair_closes(loop.head, loop.tail, 0), 1);
}

TEST_F(LoopRepairs, FourQuarterArcsAreACircle) {
    const pt_t p[5] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        arc(p[i], p[i + 1], {0, 0}, 1);
    circle_t* c = nullptr;
    ASSERT_EQ(loop_circfit(&loop, 0.003, &c), 0);
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->radius, 1, 1e-9);
}

TEST(LoopsLargestBox, FirstOnTiesAndMarkedLoopsNever) {
    loops_t list;
    EXPECT_EQ(0, loops_init(&list));
    const double sizes[3] = {2, 2, 5};
    for (double s : sizes) {
        loop_t* l = nullptr;
        EXPECT_EQ(0, loops_add(&list, &l));
        // A diagonal from (0, 0) to (s, s) is enough to give the loop a box of s by s.
        line_t d{{0, 0}, {s, s}};
        elem_t e{ELEM_LINE, &d};
        EXPECT_EQ(0, loop_add_seg(l, &e, nullptr));
    }
    loop_t* best = nullptr;
    // Marking the loop of size 5 takes it out of the choice. The other two tie at size 2, and the
    // earlier one wins.
    list.tail->flags |= 0x40000000;
    EXPECT_EQ(0, loops_largest_box(&list, &best));
    EXPECT_EQ(best, list.head);
    list.tail->flags = 0;
    EXPECT_EQ(0, loops_largest_box(&list, &best));
    EXPECT_EQ(best, list.tail);
    EXPECT_EQ(0, loops_clear(&list));
}

} // namespace
