// Loops and loop lists: building, copying, classification, reversal and boxes.

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"

#include "tests/engine/element/loop_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using LoopTest = LoopFixture;

// The points (0,0), (1,0), (1,1) enclose a signed area of +0.5, so the loop classifies as 1. The
// same points listed the other way round enclose -0.5 and give -1.
TEST_F(LoopTest, TriangleIsClosedCounterClockwiseAndItsReverseClockwise) {
    loop_t* ccw = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    EXPECT_EQ(loop_classify(ccw), 1);
    EXPECT_EQ(loop_is_open(ccw), 0);
    EXPECT_EQ(loop_orientation(ccw), 1);
    loop_t* cw = polyline({{0, 0}, {1, 1}, {1, 0}, {0, 0}});
    EXPECT_EQ(loop_orient(cw), -1);
    // Both bits are masked in because a test of LOOP_CW alone would also pass with LOOP_CCW still
    // set beside it.
    EXPECT_EQ(cw->flags & (LOOP_CCW | LOOP_CW), uint32_t{LOOP_CW});
}

// Only the last point is moved, in y, so the gap between the end of the chain and its start is
// exactly the miss. At 2e-6 it exceeds a millionth and the loop stays open; at 5e-7 it counts as a
// join.
TEST_F(LoopTest, JoinsMustMeetWithinAMillionth) {
    struct {
        double miss;
        bool closed;
    } cases[] = {{2e-6, false}, {5e-7, true}};
    for (const auto& c : cases) {
        loop_t* loop = polyline({{0, 0}, {1, 0}, {1, 1}, {0, c.miss}});
        // Classification comes first, since the openness read on the next line is its result; the
        // orientation it returns does not matter here.
        loop_classify(loop);
        EXPECT_EQ(loop_is_open(loop) == 0, c.closed) << c.miss;
    }
}

// A circle closes on itself as a single segment, so no join is involved. Its orientation comes
// from the code alone: 2 is clockwise, while 1 and 3 are both counter-clockwise.
TEST_F(LoopTest, FullCircleIsClosedAndFollowsItsDirectionCode) {
    for (auto [code, orientation] : {std::pair{2, -1}, std::pair{1, 1}, std::pair{3, 1}}) {
        loop_t* loop = nullptr;
        EXPECT_EQ(0, loops_add(&list_, &loop));
        circle_t c{code, {0, 0}, 1};
        elem_t e{ELEM_CIRCLE, &c};
        EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
        EXPECT_EQ(loop_classify(loop), orientation) << code;
        EXPECT_EQ(loop_is_open(loop), 0);
    }
}

// Going out to (1,0) and back encloses no area, so loop_orient has nothing to decide by and
// returns 0. It must then leave the flag set by loop_set_cw alone, which is why loop_orientation
// still reads -1.
TEST_F(LoopTest, ChainWithoutAreaKeepsItsOrientationFlags) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {0, 0}});
    EXPECT_EQ(0, loop_set_cw(loop));
    EXPECT_EQ(loop_orient(loop), 0);
    EXPECT_EQ(loop_orientation(loop), -1);
    loop_t empty{};
    EXPECT_EQ(loop_classify(&empty), 0);
    EXPECT_EQ(loop_is_open(&empty), 0) << "an empty loop counts as closed";
}

TEST_F(LoopTest, ReverseTurnsTheOrientationAndStartsWithTheFormerLast) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    // Orienting first records counter-clockwise in the flags; the reversal then has a known
    // orientation to turn into -1.
    loop_orient(loop);
    ASSERT_EQ(loop_reverse(loop), ST_OK);
    EXPECT_EQ(loop_orientation(loop), -1);
    pt_t s{}, e{};
    ASSERT_EQ(loop_ends(loop, &s, &e), ST_OK);
    EXPECT_EQ(s.x, 0) << "former last segment (1,1)-(0,0), reversed";
    EXPECT_EQ(s.y, 0);
    // The element itself must be turned, not just its place in the list: the former (1,1)-(0,0)
    // now runs from (0,0) to (1,1).
    auto* first = static_cast<line_t*>(loop->head->elem->data);
    EXPECT_EQ(first->end.x, 1);
    EXPECT_EQ(first->end.y, 1);
    // The outer links must be null after relinking, because walks along the segments stop at null.
    EXPECT_EQ(loop->head->prev, nullptr);
    EXPECT_EQ(loop->tail->next, nullptr);
}

TEST_F(LoopTest, CopiesSkipRemovedLoopsUnlessAllAreAsked) {
    polyline({{0, 0}, {1, 0}});
    loop_t* removed = polyline({{5, 5}, {6, 5}});
    loop_mark_removed(removed);
    loops_t copy{}, all{};
    EXPECT_EQ(0, loops_copy(&list_, &copy));
    // The full copy keeps the removed mark along with the loop, so it holds two loops of which one
    // is live.
    EXPECT_EQ(0, loops_copy_all(&list_, &all));
    EXPECT_EQ(copy.count, 1);
    EXPECT_EQ(all.count, 2);
    EXPECT_EQ(loops_count_live(&all, 0), 1);
    EXPECT_NE(copy.head->head->elem, list_.head->head->elem) << "deep copies";
    EXPECT_EQ(0, loops_clear(&copy));
    EXPECT_EQ(0, loops_clear(&all));

    // A shared list points at the very elements that list_ owns. It is therefore released with
    // loops_clear_shared, which leaves them in place; freeing them here would leave list_ with
    // dangling pointers.
    loops_t shared{};
    EXPECT_EQ(0, loops_share(&list_, &shared));
    EXPECT_EQ(shared.head->head->elem, list_.head->head->elem);
    EXPECT_EQ(0, loops_clear_shared(&shared));
}

TEST_F(LoopTest, StartAtTurnsTheRingOnlyForItsOwnSegments) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    loop_t* other = polyline({{5, 5}, {6, 5}});
    seg_t* head = loop->head;
    // Neither the present head nor a segment of another loop may change anything.
    loop_start_at(loop, head);
    loop_start_at(loop, other->head);
    EXPECT_EQ(loop->head, head);
    seg_t* second = head->next;
    // The order 1, 2, 3 becomes 2, 3, 1: the old head moves to the tail, and its next link must be
    // cut or the walk below would never end.
    loop_start_at(loop, second);
    EXPECT_EQ(loop->head, second);
    EXPECT_EQ(loop->tail, head);
    EXPECT_EQ(head->next, nullptr);
    EXPECT_EQ(loop->count, 3);
    // Walking the links checks them separately from the count field, which would still say 3 if a
    // segment had been lost.
    int n = 0;
    for (seg_t* s = loop->head; s; s = s->next)
        ++n;
    EXPECT_EQ(n, 3);
}

// The polyline alone spans x 2 to 3 and y 2 to 4. The empty loop adds the point (0,0), which pulls
// both minima down to 0. A list without loops gives a zero box, overwriting the 3 left in xmax.
TEST_F(LoopTest, BoxesIncludeTheOriginForAnEmptyLoop) {
    polyline({{2, 2}, {3, 4}});
    loop_t* empty = nullptr;
    EXPECT_EQ(0, loops_add(&list_, &empty));
    box_t b{};
    EXPECT_EQ(0, loops_box(&list_, &b));
    EXPECT_EQ(b.xmin, 0);
    EXPECT_EQ(b.ymin, 0);
    EXPECT_EQ(b.xmax, 3);
    EXPECT_EQ(b.ymax, 4);
    loops_t none{};
    EXPECT_EQ(0, loops_box(&none, &b));
    EXPECT_EQ(b.xmax, 0);
}

// The point (5, 0.5) is 0.5 away from both lines, inside the reach of 0.6, so only the removed
// mark decides between them.
TEST_F(LoopTest, FindNearSkipsRemovedLoops) {
    loop_t* removed = polyline({{0, 0}, {10, 0}});
    loop_t* live = polyline({{0, 1}, {10, 1}});
    loop_mark_removed(removed);
    loop_t* found = nullptr;
    ASSERT_EQ(loops_find_near(&list_, 5, 0.5, 0.6, &found), ST_OK);
    EXPECT_EQ(found, live);
    // The nearest live line is now 4 away. As found still holds the previous hit, null shows that
    // a miss resets it while the status stays 0.
    EXPECT_EQ(0, loops_find_near(&list_, 5, 5, 0.6, &found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(LoopTest, RotateAndMirrorEveryElement) {
    loop_t* loop = polyline({{1, 0}, {2, 0}});
    // A quarter turn about the origin takes (1,0) and (2,0) to (0,1) and (0,2). The mirror that
    // follows reflects in y = 1, so the start stays and the end drops to y = 0.
    EXPECT_EQ(0, loop_rotate(loop, 0, 0, 3.141592653589793 / 2));
    pt_t s{}, e{};
    EXPECT_EQ(0, loop_ends(loop, &s, &e));
    EXPECT_NEAR(s.x, 0, 1e-12);
    EXPECT_NEAR(e.y, 2, 1e-12);
    EXPECT_EQ(0, loop_mirror(loop, 0, 1, 2));
    EXPECT_EQ(0, loop_ends(loop, &s, &e));
    EXPECT_NEAR(s.y, 1, 1e-12);
    EXPECT_NEAR(e.y, 0, 1e-12);
}

TEST_F(LoopTest, MirrorTurnReflectsAboutTheLineThroughTheBoxCentre) {
    loop_t* loop = polyline({{0, 0}, {4, 0}, {4, 2}});
    EXPECT_EQ(0, loops_mirror_turn(&list_, 0));
    pt_t s{}, e{};
    EXPECT_EQ(0, loop_ends(loop, &s, &e));
    EXPECT_NEAR(s.x, 4, 1e-12) << "mirrored about x = 2";
    EXPECT_NEAR(e.x, 0, 1e-12);
    // The first mirror leaves the box at 0 to 4 by 0 to 2, so the second one works about the same
    // centre.
    EXPECT_EQ(0, loops_mirror_turn(&list_, 3.141592653589793 / 2));
    EXPECT_EQ(0, loop_ends(loop, &s, &e));
    // The line through the centre (2, 1) at angle pi/2 + pi/2 is horizontal: the chain from
    // (4, 0) to (0, 2) is reflected about y = 1.
    EXPECT_NEAR(s.x, 4, 1e-9);
    EXPECT_NEAR(s.y, 2, 1e-9);
    EXPECT_NEAR(e.x, 0, 1e-9);
    EXPECT_NEAR(e.y, 0, 1e-9);
}

// The sum follows the chain, 3 + 4 = 7, and not the straight distance between its ends, which is
// 5.
TEST_F(LoopTest, LengthSumsTheElements) {
    loop_t* loop = polyline({{0, 0}, {3, 0}, {3, 4}});
    double len = 0;
    EXPECT_EQ(0, loop_length(loop, &len));
    EXPECT_DOUBLE_EQ(len, 7);
}

TEST_F(LoopTest, SnapJoinsWritesEachEndOntoTheNextStart) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    // The start is moved by less than the join tolerance. Snapping must write the previous end,
    // exactly 1, over it; copying the other way would leave 1.0000005 here.
    static_cast<line_t*>(loop->head->next->elem->data)->start.x = 1 + 5e-7;
    EXPECT_EQ(0, loop_snap_joins(loop));
    EXPECT_EQ(static_cast<line_t*>(loop->head->next->elem->data)->start.x, 1);
}

TEST_F(LoopTest, DetachLeavesTheElementRemoveFreesIt) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {2, 0}});
    // Detaching drops the segment but not its element, so this pointer stays readable and the
    // caller has to see to its release.
    elem_t* kept = loop->tail->elem;
    EXPECT_EQ(0, loop_detach_last(loop));
    EXPECT_EQ(loop->count, 1);
    EXPECT_EQ(static_cast<line_t*>(kept->data)->end.x, 2);
    EXPECT_EQ(0, loop_add_seg_ref(loop, kept, nullptr)); // handed back; freed with the loop
    // This frees the element with its segment, so kept must not be read from here on.
    EXPECT_EQ(0, loop_remove_last(loop));
    EXPECT_EQ(loop->count, 1);
    // A null loop is a bad argument, whereas a valid loop without segments has no ends to give and
    // reports ST_RANGE.
    EXPECT_EQ(loop_ends(nullptr, nullptr, nullptr), ST_BAD_ARG);
    loop_t empty{};
    pt_t s{}, e{};
    EXPECT_EQ(loop_ends(&empty, &s, &e), ST_RANGE);
}

// Unlike loop_reverse, this turns only the order of the segments. Each element keeps its own
// direction, yet the flag still changes from counter-clockwise to clockwise.
TEST_F(LoopTest, ReverseOrderSwapsTheOrientationFlagWithoutTouchingElements) {
    loop_t* loop = polyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    loop_orient(loop);
    elem_t* first = loop->head->elem;
    EXPECT_EQ(0, loop_reverse_order(loop));
    EXPECT_EQ(loop->tail->elem, first);
    EXPECT_EQ(static_cast<line_t*>(first->data)->start.x, 0) << "element not reversed";
    EXPECT_EQ(loop_orientation(loop), -1);
}

TEST(LoopMarks, ClassAndMarkAccessors) {
    loop_t l{};
    loop_set_class(&l, 1);
    EXPECT_EQ(loop_class(&l), 1);
    loop_set_class(&l, 2);
    EXPECT_EQ(loop_class(&l), 2);
    EXPECT_EQ(loop_not_class1(&l), 1);
    // A class outside the range reads back as 3, the same answer a null loop gives.
    loop_set_class(&l, 7);
    EXPECT_EQ(loop_class(&l), 3);
    EXPECT_EQ(loop_class(nullptr), 3);
    EXPECT_EQ(loop_is_removed(nullptr), 1);
    EXPECT_EQ(loop_has_mark(&l), 0);
    loop_set_mark(&l);
    EXPECT_EQ(loop_has_mark(&l), 1);
    // The mark lives in bit 29 of the flags, so clearing that bit by number removes it.
    loop_clear_bit(&l, 29);
    EXPECT_EQ(loop_has_mark(&l), 0);
    loops_t list{};
    loop_t* added = nullptr;
    EXPECT_EQ(0, loops_add(&list, &added));
    EXPECT_EQ(loops_none_marked(&list), 1);
    loop_set_mark(added);
    EXPECT_EQ(loops_none_marked(&list), 0);
    EXPECT_EQ(0, loops_clear(&list));
}

} // namespace
