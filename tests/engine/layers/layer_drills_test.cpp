// Aperture sets and drill lists of layers: shared "Default" lists, completing a set from the
// items' D codes, tool usage counts and the conversion of a layer into a drill layer.
#include "engine/element/apt_record.h"
#include "engine/layers/apt_list.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_attr.h"
#include "engine/layers/layer_drills.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "tests/engine/layers/layer_db_fixture.h"

namespace {

// The layers come from add of the base fixture; flash gives them items to count and renumber.
class LayerDrillsTest : public LayerDbTest {
protected:
    // Flashes with the D codes in the layer's one shape.
    static void flash(layer_t* layer, std::initializer_list<int32_t> dcodes) {
        arr_t* array = nullptr;
        ASSERT_EQ(layer_new_array(layer, &array), 0);
        double x = 0;
        for (int32_t code : dcodes) {
            // The points lie at x = 0, 1, 2 and so on, so no two flashes of one call coincide. The
            // element refers to p by pointer, and p lives for one pass only.
            pt_t p{x++, 0};
            elem_t e{ELEM_POINT, &p};
            litem_t* item = nullptr;
            ASSERT_EQ(lshape_add_elem(array->shape, code, &e, &item), 0);
        }
    }
};

} // namespace

TEST_F(LayerDrillsTest, LayersShareTheDefaultDrillListAndHaveSetsOfTheirOwn) {
    layer_t* seven = add(7);
    layer_t* eight = add(8);
    aptfile_t* set = layer_aptset(seven);
    ASSERT_NE(set, nullptr);
    EXPECT_STREQ(set->name, "$$layer-7");
    EXPECT_EQ(layer_aptset(seven), set);
    EXPECT_NE(layer_aptset(eight), set);
    ASSERT_NE(layer_drill_list(seven), nullptr);
    // Both layers get the same list object, not equal copies, so a tool added through one layer is
    // there for the other as well.
    EXPECT_EQ(layer_drill_list(seven), layer_drill_list(eight));
    EXPECT_STREQ(layer_drill_list_name(eight), "Default");
}

TEST_F(LayerDrillsTest, CompletingASetAddsEachMissingCodeOnce) {
    layer_t* layer = add(1);
    flash(layer, {10, 10, 12, 10});
    // The four flashes use only the codes 10 and 12, so the empty set ends with two apertures.
    ASSERT_EQ(layer_aptset_complete(layer), 0);
    const apt_list_t& list = layer_aptset(layer)->apts;
    EXPECT_EQ(list.count, 2);
    apt_node_t* node = nullptr;
    ASSERT_EQ(apt_list_find(&list, 12, &node), 0);
    EXPECT_NE(node, nullptr);
}

TEST_F(LayerDrillsTest, FindOrAddReusesAnEqualAperture) {
    layer_t* layer = add(1);
    apt_t round{};
    round.type = APT_ROUND;
    round.size[0] = 0.6;
    apt_node_t* first = nullptr;
    ASSERT_EQ(layer_apt_find_or_add(layer, &round, &first), 0);
    ASSERT_NE(first, nullptr);
    apt_node_t* again = nullptr;
    // An equal aperture is found by its type and sizes, as the caller passes no D code. The node
    // of the first call comes back instead of a second entry.
    ASSERT_EQ(layer_apt_find_or_add(layer, &round, &again), 0);
    EXPECT_EQ(again, first);
    apt_node_t* equal = nullptr;
    ASSERT_EQ(layer_apt_find_equal(layer, &round, &equal), 0);
    EXPECT_EQ(equal, first);
}

TEST_F(LayerDrillsTest, ConversionRenumbersCodesWhoseToolDiffers) {
    layer_t* layer = add(1);
    apt_list_t* apts = &layer_aptset(layer)->apts;
    apt_list_put_sizes(apts, 10, APT_ROUND, 0.8, 0, nullptr);
    apt_list_put_sizes(apts, 11, APT_ROUND, 1.0, 0, nullptr);
    flash(layer, {10, 11, 10});
    idr_t* drills = &layer_drill_list(layer)->drills;
    dhole_t other;
    dhole_init(&other);
    other.size_x = 3.0;
    // The drill list now has a 3.0 hole under code 10, while the layer's own D10 is 0.8 wide. This
    // is the clash that the conversion has to resolve.
    ASSERT_EQ(dhole_list_add(idr_by_dcode(drills), 10, &other, nullptr), 0);

    // 1004 is not a drill kind, so the call returns 1 and the layer's kind stays unset.
    EXPECT_EQ(layer_set_kind_renumber(layer, 1004), 1);
    EXPECT_EQ(layer_kind(layer), LAYER_KIND_NONE);

    ASSERT_EQ(layer_set_kind_renumber(layer, LAYER_KIND_DRILL), 0);
    EXPECT_EQ(layer_kind(layer), LAYER_KIND_DRILL);
    // D10's aperture went under the lowest free code 1; D11 kept its code.
    dtool_t* tool = nullptr;
    ASSERT_EQ(layer_tool_of_dcode(layer, 1, &tool), 0);
    ASSERT_NE(tool, nullptr);
    EXPECT_DOUBLE_EQ(tool->hole.size_x, 0.8);
    ASSERT_EQ(layer_tool_of_dcode(layer, 11, &tool), 0);
    ASSERT_NE(tool, nullptr);
    EXPECT_DOUBLE_EQ(tool->hole.size_x, 1.0);
    dcode_counts_t counts;
    ASSERT_EQ(layer_count_tools(layer, &counts), 0);
    // The layer's items follow the new code: both D10 flashes now count under 1. The 3.0 hole
    // keeps code 10 in the list but has no flashes left, and D11 keeps its one.
    EXPECT_EQ(counts, (dcode_counts_t{{1, 2}, {10, 0}, {11, 1}}));
}

TEST_F(LayerDrillsTest, UsageSumsEveryLayerOfTheList) {
    layer_t* a = add(1);
    layer_t* b = add(2);
    add(3); // has no drill list, so it is not counted
    ASSERT_NE(layer_tool_of_size_or_add(a, 0.5, nullptr), 0); // a null out is refused
    dtool_t* tool = nullptr;
    ASSERT_EQ(layer_tool_of_size_or_add(a, 0.5, &tool), 0);
    ASSERT_NE(tool, nullptr);
    // The code is chosen by the list, so it is read back from the tool instead of being assumed.
    const int32_t code = tool->id;
    dtool_t* same = nullptr;
    ASSERT_EQ(layer_tool_of_size_or_add(b, 0.5, &same), 0);
    // Both layers use the "Default" list, so layer 2 finds the 0.5 tool that layer 1 added and
    // gets no second one.
    EXPECT_EQ(same, tool);
    flash(a, {code, code});
    flash(b, {code, 99});
    dcode_counts_t usage;
    ASSERT_EQ(drill_list_usage("Default", &usage), 0);
    // Layer 1 gives two flashes and layer 2 one, together 3. Code 99 has no tool in the list and
    // is left out.
    EXPECT_EQ(usage, (dcode_counts_t{{code, 3}}));
    dcode_counts_t none;
    // An unknown list name is not an error; the status is 0 and the counts are empty.
    ASSERT_EQ(drill_list_usage("missing", &none), 0);
    EXPECT_TRUE(none.empty());
}
