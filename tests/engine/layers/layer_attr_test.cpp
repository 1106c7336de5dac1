// Layer attributes: kinds and their list positions, owned texts, marks and the selection, the keyed
// values, the pending aperture-set name, colours and switches.

#include "engine/layers/layer_attr.h"

#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_colours.h"
#include "engine/layers/layer_table.h"
#include "engine/layers/settings_layers.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace {

using LayerAttrTest = LayerDbTest;

// The drill kinds are scattered single values, so the numbers on both sides of them are tried too.
TEST(LayerKindTest, DrillKinds) {
    for (int32_t kind : {1009, 1018, 1019})
        EXPECT_EQ(layer_kind_is_drill(kind), 1) << kind;
    for (int32_t kind : {-1, 0, 1000, 1008, 1010, 1017, 1020, 2000})
        EXPECT_EQ(layer_kind_is_drill(kind), 0) << kind;
    EXPECT_EQ(layer_is_drill(nullptr), 0);
}

TEST(LayerKindTest, KindListPositions) {
    // The list closes the gaps between the ranges of kinds: 1022 at 22 is followed directly by
    // 1100 at 23, and 2000 comes at 26. Kind -1 has the last position, 28, so 29 is the first one
    // outside.
    const std::vector<std::pair<int32_t, int32_t>> positions = {
        {1000, 0}, {1009, 9}, {1022, 22}, {1100, 23}, {1102, 25}, {2000, 26}, {2001, 27}, {-1, 28}};
    for (auto [kind, index] : positions) {
        EXPECT_EQ(layer_kind_index(kind), index) << kind;
        EXPECT_EQ(layer_kind_of_index(index), kind) << index;
    }
    // Kinds outside the list fall to the first position; positions outside give no kind.
    EXPECT_EQ(layer_kind_index(5), 0);
    // Position 0 also belongs to kind 1000, so an index of 0 does not prove that the kind is in
    // the list: 5 gives 0, and 0 leads back to 1000.
    EXPECT_EQ(layer_kind_index(1023), 0);
    EXPECT_EQ(layer_kind_of_index(-1), -1);
    EXPECT_EQ(layer_kind_of_index(29), -1);
}

TEST_F(LayerAttrTest, TextsAreOwnedCopies) {
    layer_t* layer = add(1);
    char name[] = "top";
    ASSERT_EQ(layer_set_name(layer, name), 0);
    // Overwriting the caller's buffer shows that the layer holds a copy and not the pointer.
    std::strcpy(name, "xyz");
    EXPECT_STREQ(layer_name(layer), "top");
    ASSERT_EQ(layer_set_name(layer, ""), 0);
    EXPECT_STREQ(layer_name(layer), "");
    EXPECT_STREQ(layer_name(nullptr), "");
}

TEST_F(LayerAttrTest, SourceIsReplacedOnlyWhenItDiffers) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_set_source(layer, "/data/top.gbr"), 0);
    const char* first = layer->attr.source;
    ASSERT_EQ(layer_set_source(layer, "/data/top.gbr"), 0);
    // The pointers are compared, not the texts: an equal path must leave the stored buffer in
    // place. The pointer in first is not used once a different path has been set.
    EXPECT_EQ(layer->attr.source, first);
    ASSERT_EQ(layer_set_source(layer, "/data/bottom.gbr"), 0);
    EXPECT_STREQ(layer_source(layer), "/data/bottom.gbr");
    // A null source removes the text, and the getter still returns an empty string instead of
    // null.
    ASSERT_EQ(layer_set_source(layer, nullptr), 0);
    EXPECT_STREQ(layer_source(layer), "");
}

TEST_F(LayerAttrTest, KindAndDrill) {
    layer_t* layer = add(1);
    EXPECT_EQ(layer_kind(layer), LAYER_KIND_NONE);
    ASSERT_EQ(layer_set_kind(layer, 1018), 0);
    EXPECT_EQ(layer_kind(layer), 1018);
    EXPECT_EQ(layer_is_drill(layer), 1);
}

TEST_F(LayerAttrTest, SelectionMarksLiveLayersAsChanged) {
    for (int32_t n : {1, 2, 3, 4, 7})
        add(n);
    layer_t* four = nullptr;
    ASSERT_EQ(layer_find(4, &four), 0);
    // The flag is set directly, so layer 4 stays in the database and four stays usable for the
    // check below.
    four->attr.flags |= LAYER_DELETED;
    // The text names layers 1, 3 and 4. Layer 4 is deleted and is passed over, which leaves 1 and
    // 3.
    ASSERT_EQ(layer_mark_selected("1,3-4"), 0);
    std::vector<int32_t> changed;
    for (layer_t* l = layer_first(); l; l = layer_next(l))
        if (layer_is_changed(l))
            changed.push_back(l->number);
    EXPECT_EQ(changed, (std::vector<int32_t>{1, 3}));
    // Layer 4 is tested through its own pointer, because a walk that skips deleted layers would
    // say nothing about it.
    EXPECT_EQ(layer_flags_test(four, LAYER_CHANGED), 0);

    ASSERT_EQ(layer_mark_selected("*"), 0);
    for (layer_t* l = layer_first(); l; l = layer_next(l))
        EXPECT_EQ(layer_is_changed(l), 1) << l->number;
    ASSERT_EQ(layer_clear_changed(layer_first()), 0);
    EXPECT_EQ(layer_is_changed(layer_first()), 0);
    EXPECT_EQ(layer_mark_selected(nullptr), ST_BAD_ARG);
}

TEST_F(LayerAttrTest, FlagsSetClearAndTestOnlyTheirBits) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_flags_set(layer, 0x30), 0);
    ASSERT_EQ(layer_mark_changed(layer), 0);
    ASSERT_EQ(layer_flags_clear(layer, 0x10), 0);
    // 0x30 together with the changed bit 0x400 is 0x430, and clearing 0x10 leaves 0x420. Setting
    // and clearing must keep the other bits.
    EXPECT_EQ(layer->attr.flags, 0x420u);
    EXPECT_EQ(layer_flags_test(layer, 0x10), 0);
    EXPECT_EQ(layer_flags_test(nullptr, 0x20), 0);
    EXPECT_EQ(layer_flags_set(nullptr, 1), ST_BAD_ARG);
}

TEST_F(LayerAttrTest, KeyedValuesKeepOneEntryPerKey) {
    layer_t* layer = add(1);
    // The value comes before the key: this stores 10 under key 5. The third call stores 12 under
    // the same key and replaces the 10, so two entries remain, for keys 5 and 6.
    ASSERT_EQ(layer_set_keyed_value(layer, 10, 5), 0);
    ASSERT_EQ(layer_set_keyed_value(layer, 11, 6), 0);
    ASSERT_EQ(layer_set_keyed_value(layer, 12, 5), 0);
    ASSERT_EQ(layer->attr.keyed.count, 2);
    EXPECT_EQ(keyrec_find(&layer->attr.keyed, 5)->values[0], 12);
    ASSERT_EQ(layer_keyed_reset(layer), 0);
    EXPECT_EQ(layer->attr.keyed.count, 0);
}

TEST_F(LayerAttrTest, PendingApertureSetName) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_set_pending_aptset(layer, "top_2"), 0);
    EXPECT_STREQ(layer->attr.pending_aptset, "top_2");
    ASSERT_EQ(layer_clear_pending_aptset(layer), 0);
    // Clearing leaves a null pointer, not an empty text.
    EXPECT_EQ(layer->attr.pending_aptset, nullptr);
}

TEST_F(LayerAttrTest, ResetReleasesTextsAndRestoresDefaults) {
    layer_t* layer = add(5);
    EXPECT_EQ(0, layer_set_name(layer, "n"));
    EXPECT_EQ(0, layer_set_source(layer, "s"));
    EXPECT_EQ(0, layer_set_pending_aptset(layer, "p"));
    EXPECT_EQ(0, layer_set_keyed_value(layer, 1, 1));
    EXPECT_EQ(0, layer_set_kind(layer, 1009));
    // The function gets only the attribute record and not the layer, so the default colour 3
    // checked below does not depend on the layer number 5. The second colours and the width index
    // go back to -1.
    layer_attr_reset(&layer->attr);
    EXPECT_EQ(layer->attr.name, nullptr);
    EXPECT_EQ(layer->attr.kind, LAYER_KIND_NONE);
    EXPECT_EQ(layer->attr.keyed.count, 0);
    EXPECT_EQ(layer->attr.display.colour[0][0], 3);
    EXPECT_EQ(layer->attr.display.colour[2][1], -1);
    EXPECT_EQ(layer->attr.width_index, -1);
}

TEST_F(LayerAttrTest, DefaultColourCyclesThroughSixteen) {
    // Numbers 16 apart share a colour: 17 gives 2 like 1, and 9990001 = 16 * 624375 + 1 does too.
    // Number 0 takes the colour of 16, and so does the negative -3.
    const std::vector<std::pair<int32_t, int32_t>> colours = {
        {1, 2}, {2, 3}, {7, 24}, {15, 26}, {16, 17}, {17, 2}, {0, 17}, {-3, 17}, {9990001, 2}};
    for (auto [number, colour] : colours) {
        // A layer on the stack is enough, as nothing but its number is filled in for the colour.
        layer_t layer{};
        layer.number = number;
        EXPECT_EQ(layer_default_colour(&layer), colour) << number;
    }
    EXPECT_EQ(layer_default_colour(nullptr), 1);
}

TEST_F(LayerAttrTest, KindColours) {
    const std::vector<std::pair<int32_t, int32_t>> colours = {
        {1000, 2}, {1009, 4}, {1017, 13}, {2000, 30}, {-1, 27}, {4, 2}, {1018, 3}, {77, 3}};
    for (auto [kind, colour] : colours)
        EXPECT_EQ(layer_kind_colour(kind), colour) << kind;
    layer_t* drill = add(3);
    EXPECT_EQ(0, layer_set_kind(drill, 1009));
    // The layer is looked up by number, and the result is the 4 listed above for kind 1009. There
    // is no layer 4, so that number gives -1.
    EXPECT_EQ(layer_colour_of_number(3), 4);
    EXPECT_EQ(layer_colour_of_number(4), -1);
}

TEST_F(LayerAttrTest, ColourPairsAndSwitches) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_set_first_colours(layer, 8), 0);
    ASSERT_EQ(layer_set_second_colours(layer, 9), 0);
    // The first index picks one of three colours, the second index the first or second colour of
    // its pair. Each setter fills one side for all three and leaves the other side alone.
    for (int32_t which = 0; which < 3; ++which) {
        EXPECT_EQ(layer_colour(layer, which), 8);
        EXPECT_EQ(layer->attr.display.colour[which][1], 9);
    }
    // An index past the three colours gives -1, but a null layer gives colour 1, the same as
    // layer_default_colour does for null.
    EXPECT_EQ(layer_colour(layer, 3), -1);
    EXPECT_EQ(layer_colour(nullptr, 0), 1);

    EXPECT_EQ(layer_switch_a(layer), 0);
    ASSERT_EQ(layer_set_switch_a(layer, 1), 0);
    // The switch keeps the number it is given; 2 is not reduced to 1.
    ASSERT_EQ(layer_set_switch_b(layer, 2), 0);
    EXPECT_EQ(layer_switch_a(layer), 1);
    EXPECT_EQ(layer_switch_b(layer), 2);
    EXPECT_EQ(layer_switch_b(nullptr), 1);
    EXPECT_EQ(layer_set_switch_a(nullptr, 1), ST_BAD_ARG);
}

TEST_F(LayerAttrTest, SingleColoursDisplayRecordAndSpareValue) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_set_colour_0(layer, 5), 0);
    ASSERT_EQ(layer_set_colour_1(layer, 6), 0);
    EXPECT_EQ(layer_colour_0(layer), 5);
    EXPECT_EQ(layer_colour_1(layer), 6);
    EXPECT_EQ(layer_colour_2(layer), layer->attr.display.colour[2][0]);
    EXPECT_EQ(layer_width_index(layer), -1);
    ASSERT_EQ(layer_set_spare_display(layer, 9), 0);
    EXPECT_EQ(layer_spare_display(layer), 9);

    char text[] = "pen 2";
    layer_display_t record{};
    record.text = text;
    record.colour[0][0] = 11;
    record.colour[2][1] = 13;
    record.switch_a = 1;
    // The whole record is taken over, so fields left at zero in it replace the layer's values too.
    // The text is copied, as the change to the local buffer below shows.
    ASSERT_EQ(layer_set_display(layer, &record), 0);
    text[0] = 'x';
    EXPECT_STREQ(layer->attr.display.text, "pen 2");
    EXPECT_EQ(layer_colour_0(layer), 11);
    EXPECT_EQ(layer->attr.display.colour[2][1], 13);
    EXPECT_EQ(layer_switch_a(layer), 1);
    // Set from its own record, the layer keeps its text.
    ASSERT_EQ(layer_set_display(layer, &layer->attr.display), 0);
    EXPECT_STREQ(layer->attr.display.text, "pen 2");
    EXPECT_EQ(layer_set_display(layer, nullptr), ST_BAD_ARG);

    ASSERT_EQ(layer_switch_a_off(layer), 0);
    ASSERT_EQ(layer_switch_b_on(layer), 0);
    EXPECT_EQ(layer_switch_a(layer), 0);
    EXPECT_EQ(layer_switch_b(layer), 1);
    ASSERT_EQ(layer_switch_b_off(layer), 0);
    EXPECT_EQ(layer_switch_b(layer), 0);
}

} // namespace

TEST_F(LayerAttrTest, ColoursFromATableEntryAndFromTheKindsEntry) {
    layer_t* layer = add(1);
    ASSERT_EQ(layer_set_second_colours(layer, 9), 0);
    colour3_t entry{};
    colour3_set(&entry, 4, 5, 6);
    // This writes the entry's 4, 5 and 6 as first colours only. The call further down,
    // layer_all_colours_from_table, writes them to both sides, so the 9 becomes 6.
    layer_colours_from_table(layer, &entry);
    EXPECT_EQ(layer_colour_1(layer), 5);
    EXPECT_EQ(layer->attr.display.colour[2][1], 9); // second colours kept
    layer_all_colours_from_table(layer, &entry);
    EXPECT_EQ(layer->attr.display.colour[2][1], 6);

    // The kind table is empty after set-up: nothing changes until it has the kind's entry.
    EXPECT_EQ(0, layer_set_kind(layer, 1004));
    layer_colours_from_kind(layer);
    EXPECT_EQ(layer_colour_0(layer), 4);
    setup_layers_t* table = setup_layers();
    // The count limits how many entries of the table are searched, so it has to be raised along
    // with filling in entry 0.
    table->kind_count = 1;
    table->kind[0].id = 1004;
    colour3_set(&table->kind[0].colours, 7, 8, 9);
    layer_colours_from_kind(layer);
    EXPECT_EQ(layer_colour_0(layer), 7);
    // The 9 is the third colour of the new entry and not the one set at the start, which had
    // become 6. The kind's entry therefore fills both sides of the pairs.
    EXPECT_EQ(layer->attr.display.colour[2][1], 9);
    // The entry was written into the shared set-up table, so the defaults are put back to keep
    // kind 1004 from showing up in later tests.
    setup_layers_defaults(table);
}
