// Layer shapes and their items: naming, finding, the lookup cache, purging, copying, item heads
// and the things added to a shape.
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_new.h"
#include "engine/element/loop.h"
#include "engine/items/gitem_edit.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"

#include "tests/engine/element/loop_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The shapes under test live in a list of the fixture's own, without a layer around it. Loops come
// from LoopFixture, so the shapes are cleared first and the base teardown follows.
class LayerShapeTest : public LoopFixture {
protected:
    void SetUp() override { ASSERT_EQ(0, lshape_list_init(&shapes_, nullptr)); }
    void TearDown() override {
        EXPECT_EQ(0, lshape_list_clear(&shapes_));
        LoopFixture::TearDown();
    }

    // Without a name the shape keeps the one lshape_new gave it. The list owns the result, so
    // tests do not free it.
    lshape_t* add_shape(const char* name = nullptr) {
        lshape_t* shape = nullptr;
        EXPECT_EQ(lshape_new(&shapes_, &shape), 0);
        if (name) {
            EXPECT_EQ(lshape_set_name(shape, name), 0);
        }
        return shape;
    }

    // The line and its element are locals that end with the call, so the shape must store its own
    // copy. The returned item belongs to the shape.
    static litem_t* add_line(lshape_t* shape, int32_t dcode, double x1, double y1, double x2,
                             double y2) {
        line_t line{{x1, y1}, {x2, y2}};
        elem_t e{ELEM_LINE, &line};
        litem_t* item = nullptr;
        EXPECT_EQ(lshape_add_elem(shape, dcode, &e, &item), 0);
        return item;
    }

    // The first corner is repeated at the end to close the loop. Clockwise squares go up y first,
    // which the region test relies on when it checks that a loop was not reversed.
    loop_t* square(double x, double y, double side, bool ccw) {
        if (ccw)
            return polyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
        return polyline({{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}, {x, y}});
    }

    lshape_list_t shapes_{};
};

// The number in a default name is the list's count before the new shape joins, so the first is
// sh-0. The index is something else: it stays -1 until it is assigned.
TEST_F(LayerShapeTest, NewShapesAreNamedByTheCountBeforeThem) {
    EXPECT_STREQ(add_shape()->name, "sh-0");
    lshape_t* second = add_shape();
    EXPECT_STREQ(second->name, "sh-1");
    EXPECT_EQ(second->index, -1);
    EXPECT_EQ(second->owner, &shapes_);
    EXPECT_EQ(shapes_.count, 2);

    // Without a list there is no count to name it by, so the shape gets a fixed name.
    lshape_t* loose = nullptr;
    ASSERT_EQ(lshape_new(nullptr, &loose), 0);
    EXPECT_STREQ(loose->name, "sh-$$$");
    EXPECT_EQ(loose->owner, nullptr);
    // The shape's owner is not this list, so the unlink is refused and the caller still has to
    // free it.
    EXPECT_EQ(lshape_unlink(&shapes_, loose), ST_BAD_ARG); // not in this list
    lshape_free(loose);
}

// A name or index that matches nothing gives status 0 with a null result. ST_BAD_ARG is kept for
// null arguments, so callers must check both.
TEST_F(LayerShapeTest, FindsCompareNamesWithoutCaseAndSkipDeletedShapes) {
    lshape_t* pads = add_shape("Pads");
    lshape_t* tracks = add_shape("tracks");
    lshape_t* found = nullptr;
    EXPECT_EQ(lshape_find_name(&shapes_, "PADS", &found), 0);
    EXPECT_EQ(found, pads);

    pads->flags |= LSHAPE_DELETED;
    EXPECT_EQ(lshape_find_name(&shapes_, "pads", &found), 0);
    EXPECT_EQ(found, nullptr);
    // The deleted shape is still the head of the list, and the walk has to step over it.
    EXPECT_EQ(lshape_first_live(&shapes_), tracks);

    // The search by id compares the index field, not the position: tracks is second in the list
    // but is found as 7.
    tracks->index = 7;
    EXPECT_EQ(lshape_find_id(&shapes_, 7, &found), 0);
    EXPECT_EQ(found, tracks);
    EXPECT_EQ(lshape_find_id(&shapes_, 8, &found), 0);
    EXPECT_EQ(found, nullptr);

    EXPECT_EQ(lshape_find_name(nullptr, "x", &found), ST_BAD_ARG);
    EXPECT_EQ(lshape_find_name(&shapes_, nullptr, &found), ST_BAD_ARG);
    EXPECT_EQ(lshape_find_id(nullptr, 0, &found), ST_BAD_ARG);
}

// A successful cached find stores its shape in the list's current field, and later finds look
// there first.
TEST_F(LayerShapeTest, CachedFindKeepsTheShapeCurrentUntilItIsUnlinked) {
    add_shape("a");
    lshape_t* b = add_shape("b");
    lshape_t* found = nullptr;
    ASSERT_EQ(lshape_find_cached(&shapes_, "B", &found), 0);
    EXPECT_EQ(found, b);
    EXPECT_EQ(shapes_.current, b);

    // The cache answers first: a later shape of the same name is not seen while b is current.
    add_shape("b");
    ASSERT_EQ(lshape_find_cached(&shapes_, "b", &found), 0);
    EXPECT_EQ(found, b);

    // Unlinking the current shape drops the cache instead of leaving it dangling.
    ASSERT_EQ(lshape_unlink(&shapes_, b), 0);
    EXPECT_EQ(shapes_.current, nullptr);
    // With the cache empty the list is searched again and the later b turns up. The count is 2
    // because the first a and this b remain.
    ASSERT_EQ(lshape_find_cached(&shapes_, "b", &found), 0);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, "b");
    EXPECT_EQ(shapes_.count, 2);
}

// A new item has code -1, while asking a null item gives 0. A caller that needs to tell a null
// item from a code of 0 must check the pointer itself.
TEST_F(LayerShapeTest, ItemsStartWithoutApertureAndNullItemsReadZero) {
    litem_t* item = nullptr;
    ASSERT_EQ(litem_new(nullptr, &item), 0);
    EXPECT_EQ(litem_dcode(item), -1);
    EXPECT_EQ(litem_dcode(nullptr), 0);
    EXPECT_EQ(litem_new(nullptr, nullptr), ST_BAD_ARG);
    litem_free(item);
}

// The box grows to the union of the items: (1,2) to (3,4) together with (-5,3) to (0,10) gives
// (-5,2) to (3,10). Each side may come from a different item.
TEST_F(LayerShapeTest, AddedItemsWidenTheShapesBox) {
    lshape_t* shape = add_shape();
    litem_t* first = add_line(shape, 12, 1, 2, 3, 4);
    EXPECT_EQ(first->dcode, 12);
    EXPECT_DOUBLE_EQ(shape->box.xmin, 1);
    EXPECT_DOUBLE_EQ(shape->box.ymax, 4);
    add_line(shape, 12, -5, 3, 0, 10);
    EXPECT_DOUBLE_EQ(shape->box.xmin, -5);
    EXPECT_DOUBLE_EQ(shape->box.ymin, 2);
    EXPECT_DOUBLE_EQ(shape->box.xmax, 3);
    EXPECT_DOUBLE_EQ(shape->box.ymax, 10);
    EXPECT_EQ(lshape_item_count(shape), 2);

    const pt_t* p = nullptr;
    // The last point is the end of the line as read back from the stored item, so it is compared
    // within 1e-6.
    ASSERT_EQ(litem_last_point(first, &p), 0);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x, 3, 1e-6);
    EXPECT_NEAR(p->y, 4, 1e-6);
    EXPECT_EQ(lshape_add_elem(nullptr, 1, nullptr, nullptr), ST_BAD_ARG);
}

// Marking an item deleted leaves it linked until a purge. Until then the count field says 3 and
// the counting functions say 2, so the field must not be used as the number of live items.
TEST_F(LayerShapeTest, PurgingRemovesOnlyDeletedItems) {
    lshape_t* shape = add_shape();
    litem_t* a = add_line(shape, 10, 0, 0, 1, 0);
    litem_t* b = add_line(shape, 11, 0, 0, 2, 0);
    add_line(shape, 12, 0, 0, 3, 0);
    a->flags |= LITEM_DELETED;
    EXPECT_EQ(lshape_item_count(shape), 2);
    EXPECT_EQ(lshape_list_count_items(&shapes_), 2);
    EXPECT_EQ(shape->count, 3);
    ASSERT_EQ(lshape_list_purge(&shapes_), 0);
    EXPECT_EQ(shape->count, 2);
    // The deleted item was the head, so purging has to move the head on to the next one.
    EXPECT_EQ(shape->head, b);

    // Purging every item must reset both ends of the list, or the next item would be appended to a
    // freed tail.
    for (litem_t* i = shape->head; i; i = i->next)
        i->flags |= LITEM_DELETED;
    ASSERT_EQ(lshape_purge(shape), 0);
    EXPECT_EQ(shape->count, 0);
    EXPECT_EQ(shape->head, nullptr);
    EXPECT_EQ(shape->tail, nullptr);
}

// The target's former contents, name and flags are replaced, but it stays in its list. The copies
// lose the flags and code they had in the source, so callers that need those must set them again.
TEST_F(LayerShapeTest, CopyIntoMovesLiveItemsAndDropsTheirHeads) {
    lshape_t* source = add_shape("src");
    add_line(source, 20, 0, 0, 1, 1)->flags |= LITEM_MARK;
    add_line(source, 21, 5, 5, 6, 6)->flags |= LITEM_DELETED;
    add_line(source, 22, 2, 0, 3, 1);
    lshape_t* target = add_shape("old");
    add_line(target, 30, 100, 100, 200, 200);
    target->flags |= LSHAPE_MARK;

    // The live lines span (0,0) to (3,1), which the offset moves to (10,-1) to (13,0). A copied
    // deleted item would push xmax to 16, and a leftover old item would push it to 200.
    const pt_t offset{10, -1};
    ASSERT_EQ(lshape_copy_into(source, target, &offset), 0);
    EXPECT_EQ(target->name, nullptr);
    EXPECT_EQ(target->flags, 0u);
    EXPECT_EQ(target->owner, &shapes_);
    ASSERT_EQ(target->count, 2);
    for (litem_t* i = lshape_first(target); i; i = litem_next(i)) {
        EXPECT_EQ(i->flags, 0u);
        EXPECT_EQ(i->dcode, -1);
    }
    EXPECT_NEAR(target->box.xmin, 10, 1e-6);
    EXPECT_NEAR(target->box.ymin, -1, 1e-6);
    EXPECT_NEAR(target->box.xmax, 13, 1e-6);
    EXPECT_NEAR(target->box.ymax, 0, 1e-6);
    // The source keeps its own data.
    EXPECT_NEAR(source->box.xmin, 0, 1e-6);
    // Source and target must be different shapes.
    EXPECT_EQ(lshape_copy_into(source, source, nullptr), ST_BAD_ARG);
}

// This add moves the item's data into the shape without copying it. Afterwards the caller's
// gitem_t is empty and must not be used as if it still held the data.
TEST_F(LayerShapeTest, RawAddTakesTheStoredItemOver) {
    lshape_t* shape = add_shape();
    line_t line{{0, 0}, {4, 0}};
    elem_t e{ELEM_LINE, &line};
    lshape_t* scratch = add_shape();
    litem_t* made = nullptr;
    ASSERT_EQ(lshape_add_elem(scratch, 5, &e, &made), 0);
    gitem_t taken;
    gitem_init(&taken);
    // A copy is handed over, so the item in scratch keeps its own data and the two shapes do not
    // end up owning the same block.
    ASSERT_EQ(gitem_copy(made->item, &taken), 0);

    // The head is taken over as given, flags first and code second.
    const litem_head_t head{LITEM_MARK_4, 77};
    litem_t* item = nullptr;
    ASSERT_EQ(lshape_add_gitem_raw(shape, &head, &taken, &item), 0);
    EXPECT_EQ(taken.data, nullptr); // the caller no longer owns it
    EXPECT_NE(item->item.data, nullptr);
    EXPECT_EQ(item->dcode, 77);
    EXPECT_EQ(item->flags, LITEM_MARK_4);
}

// Both are points, with or without a label, and both widen the box: the marker at (3,4) sets the
// upper corner beyond the text at (1,2). A marker's text reads as null, so callers must check
// before using it.
TEST_F(LayerShapeTest, TextsAndMarkersAreLabelledPoints) {
    lshape_t* shape = add_shape();
    litem_t* text = nullptr;
    ASSERT_EQ(lshape_add_text(shape, 9990103, 1, 2, "TP1", &text), 0);
    EXPECT_STREQ(litem_text(text), "TP1");
    ASSERT_EQ(lshape_add_marker_9990112(shape, 3, 4), 0);
    litem_t* marker = shape->tail;
    EXPECT_EQ(marker->dcode, 9990112);
    EXPECT_EQ(litem_text(marker), nullptr);
    EXPECT_DOUBLE_EQ(shape->box.xmax, 3);
    EXPECT_DOUBLE_EQ(shape->box.ymax, 4);
}

// A full comparison goes by code, then by flags, while the mode picks a single field: 210 the
// code, 200 the flags. A null head sorts before any other, and two nulls are equal.
TEST_F(LayerShapeTest, ItemHeadsOrderNullsFirstThenByDcodeThenFlags) {
    struct Case {
        litem_head_t a, b;
        bool a_null, b_null;
        int32_t mode, both, by_mode;
    };
    // The fourth and fifth rows hold the same pair: code -3 is below 2, but flags 9 are above 1,
    // so mode 200 turns the result round. The sixth shows that flags compare unsigned, as
    // 0x80000000 would be negative otherwise. In the last row an unknown mode treats two heads as
    // equal.
    const Case cases[] = {
        {{0, 0}, {0, 0}, true, true, 200, 0, 0},
        {{0, 0}, {0, 5}, true, false, 210, -1, -1},
        {{0, 5}, {0, 0}, false, true, 200, 1, 1},
        {{9, -3}, {1, 2}, false, false, 210, -1, -1},
        {{9, -3}, {1, 2}, false, false, 200, -1, 1},
        {{0x80000000u, 4}, {1, 4}, false, false, 200, 1, 1},
        {{2, 4}, {1, 4}, false, false, 999, 1, 0},
    };
    for (const Case& c : cases) {
        const litem_head_t* a = c.a_null ? nullptr : &c.a;
        const litem_head_t* b = c.b_null ? nullptr : &c.b;
        EXPECT_EQ(litem_head_compare(a, b), c.both);
        EXPECT_EQ(litem_head_compare_by(a, b, c.mode), c.by_mode);
    }
}

// A loop is stored as a region counter-clockwise whichever way it ran, so a clockwise hole comes
// back with orientation 1 and area 4. The turning is done on the stored copy.
TEST_F(LayerShapeTest, LoopRegionsRunCounterClockwiseWithTheRegionCode) {
    lshape_t* shape = add_shape();
    loop_t* hole = square(0, 0, 2, false);
    litem_t* item = nullptr;
    ASSERT_EQ(lshape_add_loop_region(shape, hole, &item), 0);
    EXPECT_EQ(item->dcode, 9990001);
    EXPECT_TRUE(litem_is_region(item));
    EXPECT_EQ(gitem_orientation(&item->item), 1);
    double area = 0;
    ASSERT_EQ(litem_region_area(item, &area), 0);
    EXPECT_NEAR(area, 4, 1e-6);
    // The caller's loop keeps its direction.
    EXPECT_EQ(hole->head->elem->flags & 0xFF, uint32_t{ELEM_LINE});
    // The hole's first line still runs from (0,0) to (0,2). Had the loop itself been reversed, the
    // first line would end elsewhere.
    EXPECT_DOUBLE_EQ(static_cast<line_t*>(hole->head->elem->data)->end.y, 2);

    // All points lie on one line, so there is no area and no direction to settle. The refusal adds
    // no item, which the count of 1 confirms.
    loop_t* flat = polyline({{0, 0}, {1, 0}, {2, 0}, {0, 0}}); // encloses nothing
    EXPECT_EQ(lshape_add_loop_region(shape, flat, nullptr), ST_RANGE);
    EXPECT_EQ(shape->count, 1);
    EXPECT_EQ(litem_region_area(item, nullptr), ST_BAD_ARG);
}

// Being closed does not make an item a region by itself. lshape_add_loop leaves the mark off, and
// the pass over the list sets it afterwards on closed items only.
TEST_F(LayerShapeTest, ClosedItemsAreMarkedAsRegionsOpenOnesNot) {
    lshape_t* shape = add_shape();
    const litem_head_t head{0, 10};
    litem_t* closed = nullptr;
    ASSERT_EQ(lshape_add_loop(shape, &head, square(0, 0, 1, true), &closed), 0);
    litem_t* open = add_line(shape, 10, 0, 0, 1, 0);
    EXPECT_FALSE(litem_is_region(closed));
    ASSERT_EQ(lshape_list_mark_regions(&shapes_), 0);
    EXPECT_TRUE(litem_is_region(closed));
    EXPECT_FALSE(litem_is_region(open));
    EXPECT_EQ(0, litem_clear_region(closed));
    EXPECT_FALSE(litem_is_region(closed));
}

// Setting and clearing report a null shape as an error, but the test answers 0 for it, the same as
// for a shape without the flag.
TEST_F(LayerShapeTest, ShapeMarkOperationsRefuseANullShape) {
    lshape_t* shape = add_shape();
    ASSERT_EQ(lshape_flag_set(shape), 0);
    EXPECT_EQ(lshape_flag_test(shape), 1);
    ASSERT_EQ(lshape_flag_clear(shape), 0);
    EXPECT_EQ(lshape_flag_test(shape), 0);
    EXPECT_EQ(lshape_flag_set(nullptr), ST_BAD_ARG);
    EXPECT_EQ(lshape_flag_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(lshape_flag_test(nullptr), 0);
}

} // namespace
