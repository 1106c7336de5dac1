// A layer item carried out through a chain of repetition records: one stored item per
// placement, placed as the array walk places the item, the filter keeping only the items near
// a box, and nothing at all for a chain that changes nothing.
#include "engine/element/coarse_box.h"
#include "engine/element/xform.h"
#include "engine/items/gitem_view.h"
#include "engine/layers/array_forms.h"
#include "engine/layers/array_repeat.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/litem_expand.h"
#include "tests/engine/layers/layer_db_fixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

arr_form_t form(int32_t nx, int32_t ny, double step_x, double step_y, int32_t rotation) {
    arr_form_t f{};
    f.nx = nx;
    f.ny = ny;
    f.step_x = step_x;
    f.step_y = step_y;
    f.xform = xform_identity();
    xform_set_rotation(&f.xform, rotation);
    return f;
}

// The points of the expanded flashes, rounded to 1e-6 and sorted.
std::vector<std::pair<long, long>> points_of(glist_t* list) {
    std::vector<std::pair<long, long>> points;
    for (gnode_t* node = list->head; node; node = node->next) {
        EXPECT_NE(node->item.code & GITEM_EXPANDED, 0u);
        const elem_t* e = gitem_elem(&node->item);
        EXPECT_NE(e, nullptr);
        if (!e)
            continue;
        const pt_t* p = static_cast<const pt_t*>(e->data);
        points.emplace_back(std::lround(p->x * 1e6), std::lround(p->y * 1e6));
    }
    std::sort(points.begin(), points.end());
    return points;
}

class LitemExpandTest : public LayerDbTest {
protected:
    void SetUp() override {
        LayerDbTest::SetUp();
        ASSERT_EQ(lshape_new(&add(1)->shapes, &shape), 0);
        pt_t at{1, 0};
        const elem_t flash{ELEM_POINT, &at};
        ASSERT_EQ(lshape_add_elem(shape, 10, &flash, &item), 0);
    }

    lshape_t* shape = nullptr;
    litem_t* item = nullptr;
};

} // namespace

TEST_F(LitemExpandTest, EveryRepeatOfEveryRecordGivesOneItem) {
    // Inner record: two copies 5 apart in x. Outer record: a quarter turn and two copies 10
    // apart in y, which the turn carries to -10 in x.
    arr_form_t inner = form(2, 1, 5, 0, 0);
    arr_form_t outer = form(1, 2, 0, 10, 1);
    inner.next = &outer;
    glist_t* list = nullptr;
    ASSERT_EQ(litem_expand(item, &inner, nullptr, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 4);
    const std::vector<std::pair<long, long>> want = {
        {-10000000, 1000000}, {-10000000, 6000000}, {0, 1000000}, {0, 6000000}};
    EXPECT_EQ(points_of(list), want);

    // The same places as the arrays' own repeat geometry gives them.
    arr_t in_array{}, out_array{};
    EXPECT_EQ(0, arr_init(&in_array));
    EXPECT_EQ(0, arr_init(&out_array));
    in_array.nx = 2;
    in_array.step_x = 5;
    out_array.ny = 2;
    out_array.step_y = 10;
    xform_set_rotation(&out_array.xform, 1);
    pt_t p{1, 0};
    elem_t e{ELEM_POINT, &p};
    EXPECT_EQ(0, arr_repeat_apply(&in_array, 1, 0, &e));
    EXPECT_EQ(0, arr_repeat_apply(&out_array, 0, 1, &e));
    EXPECT_NEAR(p.x, -10, 1e-9);
    EXPECT_NEAR(p.y, 6, 1e-9);
    litem_expand_free(list);
}

TEST_F(LitemExpandTest, TheFilterKeepsOnlyItemsNearItsBox) {
    arr_form_t row = form(3, 1, 100, 0, 0);
    uint8_t near_first[4] = {};
    ASSERT_EQ(box_coarse(box_t{0, -1, 2, 1}, near_first), 1);
    glist_t* list = nullptr;
    ASSERT_EQ(litem_expand(item, &row, near_first, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(points_of(list), (std::vector<std::pair<long, long>>{{1000000, 0}}));
    litem_expand_free(list);

    uint8_t far_away[4] = {};
    ASSERT_EQ(box_coarse(box_t{500, 500, 501, 501}, far_away), 1);
    ASSERT_EQ(litem_expand(item, &row, far_away, &list), 0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count, 0);
    litem_expand_free(list);
}

TEST_F(LitemExpandTest, AChainThatChangesNothingGivesNoList) {
    arr_form_t plain = form(1, 1, 7, 7, 0);
    glist_t* list = reinterpret_cast<glist_t*>(&plain);
    EXPECT_EQ(litem_expand(item, &plain, nullptr, &list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(litem_expand(item, nullptr, nullptr, &list), 0);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(litem_expand(nullptr, &plain, nullptr, &list), 0xF001);
    EXPECT_EQ(litem_expand(item, &plain, nullptr, nullptr), 0xF001);
}
