// The hook table and the layer building by number behind it: layers made on demand, flashes and
// regions in the right arrays, drill lists merged into the registry and attached.
#include "engine/layers/array_flags.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/hook_table.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_drills.h"
#include "engine/layers/layer_items.h"
#include "tests/engine/layers/layer_db_fixture.h"

namespace {

class HookTableTest : public LayerDbTest {
protected:
    // A drill list with tool D10 of the diameter under D code and number 10.
    static void fill(idr_t* list, const char* name, double diameter) {
        // A failed ASSERT in here returns from fill only, so the calling test carries on with a
        // partly filled list.
        idr_init(list);
        // Without a name the list stays unnamed, which the merge test needs to reach the entry
        // called "Default".
        if (name) {
            ASSERT_EQ(idr_set_name(&list->name, name), 0);
        }
        dhole_t hole;
        dhole_init(&hole);
        hole.size_x = diameter;
        ASSERT_EQ(dhole_list_add(idr_by_dcode(list), 10, &hole, nullptr), 0);
        ASSERT_EQ(dhole_list_add(idr_by_number(list), 10, &hole, nullptr), 0);
    }
};

} // namespace

TEST_F(HookTableTest, SetUpInstallsTheThreeHooksAndNothingElse) {
    const hook_table_t& hooks = db()->hooks;
    // Checking each slot, not just the three, makes an extra hook fail the test as well as a
    // missing one.
    for (int32_t slot = 0; slot < HOOK_SLOTS; ++slot) {
        const bool installed =
            slot == HOOK_LAYER_REF || slot == HOOK_ATTACH_DRILL_LIST || slot == HOOK_ADD_FLASH;
        EXPECT_EQ(hooks.slots[slot] != nullptr, installed) << "slot " << slot;
    }
    // Called through the table, the flash hook creates the layer first.
    layer_ref_t* ref = nullptr;
    ASSERT_EQ(hook_table_layer_ref(&hooks)(42, &ref), 0);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->number, 42);
    // Number 43 has not been asked for before, unlike 42 above, so the layer found below can only
    // come from the flash call.
    layer_ref_t other{0, 43, 0, 0};
    const pt_t at{1, 2};
    litem_one_t** result = nullptr;
    ASSERT_EQ(hook_table_add_flash(&hooks)(&other, 10, &at, &result), 0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ((*result)->count, 1);
    EXPECT_EQ(litem_dcode((*result)->item), 10);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(43, &layer));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(lshape_item_count(layer_first_array(layer)->shape), 1);
    // The box ends at x = 1, the flash position itself, so no aperture width has been added for
    // D10.
    EXPECT_NEAR(layer_first_array(layer)->shape->box.xmax, 1, 1e-12);
}

TEST_F(HookTableTest, RegionsOfAnotherPolarityStartANewArray) {
    layer_ref_t ref{0, 5, 0, 0};
    pt_t p{0, 0};
    const elem_t element{ELEM_POINT, &p};
    litem_one_t** result = nullptr;
    // The polarities run 1, 2, 2. The first call makes layer 5 and its first array, the second
    // differs and opens another, and the third matches the last array and joins it. That gives two
    // arrays, with two items in the last.
    layer_add_region(&ref, 1, &element, &result);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(litem_dcode((*result)->item), DCODE_REGION);
    EXPECT_EQ(litem_is_region((*result)->item), 1);
    layer_add_region(&ref, 2, &element, &result);
    layer_add_region(&ref, 2, &element, &result);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(5, &layer));
    ASSERT_EQ(layer_count_arrays(layer), 2);
    const arr_t* last = arr_group_last(layer_root_group(layer));
    EXPECT_EQ(arr_polarity_200(last), 1);
    EXPECT_EQ(lshape_item_count(last->shape), 2);
}

TEST_F(HookTableTest, DrillListsMergeIntoTheirRegistryEntry) {
    layer_ref_t* ref = nullptr;
    ASSERT_EQ(hook_layer_ref(7, &ref), 0);
    // Working on a copy keeps the later calls independent of the pointer that the hook handed out.
    const layer_ref_t seven = *ref;
    idr_t unnamed;
    fill(&unnamed, nullptr, 0.8);
    const char* name = nullptr;
    ASSERT_EQ(hook_attach_drill_list(&seven, &unnamed, &name), 0);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Default");
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(7, &layer));
    EXPECT_STREQ(layer_drill_list_name(layer), "Default");

    // The same records again change nothing and attach the same entry.
    ASSERT_EQ(hook_attach_drill_list(&seven, &unnamed, &name), 0);
    EXPECT_STREQ(name, "Default");
    // D10 with 0.8 is already in the entry, so attaching it again must not add a second record.
    EXPECT_EQ(idr_by_dcode(&layer->attr.drills->drills)->count, 1);

    // Tool 10 of another size is a conflict: no name, nothing attached.
    idr_t other;
    // The name aims this list at the entry the unnamed one went into, where D10 already has 0.8,
    // so 1.0 cannot be merged.
    fill(&other, "Default", 1.0);
    // Detaching first makes the null check below mean that the hook attached nothing. Otherwise
    // the earlier attachment would still be there.
    layer->attr.drills = nullptr;
    ASSERT_EQ(hook_attach_drill_list(&seven, &other, &name), 0);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(layer->attr.drills, nullptr);
    idr_clear(&unnamed);
    idr_clear(&other);
}

TEST_F(HookTableTest, ReferencesWalkTheLayersAndNegativeImagesFlip) {
    EXPECT_EQ(layer_ref_first(), nullptr);
    layer_ref_t ref{};
    // No layer exists at this point, as the walk above shows, so the call has to make layer 3
    // itself and fill in the reference.
    ASSERT_EQ(layer_set_negative(&ref, 3, 1), 0);
    EXPECT_EQ(ref.number, 3);
    add(4);
    layer_t* three = nullptr;
    EXPECT_EQ(0, layer_find(3, &three));
    EXPECT_EQ(arr_polarity_200(&three->image), 1);
    ASSERT_EQ(layer_set_negative(&ref, 3, 0), 0);
    EXPECT_EQ(arr_polarity_200(&three->image), 0);

    const layer_ref_t* first = layer_ref_first();
    ASSERT_NE(first, nullptr);
    // Layer 3 was made before layer 4, so creation order and number order agree here and the walk
    // fits both.
    EXPECT_EQ(first->number, 3);
    const layer_ref_t* next = layer_ref_next(first);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->number, 4);
    EXPECT_EQ(layer_ref_next(next), nullptr);
    layer_ref_t* found = nullptr;
    // An unknown number is not an error: the status is 0 and the pointer is null.
    ASSERT_EQ(layer_ref_by_number(99, &found), 0);
    EXPECT_EQ(found, nullptr);
}

TEST_F(HookTableTest, SetUpReplacesWhateverTheSlotsHeld) {
    hook_table_t table;
    // The table starts with a non-null pointer in each slot, so a slot that the set-up forgets to
    // empty shows up below. The pointer has the wrong function type and is only compared, never
    // called.
    for (hook_fn_t& slot : table.slots)
        slot = reinterpret_cast<hook_fn_t>(&HookTableTest::fill);
    hook_table_init(&table);
    for (int32_t slot = 0; slot < HOOK_SLOTS; ++slot) {
        const bool installed =
            slot == HOOK_LAYER_REF || slot == HOOK_ATTACH_DRILL_LIST || slot == HOOK_ADD_FLASH;
        EXPECT_EQ(table.slots[slot] != nullptr, installed) << "slot " << slot;
    }
    // Two separately initialised tables hold the same function, so the hook does not belong to one
    // table.
    EXPECT_EQ(hook_table_layer_ref(&table), hook_table_layer_ref(&db()->hooks));
    // Release leaves the table as it is: the hooks are the engine's own functions.
    hook_table_release(&table);
    EXPECT_NE(hook_table_add_flash(&table), nullptr);
    hook_table_init(nullptr); // does nothing, and does not crash
    EXPECT_EQ(hook_table_layer_ref(nullptr), nullptr);
}
