// Loop editing: cutting and extracting parts between two points, splitting arcs and lines,
// the nearest segment, the next segment and orienting.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/loop_edit.h"

#include "tests/engine/element/loop_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LoopEditTest : public LoopFixture {
protected:
    // The closed square (0,0) (10,0) (10,10) (0,10), counter-clockwise.
    loop_t* square() { return polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}); }
    // Casts without looking at the element's kind, so it may be used only on loops made of lines.
    // The lines are copied out and stay valid when the loop changes.
    static std::vector<line_t> lines(const loop_t* loop) {
        std::vector<line_t> out;
        for (const seg_t* s = loop->head; s; s = s->next)
            out.push_back(*static_cast<const line_t*>(s->elem->data));
        return out;
    }
};

void expect_line(const line_t& l, pt_t s, pt_t e, const char* what) {
    EXPECT_NEAR(l.start.x, s.x, 1e-9) << what;
    EXPECT_NEAR(l.start.y, s.y, 1e-9) << what;
    EXPECT_NEAR(l.end.x, e.x, 1e-9) << what;
    EXPECT_NEAR(l.end.y, e.y, 1e-9) << what;
}

TEST_F(LoopEditTest, CutFromTheFirstStartToTheLastEndCopiesTheChain) {
    loop_t* chain = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    loop_t* cut = nullptr;
    // The fourth side is missing from this chain, so both points are its free ends and three whole
    // segments are expected.
    ASSERT_EQ(loop_cut(chain, {0, 0}, {0, 10}, 0, &cut), ST_OK);
    ASSERT_NE(cut, nullptr);
    const auto got = lines(cut);
    ASSERT_EQ(got.size(), 3u);
    expect_line(got[0], {0, 0}, {10, 0}, "first");
    expect_line(got[2], {10, 10}, {0, 10}, "last");
}

TEST_F(LoopEditTest, CutBetweenPointsInsideSegments) {
    loop_t* chain = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    loop_t* cut = nullptr;
    // a lies 4 along the first side and b 6 up the second, so each side gives one shortened piece
    // and the third side is left out.
    EXPECT_EQ(0, loop_cut(chain, {4, 0}, {10, 6}, 0, &cut));
    ASSERT_NE(cut, nullptr);
    const auto got = lines(cut);
    ASSERT_EQ(got.size(), 2u);
    expect_line(got[0], {4, 0}, {10, 0}, "after a");
    expect_line(got[1], {10, 0}, {10, 6}, "before b");
    // cut still holds the previous result here, so the null below shows that a failed search
    // resets the output while the call returns 0.
    EXPECT_EQ(0, loop_cut(chain, {50, 50}, {10, 6}, 0, &cut));
    EXPECT_EQ(cut, nullptr) << "a on no segment";
}

TEST_F(LoopEditTest, ExtractOnAClosedSquareTakesTheWayRound) {
    loop_t* sq = square();
    loop_t out{};
    // a is on the third side and b on the fourth. Following the square's own direction takes 4 to
    // the corner (0, 10) and 4 down, a length of 8, against 32 the other way.
    loop_extract_t rec{sq, {4, 10}, {0, 6}, 0, &out};
    ASSERT_EQ(loop_extract(&rec), ST_OK);
    const auto got = lines(&out);
    ASSERT_EQ(got.size(), 2u);
    expect_line(got[0], {4, 10}, {0, 10}, "top side after a");
    expect_line(got[1], {0, 10}, {0, 6}, "left side before b");
    EXPECT_EQ(0, loop_clear(&out));
}

TEST_F(LoopEditTest, ExtractOnOneSegment) {
    loop_t* chain = polyline({{0, 0}, {10, 0}});
    loop_t out{};
    // a lies after b along the line. The piece still runs in the segment's direction, from 2 to 7,
    // and not from a to b.
    loop_extract_t rec{chain, {7, 0}, {2, 0}, 0, &out};
    EXPECT_EQ(0, loop_extract(&rec));
    const auto got = lines(&out);
    ASSERT_EQ(got.size(), 1u);
    expect_line(got[0], {2, 0}, {7, 0}, "an open loop swaps reversed points");
    EXPECT_EQ(0, loop_clear(&out));
}

TEST_F(LoopEditTest, PointsOrderAndReversal) {
    line_t l{{0, 0}, {10, 0}};
    elem_t e{ELEM_LINE, &l};
    pt_t a{7, 0}, b{2, 0};
    EXPECT_EQ(elem_pts_reversed(&e, &a, &b), 1);
    EXPECT_EQ(elem_pts_reversed(&e, &b, &a), 0);
    // Direction 1 takes this half circle over the top from (1, 0) to (-1, 0), so (0.8, 0.6) at
    // about 37 degrees is met before (-0.8, 0.6) at about 143.
    arc_t arc{};
    EXPECT_EQ(0, arc_make({1, 0}, {-1, 0}, {0, 0}, 1, &arc));
    elem_t ae{ELEM_ARC, &arc};
    pt_t early{0.8, 0.6}, late{-0.8, 0.6};
    EXPECT_EQ(elem_pts_reversed(&ae, &late, &early), 1);

    loop_t* chain = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Measured along the chain, a is at 15 and b at 5. An open loop has no way round its end, so
    // going from a to b means going back.
    EXPECT_EQ(loop_pts_order(chain, {10, 5}, {5, 0}, 0), 2) << "b before a on an open loop";
    loop_t* sq = square();
    // Forward from 15 round to 5 is 30 on a perimeter of 40, while backwards is 10. With the
    // points swapped, forward is the 10 and the answer becomes 0.
    EXPECT_EQ(loop_pts_order(sq, {10, 5}, {5, 0}, 0), 1) << "backwards is shorter";
    EXPECT_EQ(loop_pts_order(sq, {5, 0}, {10, 5}, 0), 0);
}

TEST_F(LoopEditTest, SplitLinesDoublesTheSegmentsKeepingTheEnds) {
    loop_t* sq = square();
    ASSERT_EQ(loop_split_lines(sq), ST_OK);
    const auto got = lines(sq);
    // Four sides give two halves each. The halves stay in chain order, so indices 0 and 1 are both
    // parts of the bottom side.
    ASSERT_EQ(got.size(), 8u);
    expect_line(got[0], {0, 0}, {5, 0}, "first half");
    expect_line(got[1], {5, 0}, {10, 0}, "second half");
    loop_classify(sq);
    EXPECT_EQ(loop_is_open(sq), 0);
}

TEST_F(LoopEditTest, SplitArcsCutsAFullCircleIntoQuarters) {
    loop_t* loop = nullptr;
    EXPECT_EQ(0, loops_add(&list_, &loop));
    arc_t full{};
    // Start and end are the same point, which here stands for a whole turn and not for an arc of
    // no length.
    EXPECT_EQ(0, arc_make({1, 0}, {1, 0}, {0, 0}, 1, &full));
    elem_t e{ELEM_ARC, &full};
    EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
    ASSERT_EQ(loop_split_arcs(loop), ST_OK);
    EXPECT_EQ(loop->count, 4);
    for (seg_t* s = loop->head; s; s = s->next)
        EXPECT_EQ(seg_kind(s), uint32_t{ELEM_ARC});
    pt_t start{}, end{};
    // After the split the ends come from different arcs, the first and the fourth quarter, and
    // must still meet at x = 1.
    EXPECT_EQ(0, loop_ends(loop, &start, &end));
    EXPECT_NEAR(start.x, 1, 1e-9);
    EXPECT_NEAR(end.x, 1, 1e-9);
}

TEST_F(LoopEditTest, NearestSegmentAndPoint) {
    loop_t* sq = square();
    seg_t* s = nullptr;
    pt_t q{};
    loop_nearest_seg(sq, {12, 5}, 0, &s, &q);
    ASSERT_NE(s, nullptr);
    // (12, 5) is 2 away from the right side, the second segment, and its nearest point there is
    // (10, 5).
    EXPECT_EQ(s, sq->head->next);
    EXPECT_NEAR(q.x, 10, 1e-9);
    EXPECT_NEAR(q.y, 5, 1e-9);
    // The nearest point is the corner (10, 10), which ends the second segment and starts the
    // third. Both are about 2.83 away, so the tie rule decides.
    loop_nearest_seg(sq, {12, 12}, 0, &s, &q);
    EXPECT_EQ(s, sq->head->next->next) << "equal distances: the later segment";
}

TEST_F(LoopEditTest, NextSegmentWrapsOnlyOnClosedLoops) {
    loop_t* sq = square();
    seg_t* n = nullptr;
    // The tail's next pointer ends the list, so the way back to the head has to come from the loop
    // being closed.
    EXPECT_EQ(0, loop_next_seg_of(sq, sq->tail, &n));
    EXPECT_EQ(n, sq->head);
    loop_t* chain = polyline({{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(0, loop_next_seg_of(chain, chain->tail, &n));
    EXPECT_EQ(n, nullptr);
    // A segment that the loop does not hold is an ordinary miss with return value 0, whereas a
    // null loop is refused with ST_BAD_ARG.
    EXPECT_EQ(0, loop_next_seg_of(chain, sq->head, &n));
    EXPECT_EQ(n, nullptr) << "a segment of another loop";
    EXPECT_EQ(loop_next_seg_of(nullptr, sq->head, &n), ST_BAD_ARG);
}

// The calls build on each other, as each one starts from the direction the previous one left.
TEST_F(LoopEditTest, OrientToTheWantedDirection) {
    loop_t* sq = square();
    EXPECT_EQ(loop_orient_to(sq, 0, -1), -1);
    EXPECT_EQ(loop_orientation(sq), -1);
    EXPECT_EQ(loop_orient_to(sq, 1, -1), 1) << "negated convention";
    // The third argument is the direction the loop really gets, while a second argument of 1 flips
    // the sign of the returned value. Here the call returns -1 although loop_orientation then
    // reports 1.
    EXPECT_EQ(loop_orient_to(sq, 1, 1), -1);
    EXPECT_EQ(loop_orientation(sq), 1);
}

} // namespace
