// The full-area array of the layer builder: a marked array with a shape and a sub-group in the
// builder's group, holding nothing, and the square that covers the working area handed back
// unstored.

#include "engine/gerber/gbr_build.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"

#include <gtest/gtest.h>

TEST(GerberFullArea, MarkedArrayWithShapeAndSubGroupAndTheSquareLeftToTheCaller) {
    layer_t* layer = nullptr;
    ASSERT_EQ(layer_get_or_new(41, &layer), 0);
    ASSERT_NE(layer, nullptr);
    gbr_build_t build;
    ASSERT_EQ(gbr_build_init(&build, nullptr, layer, layer_aptset(layer)), 0);
    ASSERT_EQ(gbr_build_root(&build), 0);
    const int32_t arrays_before = build.group->count;

    arr_t* array = nullptr;
    rect_t area{};
    ASSERT_EQ(gbr_build_full_area(&build, &array, &area), 0);
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(arr_has_flag(array, ARR_FULL_AREA));
    EXPECT_EQ(build.group->count, arrays_before + 1);
    ASSERT_NE(array->shape, nullptr);
    EXPECT_EQ(lshape_first(array->shape), nullptr); // nothing stored
    EXPECT_NE(array->sub, nullptr);
    EXPECT_DOUBLE_EQ(area.width, 400.0);
    EXPECT_DOUBLE_EQ(area.height, 400.0);
    EXPECT_DOUBLE_EQ(area.centre.x, 0.0);
    EXPECT_DOUBLE_EQ(area.centre.y, 0.0);

    // Without a place for the square the array is made all the same.
    arr_t* second = nullptr;
    ASSERT_EQ(gbr_build_full_area(&build, &second, nullptr), 0);
    EXPECT_NE(second, array);
    EXPECT_NE(gbr_build_full_area(&build, nullptr, nullptr), 0);
    gbr_build_term(&build);
}
