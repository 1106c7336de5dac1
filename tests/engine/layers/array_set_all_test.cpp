// Every stored field of an array set at once: texts copied, links kept, the sub-group taken
// over, and an array made that way in a group.
#include "engine/layers/array_records.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

arr_t values_with(arr_group_t* sub) {
    arr_t v{};
    EXPECT_EQ(0, arr_init(&v));
    v.flags = ARR_CLEAR | ARR_HIDE_1;
    v.name = const_cast<char*>("array-7");
    v.text1 = const_cast<char*>("first");
    v.text2 = const_cast<char*>("second");
    v.shape_name = const_cast<char*>("shapes-2");
    v.nx = 3;
    v.ny = 2;
    v.step_x = 1.5;
    v.step_y = -2;
    xform_set_rotation(&v.xform, 2);
    v.box = box_t{-1, -2, 3, 4};
    v.extra[5] = 9;
    v.value = 12;
    v.sub = sub;
    v.level = 4;
    v.shape_index = 6;
    v.spare = 8;
    return v;
}

} // namespace

TEST(ArraySetAll, EveryStoredFieldIsSetAndTheLinksKept) {
    arr_group_t group{};
    arr_t* first = nullptr;
    arr_t* second = nullptr;
    ASSERT_EQ(arr_new(&group, &first), 0);
    ASSERT_EQ(arr_new(&group, &second), 0);
    ASSERT_EQ(arr_set_name(first, "old"), 0);
    arr_group_t* old_sub = nullptr;
    ASSERT_EQ(arr_sub_group_new(first, &old_sub), 0);

    arr_group_t* sub = nullptr;
    ASSERT_EQ(arr_group_new(nullptr, &sub), 0);
    arr_t values = values_with(sub);
    ASSERT_EQ(arr_set_all(first, &values), 0);
    EXPECT_EQ(first->owner, &group);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(first->prev, nullptr);
    EXPECT_STREQ(first->name, "array-7");
    EXPECT_NE(first->name, values.name);
    EXPECT_STREQ(first->text1, "first");
    EXPECT_STREQ(first->text2, "second");
    EXPECT_STREQ(first->shape_name, "shapes-2");
    EXPECT_EQ(first->flags, ARR_CLEAR | ARR_HIDE_1);
    EXPECT_EQ(first->nx, 3);
    EXPECT_EQ(first->ny, 2);
    EXPECT_DOUBLE_EQ(first->step_y, -2);
    EXPECT_EQ(xform_rotation(&first->xform), 2);
    EXPECT_DOUBLE_EQ(first->box.ymax, 4);
    EXPECT_EQ(first->extra[5], 9);
    EXPECT_EQ(first->value, 12);
    EXPECT_EQ(first->level, 4);
    EXPECT_EQ(first->shape_index, 6);
    EXPECT_EQ(first->spare, 8);
    // The new sub-group is the array's now; the one it held before was released with it.
    EXPECT_EQ(first->sub, sub);
    EXPECT_EQ(sub->owner, first);
    EXPECT_EQ(0, arr_group_clear(&group));
}

TEST(ArraySetAll, ANewArrayIsSetAndAppended) {
    arr_group_t group{};
    arr_t values = values_with(nullptr);
    arr_t* made = nullptr;
    ASSERT_EQ(arr_new_all(&group, &values, &made), 0);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(group.count, 1);
    EXPECT_EQ(group.head, made);
    EXPECT_EQ(made->owner, &group);
    EXPECT_STREQ(made->name, "array-7");
    EXPECT_EQ(made->nx, 3);
    EXPECT_EQ(arr_set_all(nullptr, &values), 0xF001);
    EXPECT_EQ(arr_set_all(made, nullptr), 0xF001);
    EXPECT_EQ(arr_new_all(&group, nullptr, &made), 0xF001);
    EXPECT_EQ(0, arr_group_clear(&group));
}
