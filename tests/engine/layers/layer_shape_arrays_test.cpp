// Arrays drawing layer shapes: arrays made with their shape, the builders' shape by polarity, loop
// results stored as dark and clear arrays, and layers with shared shapes released whole.
#include "engine/base/status.h"
#include "engine/base/dlist.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/loop_pack.h"
#include "engine/items/gitem_edit.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/aptfile.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/drill_list_registry.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Tests that draw loops gather them in loops_, and LayerDbTest sets up and tears down the layer
// table around each test. The stores under test read a loop's direction as its polarity, so the
// winding passed to square decides whether the result lands in a dark or a clear array.
class LayerShapeArrayTest : public LayerDbTest {
protected:
    void TearDown() override {
        // The loops are released before the base class tears down its tables. Clearing must also
        // succeed on an empty list, because several tests add no loop and the packed store leaves
        // none behind.
        EXPECT_EQ(0, loops_clear(&loops_));
        LayerDbTest::TearDown();
    }

    // Appends a closed loop of four lines to loops_, which keeps ownership. Counter-clockwise runs
    // along x first, clockwise runs up y first: square(1, 1, 2, false) visits (1,1), (1,3), (3,3),
    // (3,1). Counter-clockwise squares end up in dark arrays, clockwise ones in clear arrays.
    loop_t* square(double x, double y, double side, bool ccw) {
        std::vector<pt_t> pts = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
        if (!ccw)
            pts = {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
        loop_t* loop = nullptr;
        EXPECT_EQ(loops_add(&loops_, &loop), 0);
        for (size_t i = 0; i < pts.size(); ++i) {
            // The modulo closes the loop: at i = 3 the line runs from the last corner back to
            // pts[0]. Both l and e end with the iteration, so the loop must hold its own copy of
            // the segment.
            line_t l{pts[i], pts[(i + 1) % pts.size()]};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
        }
        return loop;
    }

    loops_t loops_{};
};

// Neighbouring loops of one direction share an array and a change of direction starts the next
// one. Here the directions run dark, clear, clear, dark, so four loops give three arrays holding
// 1, 2 and 1 items.
TEST_F(LayerShapeArrayTest, StoredLoopsBecomeDarkAndClearArraysOfRegions) {
    square(0, 0, 10, true);
    square(1, 1, 2, false);
    square(5, 5, 2, false);
    square(20, 0, 5, true);
    // The form is applied to every array the store makes, clear ones included, so the holes repeat
    // on the same 3 by 2 grid as the square around them.
    arr_form_t form{};
    form.nx = 3;
    form.ny = 2;
    form.step_x = 30;
    form.step_y = 15;
    form.xform = xform_identity();
    ASSERT_EQ(layer_store_loops(42, &form, &loops_), 0);

    layer_t* layer = nullptr;
    ASSERT_EQ(layer_find(42, &layer), 0);
    ASSERT_NE(layer, nullptr);
    const arr_group_t* root = layer_root_group(layer);
    ASSERT_NE(root, nullptr);
    // This has to stop the test on failure, because the loop below indexes two tables of three
    // entries by array position.
    ASSERT_EQ(root->count, 3);

    // The arrays keep the order of the loops. Order matters here: the clear array has to come
    // after the dark square it cuts into and before the separate square at x = 20.
    const int32_t expected_items[] = {1, 2, 1};
    const int32_t expected_clear[] = {0, 1, 0};
    int32_t n = 0;
    for (const arr_t* a = root->head; a; a = a->next, ++n) {
        EXPECT_EQ(arr_is_clear(a), expected_clear[n]);
        EXPECT_EQ(a->nx, 3);
        EXPECT_EQ(a->ny, 2);
        EXPECT_DOUBLE_EQ(a->step_x, 30);
        ASSERT_NE(a->shape, nullptr);
        // An array carries its shape's name beside the pointer, and the two must agree.
        EXPECT_STREQ(a->shape_name, a->shape->name);
        EXPECT_EQ(lshape_item_count(a->shape), expected_items[n]);
        for (litem_t* i = lshape_first(a->shape); i; i = litem_next(i)) {
            EXPECT_EQ(i->dcode, 9990001);
            EXPECT_TRUE(litem_is_region(i));
            // The holes went in clockwise, yet every stored region has orientation 1. Polarity is
            // kept on the array alone, so code reading the items must not look for it in their
            // direction.
            EXPECT_EQ(gitem_orientation(&i->item), 1);
        }
    }
    // Both names count from zero within the layer, arrays and shapes each by their own count.
    EXPECT_STREQ(root->head->name, "array-0");
    EXPECT_STREQ(root->head->shape->name, "shapes-0");
    EXPECT_EQ(layer->shapes.count, 3);
}

// Layer `number`'s arrays against layer 42's: as many, of the same polarities and item counts.
void expect_arrays_of_layer_42(int32_t number) {
    // A failed ASSERT here leaves only this helper, and the calling test carries on with its next
    // statement.
    layer_t* kept = nullptr;
    layer_t* released = nullptr;
    ASSERT_EQ(layer_find(42, &kept), 0);
    ASSERT_EQ(layer_find(number, &released), 0);
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(released, nullptr);
    const arr_t* a = layer_root_group(kept)->head;
    const arr_t* b = layer_root_group(released)->head;
    int32_t arrays = 0;
    // Both lists are walked in step and the walk stops at the shorter one. The null checks after
    // it then catch a layer with surplus arrays.
    for (; a && b; a = a->next, b = b->next, ++arrays) {
        // The absolute counts 1, 2, 1 are checked as well as equality, so two layers that are
        // wrong in the same way do not pass.
        EXPECT_EQ(lshape_item_count(b->shape), arrays == 1 ? 2 : 1);
        EXPECT_EQ(arr_is_clear(a), arr_is_clear(b));
        EXPECT_EQ(lshape_item_count(a->shape), lshape_item_count(b->shape));
    }
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(arrays, 3);
}

// The packed store makes the arrays the plain store makes, whether the packed loops come
// unclassified or with the orientation flags the tracer leaves on every loop it packs (which
// the packed store takes instead of classifying them again).
TEST_F(LayerShapeArrayTest, PackedStoreMakesTheSameArraysAndEmptiesPackAndList) {
    // Refills loops_ for each store, since the packed store drains it. The lambda returns nothing,
    // which the ASSERT macro inside it requires.
    auto four_squares = [this] {
        square(0, 0, 10, true);
        square(1, 1, 2, false);
        square(5, 5, 2, false);
        square(20, 0, 5, true);
        loop_t* open = nullptr; // no orientation: left out, and released all the same
        ASSERT_EQ(loops_add(&loops_, &open), 0);
        line_t l{{0, 0}, {1, 0}};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(open, &e, nullptr));
    };
    four_squares();
    // A null form is accepted. Layer 42 becomes the reference that expect_arrays_of_layer_42
    // compares the packed results with.
    ASSERT_EQ(layer_store_loops(42, nullptr, &loops_), 0);
    EXPECT_EQ(loops_.count, 5) << "the plain store leaves the list as it was";
    // The plain store did not take the loops, so they must go before four_squares adds the next
    // five.
    ASSERT_EQ(loops_clear(&loops_), 0);
    for (const bool oriented : {false, true}) {
        // Each round stores into a layer of its own, so its arrays are not appended to those of
        // the round before.
        const int32_t number = oriented ? 44 : 43;
        four_squares();
        if (oriented)
            for (loop_t* loop = loops_.head; loop; loop = loop->next)
                (void)loop_orient(loop);
        // The dark square and the first hole packed, the second hole and the rest after them:
        // the two holes still share one clear array across the seam.
        loops_t packed_part{};
        // The run goes from the first loop to the second, with its length of 2 given alongside.
        // Left in loops_ are the second hole, the last square and the open loop, so the change
        // from pack to list falls between two loops of the same direction.
        dlist_move_run(&loops_, loops_.head, loops_.head->next, 2, &packed_part);
        lpack_t packed;
        ASSERT_EQ(lpack_take(&packed, &packed_part), 0);
        ASSERT_EQ(layer_store_packed(number, nullptr, &packed, &loops_), 0);
        // Both inputs must be drained, including the open loop that made no item. Head and tail
        // are checked besides the count because the next round appends to this same list.
        EXPECT_EQ(lpack_left(&packed), 0u);
        EXPECT_EQ(loops_.count, 0);
        EXPECT_EQ(loops_.head, nullptr);
        EXPECT_EQ(loops_.tail, nullptr);
        expect_arrays_of_layer_42(number);
    }
}

// Nothing to store is a success, not an error: a loop without orientation, an empty list and a
// null list all return 0. Callers can therefore rely on the layer existing after a successful
// store, but not on it having shapes.
TEST_F(LayerShapeArrayTest, LoopsWithoutOrientationAndEmptyListsAddNothing) {
    loop_t* open = nullptr;
    ASSERT_EQ(loops_add(&loops_, &open), 0);
    line_t l{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &l};
    EXPECT_EQ(0, loop_add_seg(open, &e, nullptr));
    ASSERT_EQ(layer_store_loops(5, nullptr, &loops_), 0);
    loops_t empty{};
    ASSERT_EQ(layer_store_loops(6, nullptr, &empty), 0);
    ASSERT_EQ(layer_store_loops(7, nullptr, nullptr), 0);
    for (int32_t number : {5, 6, 7}) {
        layer_t* layer = nullptr;
        ASSERT_EQ(layer_find(number, &layer), 0);
        ASSERT_NE(layer, nullptr) << number; // the layer is made all the same
        EXPECT_EQ(layer->shapes.count, 0);
    }
}

// A new array is named by the number of arrays in its group, its shape by the number of shapes in
// the layer. The two numbers drift apart once shapes exist that no array draws.
TEST_F(LayerShapeArrayTest, NewArraysNameTheirShapeByTheLayersShapeCount) {
    layer_t* layer = add(3);
    arr_t* array = nullptr;
    // The call needs the root group to exist already. On refusal it must not leave a shape behind,
    // which the unchanged count shows.
    EXPECT_EQ(arr_new_in(layer, nullptr, nullptr, &array), ST_BAD_ARG); // no root group yet
    EXPECT_EQ(layer->shapes.count, 0);
    // Four shapes without arrays push the shape count ahead, so the next pair is array-0 with
    // shapes-4.
    for (int i = 0; i < 4; ++i) {
        lshape_t* shape = nullptr;
        ASSERT_EQ(lshape_new(&layer->shapes, &shape), 0);
    }
    ASSERT_NE(layer_root_group_get(layer), nullptr);
    ASSERT_EQ(arr_new_in(layer, nullptr, nullptr, &array), 0);
    EXPECT_STREQ(array->name, "array-0");
    EXPECT_STREQ(array->shape->name, "shapes-4");
    // The value 3 is outside what this argument accepts. The group still holds one array
    // afterwards, so a refused call links nothing.
    EXPECT_EQ(arr_new_form(layer, nullptr, 3, nullptr, &array), ST_RANGE);
    EXPECT_EQ(layer_root_group(layer)->count, 1);
}

// The polarity asked for is compared with the layer's last array, and a new array is appended only
// when they differ. Asking for any polarity takes the last array as it is.
TEST_F(LayerShapeArrayTest, BuildersReuseTheLastArrayOfTheSamePolarity) {
    lshape_t* any = nullptr;
    ASSERT_EQ(layer_shape_any(8, &any), 0);
    lshape_t* positive = nullptr;
    ASSERT_EQ(layer_shape_positive(8, &positive), 0);
    // The first request on a layer without arrays makes a positive one, which is why the positive
    // request finds it ready.
    EXPECT_EQ(positive, any);
    lshape_t* negative = nullptr;
    ASSERT_EQ(layer_shape_negative(8, &negative), 0);
    EXPECT_NE(negative, any);
    lshape_t* again = nullptr;
    ASSERT_EQ(layer_shape_any(8, &again), 0);
    // The negative array is now last, so the request for any polarity returns it and not the first
    // array.
    EXPECT_EQ(again, negative);

    layer_t* layer = nullptr;
    ASSERT_EQ(layer_find(8, &layer), 0);
    // Four requests made only two arrays.
    EXPECT_EQ(layer_root_group(layer)->count, 2);
    EXPECT_EQ(arr_is_negative(layer_root_group(layer)->tail), 1);

    line_t l{{0, 0}, {1, 1}};
    elem_t e{ELEM_LINE, &l};
    litem_t* item = nullptr;
    // Adding by layer number uses the same choice of last array, so the line goes into the
    // negative shape.
    ASSERT_EQ(layer_add_elem(8, 15, &e, &item), 0);
    EXPECT_EQ(negative->tail, item);
    EXPECT_EQ(item->dcode, 15);
    EXPECT_EQ(layer_shape_any(8, nullptr), ST_BAD_ARG);
}

// The root group holds a dark array followed by a clear holder, whose sub group holds a dark inner
// array. Turning them clear one at a time shows which array the search falls back to.
TEST_F(LayerShapeArrayTest, LastDarkArrayLooksIntoSubGroupsFirst) {
    layer_t* layer = add(4);
    arr_t* dark = nullptr;
    ASSERT_EQ(layer_new_array(layer, &dark), 0);
    arr_t* holder = nullptr;
    ASSERT_EQ(arr_new_in(layer, nullptr, nullptr, &holder), 0);
    ASSERT_EQ(arr_set_clear(holder), 0);
    arr_group_t* sub = nullptr;
    ASSERT_EQ(arr_sub_group_new(holder, &sub), 0);
    arr_t* inner = nullptr;
    ASSERT_EQ(arr_new_in(layer, sub, nullptr, &inner), 0);

    arr_t* found = nullptr;
    ASSERT_EQ(layer_last_dark_array(layer, &found), 0);
    // A clear holder does not hide its sub group: the dark array inside it is still found.
    EXPECT_EQ(found, inner);
    ASSERT_EQ(arr_set_clear(inner), 0);
    ASSERT_EQ(layer_last_dark_array(layer, &found), 0);
    EXPECT_EQ(found, dark);
    ASSERT_EQ(arr_set_clear(dark), 0);
    ASSERT_EQ(layer_last_dark_array(layer, &found), 0);
    // With no dark array left the call does not fail but makes one in the root group, so the count
    // rises from 2 to 3. Callers get a usable array either way.
    EXPECT_EQ(found->owner, layer_root_group(layer));
    EXPECT_EQ(layer_root_group(layer)->count, 3);
}

// Emptiness needs a root group, so 0 does not prove that a layer has content: a layer without a
// root group and a null layer give 0 too.
TEST_F(LayerShapeArrayTest, EmptyLayerHasARootGroupWithoutArraysOrShapes) {
    layer_t* layer = add(9);
    EXPECT_EQ(layer_is_empty(layer), 0); // no root group
    ASSERT_NE(layer_root_group_get(layer), nullptr);
    EXPECT_EQ(layer_is_empty(layer), 1);
    lshape_t* shape = nullptr;
    ASSERT_EQ(lshape_new(&layer->shapes, &shape), 0);
    EXPECT_EQ(layer_is_empty(layer), 0);
    // A shape marked deleted stays linked in the list but no longer counts as content.
    shape->flags |= LSHAPE_DELETED;
    EXPECT_EQ(layer_is_empty(layer), 1);
    EXPECT_EQ(layer_is_empty(nullptr), 0);
}

// Passing an existing shape makes the new array share it, so no second shape is added. The layer's
// shape list owns the shape and the arrays only point at it, so release must not free once per
// array.
TEST_F(LayerShapeArrayTest, AShapeDrawnByTwoArraysIsReleasedOnceWithItsLayer) {
    layer_t* layer = add(11);
    arr_t* first = nullptr;
    ASSERT_EQ(layer_new_array(layer, &first), 0);
    arr_t* second = nullptr;
    ASSERT_EQ(arr_new_in(layer, nullptr, first->shape, &second), 0);
    EXPECT_EQ(second->shape, first->shape);
    EXPECT_EQ(layer->shapes.count, 1);
    line_t l{{0, 0}, {1, 1}};
    elem_t e{ELEM_LINE, &l};
    // One drawn item and one with a label give the release both kinds of content to free.
    ASSERT_EQ(lshape_add_elem(first->shape, 10, &e, nullptr), 0);
    ASSERT_EQ(lshape_add_text(first->shape, 10, 0, 0, "label", nullptr), 0);
    // The sanitizer build checks that this frees every shape and item exactly once.
    EXPECT_EQ(layer_delete(layer), 0);
    EXPECT_EQ(layer_total(), 0);
}

// The 400 mark goes to the items of all live layers, the 2 mark only to those of the layer given.
// They are separate flag bits, so setting or clearing one must leave the other alone.
TEST_F(LayerShapeArrayTest, ItemMarksReachEveryLiveLayer) {
    lshape_t* a = nullptr;
    lshape_t* b = nullptr;
    ASSERT_EQ(layer_shape_any(1, &a), 0);
    ASSERT_EQ(layer_shape_any(2, &b), 0);
    ASSERT_EQ(lshape_add_marker(a, 10, 0, 0), 0);
    ASSERT_EQ(lshape_add_marker(b, 10, 0, 0), 0);
    db_mark_items_400();
    EXPECT_EQ(a->head->flags, LITEM_MARK_400);
    EXPECT_EQ(b->head->flags, LITEM_MARK_400);
    layer_t* one = nullptr;
    ASSERT_EQ(layer_find(1, &one), 0);
    ASSERT_EQ(layer_mark_items_2(one), 0);
    EXPECT_EQ(a->head->flags, LITEM_MARK_400 | LITEM_MARK_2);
    db_unmark_items_400();
    ASSERT_EQ(layer_unmark_items_2(one), 0);
    EXPECT_EQ(a->head->flags, 0u);
    EXPECT_EQ(b->head->flags, 0u);
}

} // namespace

namespace {

// A shape finds these through the layer that owns its list. Having none is a normal answer: the
// call returns 0 and sets the pointer to null, so callers must check the pointer and not just the
// status.
TEST_F(LayerShapeArrayTest, ShapesReachTheirLayersApertureSetAndDrillList) {
    lshape_t* shape = nullptr;
    ASSERT_EQ(layer_shape_any(3, &shape), 0);
    apt_list_t* apts = nullptr;
    ctab_t* drills = nullptr;
    ASSERT_EQ(lshape_aptlist(shape, &apts), 0);
    EXPECT_EQ(apts, nullptr);
    ASSERT_EQ(lshape_drill_list(shape, &drills), 0);
    EXPECT_EQ(drills, nullptr);

    layer_t* layer = nullptr;
    ASSERT_EQ(layer_find(3, &layer), 0);
    aptfile_t set{};
    drlfile_t list{};
    layer->attr.aptset = &set; // both belong to registries, never to the layer
    layer->attr.drills = &list;
    ASSERT_EQ(lshape_aptlist(shape, &apts), 0);
    EXPECT_EQ(apts, &set.apts);
    ASSERT_EQ(lshape_drill_list(shape, &drills), 0);
    EXPECT_EQ(drills, &list.drills);
    // The set and the list are locals of this test while the layer lives on until TearDown, so the
    // pointers must be taken off before they dangle.
    layer->attr.aptset = nullptr;
    layer->attr.drills = nullptr;

    // A shape in no list has no layer to ask, which again gives null with success. Only a missing
    // result pointer is an error. No list owns this shape, so the test frees it.
    lshape_t* loose = nullptr;
    ASSERT_EQ(lshape_new(nullptr, &loose), 0);
    ASSERT_EQ(lshape_aptlist(loose, &apts), 0);
    EXPECT_EQ(apts, nullptr);
    EXPECT_EQ(lshape_aptlist(loose, nullptr), ST_BAD_ARG);
    lshape_free(loose);
}

TEST_F(LayerShapeArrayTest, ItemPrimitivesWalkTheStoredItem) {
    line_t l{{0, 0}, {3, 4}};
    elem_t e{ELEM_LINE, &l};
    litem_t* item = nullptr;
    ASSERT_EQ(layer_add_elem(1, 10, &e, &item), 0);
    // The iterator carries the position between the two calls. An item of one line gives one
    // primitive and then null.
    gitem_iter_t it{};
    elem_t* prim = litem_first_prim(litem_gitem(item), &it);
    ASSERT_NE(prim, nullptr);
    EXPECT_EQ(elem_kind(prim->flags), uint32_t{ELEM_LINE});
    EXPECT_EQ(litem_next_prim(&it), nullptr);
}

} // namespace
