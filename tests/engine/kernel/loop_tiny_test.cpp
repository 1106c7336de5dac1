// Segments shorter than 1e-10 dropped from a traced loop, the loop kept closed; and an item's
// graphic replaced by a loop's path.
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_new.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_edit.h"
#include "engine/kernel/loop_tiny.h"
#include "engine/layers/layer_item_loop.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A failed ASSERT returns from this helper only and the calling test goes on, so the tests also
// check the resulting loop.
void add_line(loop_t* loop, pt_t a, pt_t b) {
    elem_t e{};
    ASSERT_EQ(elem_set_line(&e, a.x, a.y, b.x, b.y), 0);
    ASSERT_EQ(loop_add_seg(loop, &e, nullptr), 0);
    // The element is freed right after it was added, so the loop must hold data of its own.
    elem_free_data(e.flags, e.data);
}

// A unit square whose corner (1, 0) is reached through a step of 5e-11.
void square_with_step(loop_t* loop) {
    // Initialises the loop itself, so it must be given one that holds no segments yet. The result
    // has five segments, the second shorter than the limit of 1e-10.
    EXPECT_EQ(0, loop_init(loop));
    add_line(loop, {0, 0}, {1, 0});
    add_line(loop, {1, 0}, {1, 5e-11});
    add_line(loop, {1, 5e-11}, {1, 1});
    add_line(loop, {1, 1}, {0, 1});
    add_line(loop, {0, 1}, {0, 0});
}

} // namespace

TEST(LoopDropTiny, TheStepGoesAndTheLoopStaysClosed) {
    loop_t loop;
    square_with_step(&loop);
    int32_t dropped = 0;
    ASSERT_EQ(loop_drop_tiny(&loop, nullptr, &dropped), 0);
    EXPECT_EQ(dropped, 1);
    ASSERT_EQ(loop.count, 4);
    for (seg_t* s = loop.head; s; s = s->next) {
        // The last segment is paired with the head, which puts the closing joint under the same
        // check as the others.
        const seg_t* next = s->next ? s->next : loop.head;
        pt_t end{}, start{};
        EXPECT_EQ(0, elem_end(s->elem->flags, s->elem->data, &end));
        EXPECT_EQ(0, elem_start(next->elem->flags, next->elem->data, &start));
        // Removing the step leaves its neighbours 5e-11 apart. The exact comparison demands that
        // they are joined again, not merely left close.
        EXPECT_EQ(end.x, start.x);
        EXPECT_EQ(end.y, start.y);
    }
    EXPECT_EQ(0, loop_clear(&loop));
}

TEST(LoopDropTiny, AWholeCircleAndALoneSegmentStay) {
    loop_t loop;
    EXPECT_EQ(0, loop_init(&loop));
    elem_t circle{};
    // The first and third points are equal, so the arc is a full turn through (-1, 0). Its ends
    // are 0 apart, and a test of that distance alone would wrongly drop it.
    ASSERT_EQ(elem_set_arc_3pts(&circle, {1, 0}, {-1, 0}, {1, 0}), 0);
    ASSERT_EQ(loop_add_seg(&loop, &circle, nullptr), 0);
    elem_free_data(circle.flags, circle.data);
    // This line really has no length. It is the one segment counted as dropped, and the circle is
    // left alone in the loop.
    add_line(&loop, {1, 0}, {1, 0});
    int32_t dropped = 0;
    ASSERT_EQ(loop_drop_tiny(&loop, nullptr, &dropped), 0);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(loop.count, 1);
    EXPECT_EQ(0, loop_clear(&loop));
    // The count output may be left out; the null loop is what makes the call fail.
    EXPECT_NE(loop_drop_tiny(nullptr, nullptr), 0);
}

TEST(LitemSetLoop, TheItemTakesTheLoopsPath) {
    lshape_t* shape = nullptr;
    ASSERT_EQ(lshape_new(nullptr, &shape), 0);
    pt_t p{5, 5};
    const elem_t point{ELEM_POINT, &p};
    litem_t* item = nullptr;
    // The item begins as a point at (5, 5), outside the unit square, so any trace of the old
    // graphic would show in the box below.
    ASSERT_EQ(lshape_add_elem(shape, 10, &point, &item), 0);
    loop_t loop;
    square_with_step(&loop);
    ASSERT_EQ(litem_set_loop(item, &loop), 0);
    EXPECT_NE(gitem_kind(item->item.code), gitem_kind(GI_POINT));
    box_t box{};
    gitem_box(&item->item, &box);
    // A maximum of 1 instead of 5 shows that the box follows the new path.
    EXPECT_NEAR(box.xmax, 1, 1e-9);
    EXPECT_NEAR(box.ymax, 1, 1e-9);
    // Handing the loop to litem_set_loop does not end the test's duty to clear it.
    EXPECT_EQ(0, loop_clear(&loop));
    lshape_free(shape);
}
