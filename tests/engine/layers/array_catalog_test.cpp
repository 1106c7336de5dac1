// The array catalogue: arrays of all layers grouped by equal placement, level by level.
#include "engine/base/status.h"
#include "engine/layers/array_catalog.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_shape_arrays.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

namespace {

class ArrayCatalogTest : public LayerDbTest {
protected:
    // An array in the layer's root group (or the group) repeated nx times, with the given box.
    static arr_t* array(layer_t* layer, int32_t nx, box_t box, arr_group_t* group = nullptr) {
        EXPECT_NE(layer_root_group_get(layer), nullptr);
        arr_t* a = nullptr;
        EXPECT_EQ(arr_new_in(layer, group, nullptr, &a), 0);
        a->nx = nx;
        a->step_x = 5;
        a->box = box;
        return a;
    }
};

TEST_F(ArrayCatalogTest, OneLayerBuildsNothingAndUnsharedCataloguesAreDropped) {
    layer_t* one = add(1);
    array(one, 2, {0, 0, 1, 1});
    ASSERT_EQ(catalog_build(), 0);
    EXPECT_EQ(layer_table()->catalog, nullptr);

    layer_t* two = add(2);
    array(two, 3, {0, 0, 1, 1});
    ASSERT_EQ(catalog_build(), 0);
    EXPECT_EQ(layer_table()->catalog, nullptr);
    EXPECT_EQ(catalog_is_shared(), 0);
}

TEST_F(ArrayCatalogTest, EqualPlacementsShareAnEntryAtEveryLevel) {
    layer_t* one = add(1);
    layer_t* two = add(2);
    arr_t* a = array(one, 2, {0, 0, 1, 1});
    arr_t* b = array(two, 2, {-1, 2, 0.5, 3});
    arr_t* other = array(two, 2, {0, 0, 1, 1});
    other->xform.flags |= XFORM_MIRROR_X;
    arr_group_t* sub_a = nullptr;
    arr_group_t* sub_b = nullptr;
    ASSERT_EQ(arr_sub_group_new(a, &sub_a), 0);
    ASSERT_EQ(arr_sub_group_new(b, &sub_b), 0);
    array(one, 1, {0, 0, 1, 1}, sub_a);
    array(two, 1, {0, 0, 1, 1}, sub_b);

    ASSERT_EQ(catalog_build(), 0);
    const cat_list_t* catalog = layer_table()->catalog;
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(catalog_is_shared(), 1);
    ASSERT_EQ(catalog->count, 2); // the mirrored array has an entry of its own
    const cat_entry_t* entry = catalog->head;
    ASSERT_EQ(entry->count, 2);
    EXPECT_EQ(entry->head->array, a);
    EXPECT_EQ(entry->tail->layer, two);
    EXPECT_EQ(entry->key.name, nullptr); // the key owns nothing of the member
    EXPECT_DOUBLE_EQ(entry->key.box.xmin, -1);
    EXPECT_DOUBLE_EQ(entry->key.box.ymax, 3);
    ASSERT_NE(entry->nested, nullptr);
    EXPECT_EQ(entry->nested->head->count, 2);

    // Deleting a layer drops the catalogue with its members.
    ASSERT_EQ(layer_delete(two), 0);
    EXPECT_EQ(layer_table()->catalog, nullptr);
}

TEST_F(ArrayCatalogTest, PlacementsDifferByStepsAnglesAndCounts) {
    arr_t base{};
    EXPECT_EQ(0, arr_init(&base));
    struct Case {
        void (*change)(arr_t*);
        int32_t equal;
    };
    const Case cases[] = {
        {[](arr_t*) {}, 1},
        {[](arr_t* a) { a->step_x += 5e-7; }, 1},
        {[](arr_t* a) { a->step_x += 2e-6; }, 0},
        {[](arr_t* a) { a->xform.angle += 1e-5; }, 0},
        {[](arr_t* a) { a->ny = 2; }, 0},
        {[](arr_t* a) { a->xform.flags |= 0x1; }, 0},
        {[](arr_t* a) { a->xform.pivot_y = 1; }, 0},
    };
    for (const Case& c : cases) {
        arr_t changed = base;
        c.change(&changed);
        EXPECT_EQ(arr_placement_equal(&base, &changed), c.equal);
    }
    EXPECT_EQ(arr_placement_equal(&base, nullptr), 0);
    EXPECT_EQ(catalog_build_in(nullptr), ST_BAD_ARG);
}

} // namespace
