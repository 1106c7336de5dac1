// The forms of a layer: distinct repetitions of the arrays that draw shapes, ordered by where
// their shapes lie, and the arrays and items of one form.
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

namespace {

class LayerFormTest : public LayerDbTest {
protected:
    void SetUp() override {
        LayerDbTest::SetUp();
        layer_ = add(1);
        ASSERT_NE(layer_root_group_get(layer_), nullptr);
    }
    void TearDown() override {
        EXPECT_EQ(0, arr_form_list_clear(&forms_));
        LayerDbTest::TearDown();
    }

    // An array repeated nx times 10 apart drawing one marker item at (x, 0) per call of items.
    arr_t* array(int32_t nx, double x, int32_t items = 1, arr_group_t* group = nullptr) {
        arr_t* a = nullptr;
        EXPECT_EQ(arr_new_in(layer_, group, nullptr, &a), 0);
        a->nx = nx;
        a->step_x = 10;
        for (int32_t i = 0; i < items; ++i)
            EXPECT_EQ(lshape_add_marker(a->shape, 10, x, 0), 0);
        return a;
    }

    layer_t* layer_ = nullptr;
    arr_form_list_t forms_{};
};

TEST_F(LayerFormTest, FormsAreDistinctAndOrderedByTheirShapesCorner) {
    array(1, 50);
    array(2, 0);
    array(2, 70); // same form as the one before
    arr_t* other_step = array(1, 30);
    other_step->step_x = 99; // no repeat: steps are not compared
    ASSERT_EQ(layer_forms(layer_, nullptr, 0, 1, &forms_), 0);
    ASSERT_EQ(forms_.count, 2);
    EXPECT_EQ(forms_.head->nx, 2); // its corner x is 0, the single copies' is 30
    EXPECT_EQ(forms_.tail->nx, 1);
    EXPECT_EQ(forms_.tail->prev, forms_.head);
}

TEST_F(LayerFormTest, KeywordsPickArraysByName) {
    arr_t* pads = array(2, 0);
    EXPECT_EQ(0, arr_set_name(pads, "pads-1"));
    array(1, 5);
    slist_t keywords;
    slist_init(&keywords);
    ASSERT_EQ(slist_append(&keywords, "PADS"), 0);
    ASSERT_EQ(layer_forms(layer_, &keywords, 0, 1, &forms_), 0);
    ASSERT_EQ(forms_.count, 1);
    EXPECT_EQ(forms_.head->nx, 2);
    ASSERT_EQ(layer_forms(layer_, &keywords, 0, 0, &forms_), 0);
    ASSERT_EQ(forms_.count, 1);
    EXPECT_EQ(forms_.head->nx, 1);
    ASSERT_EQ(layer_forms(layer_, &keywords, 1, 1, &forms_), 0); // with case: no match
    EXPECT_EQ(forms_.count, 0);
    slist_clear(&keywords);
}

TEST_F(LayerFormTest, ArraysAndItemsOfOneForm) {
    arr_t* a = array(2, 0, 3);
    arr_t* holder = array(1, 0, 0);
    arr_group_t* sub = nullptr;
    ASSERT_EQ(arr_sub_group_new(holder, &sub), 0);
    arr_t* nested = array(2, 0, 2, sub);
    arr_t* hidden = array(2, 0, 4);
    ASSERT_EQ(arr_set_flag(hidden, ARR_DELETED), 0);

    const arr_form_t form = arr_form_of(a);
    int32_t count = 0;
    arr_t** arrays = nullptr;
    ASSERT_EQ(layer_form_arrays(layer_, &form, &count, &arrays), 0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(arrays[0], a);
    EXPECT_EQ(arrays[1], nested);
    EXPECT_EQ(layer_form_count_items(count, arrays), 5);
    arr_form_release(arrays);

    arr_group_t* group = nullptr;
    ASSERT_EQ(layer_form_group(layer_, &form, &group), 0);
    EXPECT_EQ(group, layer_root_group(layer_));

    // The raw count takes the deleted array too, and does not descend below a shaped array.
    EXPECT_EQ(layer_count_form_items(layer_, &form), 3 + 4);
    EXPECT_EQ(layer_count_form_items(layer_, nullptr), 3 + 0 + 4);

    const arr_form_t single{3, 1, 1, 0, form.xform, nullptr, nullptr};
    ASSERT_EQ(layer_form_arrays(layer_, &single, &count, &arrays), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(arrays, nullptr);
    EXPECT_EQ(layer_form_arrays(layer_, nullptr, &count, &arrays), ST_BAD_ARG);
    EXPECT_EQ(layer_forms(nullptr, nullptr, 0, 1, &forms_), ST_BAD_ARG);
}

} // namespace
