// Moving arrays between layers: names, the shapes that go along or are copied, and the source
// layer left empty.
#include "engine/base/status.h"
#include "engine/layers/layer_array_move.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

namespace {

// Each test gets two fresh layers, number 1 to move from and number 2 to move to.
class ArrayMoveTest : public LayerDbTest {
protected:
    void SetUp() override {
        LayerDbTest::SetUp();
        source_ = add(1);
        target_ = add(2);
        // Both root groups are made here, because the tests pass layer_root_group on to arr_move
        // or read through it without checking for null.
        ASSERT_NE(layer_root_group_get(source_), nullptr);
        ASSERT_NE(layer_root_group_get(target_), nullptr);
    }

    // The checks are EXPECT because ASSERT cannot be used in a function that returns a value. The
    // marker gives the new shape one item, so a copied shape can be told from an empty one.
    arr_t* array_with_item(layer_t* layer, int32_t dcode) {
        arr_t* a = nullptr;
        EXPECT_EQ(layer_new_array(layer, &a), 0);
        EXPECT_EQ(lshape_add_marker(a->shape, dcode, 1, 2), 0);
        return a;
    }

    layer_t* source_ = nullptr;
    layer_t* target_ = nullptr;
};

TEST_F(ArrayMoveTest, TheShapeGoesAlongRenamedAndTheEmptySourceIsDeleted) {
    ASSERT_EQ(layer_set_name(source_, "top"), 0);
    arr_t* array = array_with_item(source_, 12);
    lshape_t* shape = array->shape;
    lshape_t* taken = nullptr;
    // This shape takes the name that the moved one would get: "top" gives "top_shapes-0", which is
    // now in use, so the moved shape ends up as "top_shapes-0___". The array must carry the same
    // new name, as it refers to its shape by name too.
    ASSERT_EQ(lshape_new(&target_->shapes, &taken), 0);
    ASSERT_EQ(lshape_set_name(taken, "top_shapes-0"), 0);

    ASSERT_EQ(arr_move(source_, array, target_, layer_root_group(target_)), 0);
    EXPECT_STREQ(array->name, "top_array-0");
    EXPECT_EQ(array->shape, shape); // moved, not copied
    EXPECT_STREQ(shape->name, "top_shapes-0___");
    EXPECT_STREQ(array->shape_name, "top_shapes-0___");
    EXPECT_EQ(shape->owner, &target_->shapes);
    EXPECT_EQ(source_->shapes.count, 0);
    EXPECT_EQ(target_->shapes.count, 2);
    EXPECT_EQ(layer_root_group(target_)->tail, array);
    // The source has no arrays left and is only flagged as deleted; its record can still be read.
    EXPECT_EQ(layer_flags_test(source_, LAYER_DELETED), 1);
}

TEST_F(ArrayMoveTest, AShapeStillDrawnInTheSourceIsCopiedWithItsItemHeads) {
    arr_t* first = array_with_item(source_, 33);
    arr_t* second = nullptr;
    // The second array is given the first one's shape, so the source still needs that shape after
    // the move.
    ASSERT_EQ(arr_new_in(source_, nullptr, first->shape, &second), 0);

    ASSERT_EQ(arr_move(source_, second, target_, layer_root_group(target_)), 0);
    ASSERT_NE(second->shape, first->shape);
    EXPECT_EQ(second->shape->owner, &target_->shapes);
    EXPECT_STREQ(second->shape->name, "shapes-0"); // the source layer has no name
    ASSERT_NE(second->shape->head, nullptr);
    EXPECT_EQ(second->shape->head->dcode, 33);
    EXPECT_EQ(source_->shapes.count, 1);
    // The first array stays behind, so the source is not empty and is not flagged.
    EXPECT_EQ(layer_flags_test(source_, LAYER_DELETED), 0);
}

TEST_F(ArrayMoveTest, SubArraysSharingAShapeMoveItOnce) {
    arr_t* holder = nullptr;
    ASSERT_EQ(arr_new_with_sub(source_, nullptr, &holder), 0);
    arr_t* a = nullptr;
    // With no shape given, the array gets a new one, which the next array then shares.
    ASSERT_EQ(arr_new_in(source_, holder->sub, nullptr, &a), 0);
    arr_t* b = nullptr;
    ASSERT_EQ(arr_new_in(source_, holder->sub, a->shape, &b), 0);

    ASSERT_EQ(arr_move(source_, holder, target_, layer_root_group(target_)), 0);
    EXPECT_EQ(a->shape, b->shape);
    // Both users of the shape move together, so it is neither copied nor left behind. Moving it
    // once for each array would show as a count other than 1.
    EXPECT_EQ(target_->shapes.count, 1);
    EXPECT_EQ(source_->shapes.count, 0);
    EXPECT_EQ(target_->shapes.head, a->shape);
}

TEST_F(ArrayMoveTest, MovesWithinALayerOrToTheSameGroupKeepTheShape) {
    arr_t* array = array_with_item(source_, 5);
    arr_group_t* root = layer_root_group(source_);
    ASSERT_EQ(arr_move(source_, array, source_, root), 0); // already there: nothing
    EXPECT_EQ(root->count, 1);

    arr_t* holder = nullptr;
    ASSERT_EQ(arr_new_with_sub(source_, nullptr, &holder), 0);
    // The root holds the array and the holder before this move. Afterwards the array sits in the
    // holder's group, so the root is back to one.
    ASSERT_EQ(arr_move(source_, array, source_, holder->sub), 0);
    EXPECT_EQ(array->owner, holder->sub);
    EXPECT_EQ(array->shape->owner, &source_->shapes);
    EXPECT_EQ(root->count, 1);

    EXPECT_EQ(arr_move(nullptr, array, target_, root), ST_BAD_ARG);
    EXPECT_EQ(arr_move(source_, array, target_, nullptr), ST_BAD_ARG);
}

} // namespace
