#include "engine/text/shape_lists.h"

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/sflash.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Two shapes: a dark round flash with a clear square hole, and a named triangle.
class ShapeLists : public ::testing::Test {
protected:
    void SetUp() override {
        shape_t* a = nullptr;
        ASSERT_EQ(shapes_add(&src_, "pad", &a), ST_OK);
        const pt_t at{1, 2};
        ASSERT_EQ(shape_add_round_flash(a, SHAPE_DARK, &at, 0.5), ST_OK);
        const pt_t square[] = {{0, 0}, {0.2, 0}, {0.2, 0.2}, {0, 0.2}};
        ASSERT_EQ(shape_add_polygon(a, SHAPE_CLEAR, 4, square), ST_OK);
        a->id = 7;
        shape_t* b = nullptr;
        ASSERT_EQ(shapes_add(&src_, "tri", &b), ST_OK);
        const pt_t tri[] = {{0, 0}, {3, 0}, {0, 3}};
        ASSERT_EQ(shape_add_polygon(b, SHAPE_DARK, 3, tri), ST_OK);
    }
    void TearDown() override {
        EXPECT_EQ(0, shapes_clear(&src_));
        EXPECT_EQ(0, shapes_clear(&dst_));
    }

    shapes_t src_{};
    shapes_t dst_{};
};

void expect_same_shape(const shape_t& a, const shape_t& b) {
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.id, b.id);
    ASSERT_EQ(a.count, b.count);
    for (const shape_item_t *x = a.head, *y = b.head; x && y; x = x->next, y = y->next) {
        EXPECT_EQ(x->polarity, y->polarity);
        EXPECT_EQ(x->type, y->type);
        EXPECT_NE(x->data, y->data) << "items are copied, not shared";
        if (x->type == SITEM_PATH) {
            EXPECT_EQ(static_cast<const loop_t*>(x->data)->count,
                      static_cast<const loop_t*>(y->data)->count);
        }
    }
}

TEST_F(ShapeLists, CopyChainMakesDeepCopiesInOrder) {
    ASSERT_EQ(shapes_copy_chain(src_.head, &dst_), ST_OK);
    ASSERT_EQ(dst_.count, 2);
    EXPECT_NE(dst_.head, src_.head);
    expect_same_shape(*src_.head, *dst_.head);
    expect_same_shape(*src_.tail, *dst_.tail);
    EXPECT_NE(dst_.head->name, src_.head->name);
    EXPECT_EQ(dst_.head->next, dst_.tail);
    EXPECT_EQ(dst_.tail->prev, dst_.head);

    // The copies live on when the source is gone.
    EXPECT_EQ(0, shapes_clear(&src_));
    EXPECT_STREQ(dst_.tail->name, "tri");
}

TEST_F(ShapeLists, CopyFromTheMiddleOfAChain) {
    ASSERT_EQ(shapes_copy_chain(src_.tail, &dst_), ST_OK);
    ASSERT_EQ(dst_.count, 1);
    EXPECT_STREQ(dst_.head->name, "tri");
}

TEST_F(ShapeLists, EmptyChainGivesEmptyList) {
    ASSERT_EQ(shapes_copy_chain(nullptr, &dst_), ST_OK);
    EXPECT_EQ(dst_.count, 0);
    EXPECT_EQ(dst_.head, nullptr);
    EXPECT_EQ(dst_.tail, nullptr);
}

TEST_F(ShapeLists, InitForgetsClearFrees) {
    shapes_t alias = src_;
    ASSERT_EQ(shapes_init(&src_), ST_OK);
    EXPECT_EQ(src_.count, 0);
    EXPECT_EQ(src_.head, nullptr);
    // The shapes were only forgotten: they are still whole and are freed through the alias.
    EXPECT_STREQ(alias.head->name, "pad");
    ASSERT_EQ(shapes_clear(&alias), ST_OK);
    EXPECT_EQ(alias.count, 0);
    EXPECT_EQ(alias.head, nullptr);
}

TEST(ShapeListsArgs, NullListsAreRefused) {
    EXPECT_EQ(shapes_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(shapes_clear(nullptr), ST_BAD_ARG);
    EXPECT_EQ(shapes_copy_chain(nullptr, nullptr), ST_BAD_ARG);
}

} // namespace
