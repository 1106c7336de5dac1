// Layers asked by number, and the layers that refer to an aperture set or a drill list.

#include "engine/layers/layer_refs.h"

#include "engine/base/status.h"
#include "engine/layers/engine_db.h"
#include "engine/layers/layer_colours.h"

#include "tests/engine/layers/layer_db_fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using LayerRefsTest = LayerDbTest;

// Sets up layers with an aperture set, a drill list, colours and switches, then asks for these by
// layer number, and in the other direction for the numbers of the layers that use a given set or
// list. The number queries never fail: a number without a layer yields fixed defaults.
TEST_F(LayerRefsTest, ByNumberGivesTheLayersValuesOrTheMissingDefaults) {
    aptfile_t* set = nullptr;
    ASSERT_EQ(aptfile_new(prj_aptsets(), "top", &set), 0);
    drlfile_t* drills = nullptr;
    ASSERT_EQ(drlfiles_new(prj_drill_lists(), &drills), 0);
    layer_t* layer = add(3);
    layer->attr.aptset = set;
    layer->attr.drills = drills;
    EXPECT_EQ(0, layer_set_first_colours(layer, 12));
    EXPECT_EQ(0, layer_switch_b_on(layer));

    EXPECT_EQ(layer_colour_of(3, 2), 12);
    // Switch a is 0 on this layer but 1 for a missing one, so it tells the two cases apart; switch
    // b gives 1 in both.
    EXPECT_EQ(layer_switch_a_of(3), 0);
    EXPECT_EQ(layer_switch_b_of(3), 1);
    EXPECT_EQ(layer_aptset_of(3), set);
    EXPECT_EQ(layer_drills_of(3), drills);

    EXPECT_EQ(layer_colour_of(4, 0), 0);
    EXPECT_EQ(layer_switch_a_of(4), 1);
    EXPECT_EQ(layer_switch_b_of(4), 1);
    EXPECT_EQ(layer_aptset_of(4), nullptr);
    EXPECT_EQ(layer_drills_of(4), nullptr);
}

TEST_F(LayerRefsTest, NumbersUsingASetOrListAreWrittenAsRuns) {
    aptfile_t* a = nullptr;
    aptfile_t* b = nullptr;
    ASSERT_EQ(aptfile_new(prj_aptsets(), "a", &a), 0);
    ASSERT_EQ(aptfile_new(prj_aptsets(), "b", &b), 0);
    drlfile_t* drills = nullptr;
    ASSERT_EQ(drlfiles_new(prj_drill_lists(), &drills), 0);
    // Internal numbers are seven digits long: the text has room for every number whole.
    for (int32_t n : {9990001, 2, 1, 3, 7, 9990002})
        add(n)->attr.aptset = a;
    add(5)->attr.aptset = b;
    layer_t* deleted = add(4);
    deleted->attr.aptset = a;
    // Number 4 directly follows the run 1-3, so a deleted layer counted by mistake would turn it
    // into 1-4.
    deleted->attr.flags |= LAYER_DELETED;
    add(6)->attr.drills = drills;

    std::string text;
    ASSERT_EQ(layer_numbers_using_aptfile(a, &text), 0);
    EXPECT_EQ(text, "1-3,7,9990001-9990002");
    ASSERT_EQ(layer_numbers_using_aptfile(b, &text), 0);
    EXPECT_EQ(text, "5");
    ASSERT_EQ(layer_numbers_using_drill_list(drills, &text), 0);
    EXPECT_EQ(text, "6");

    aptfile_t* unused = nullptr;
    ASSERT_EQ(aptfile_new(prj_aptsets(), "unused", &unused), 0);
    // The text still holds "6" from the call before, so an empty result shows that old content is
    // replaced.
    ASSERT_EQ(layer_numbers_using_aptfile(unused, &text), 0);
    EXPECT_EQ(text, "");
    ASSERT_EQ(layer_numbers_using_aptfile(nullptr, &text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(layer_numbers_using_drill_list(drills, nullptr), ST_BAD_ARG);
}

} // namespace
