// The bodies of the exported layer queries on the engine database: vacant number, total and
// deletion, and the database set up and released with the engine.

#include "engine/commands/commands.h"
#include "engine/layers/engine_db.h"

#include <gtest/gtest.h>

namespace {

class LayerQueriesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { engine_term(); }

    static void add(int32_t number) {
        layer_t* layer = nullptr;
        ASSERT_EQ(layer_get_or_new(number, &layer), 0);
    }
};

TEST_F(LayerQueriesTest, VacantTotalAndDeleteWorkOnTheCurrentTable) {
    int32_t vacant = 0;
    ASSERT_EQ(cmd_layer_vacant(&vacant), 0);
    EXPECT_EQ(vacant, 1);
    EXPECT_EQ(cmd_layer_total(), 0);

    add(1);
    add(2);
    add(4);
    add(9990001);
    ASSERT_EQ(cmd_layer_vacant(&vacant), 0);
    EXPECT_EQ(vacant, 3);
    EXPECT_EQ(cmd_layer_total(), 4);

    EXPECT_EQ(cmd_layer_delete(2), 0);
    EXPECT_EQ(cmd_layer_total(), 3);
    ASSERT_EQ(cmd_layer_vacant(&vacant), 0);
    EXPECT_EQ(vacant, 2);
    // A number no layer has changes nothing.
    EXPECT_EQ(cmd_layer_delete(77), 0);
    EXPECT_EQ(cmd_layer_total(), 3);
}

TEST_F(LayerQueriesTest, DeleteTakesTheFirstLayerOfANumber) {
    layer_t* older = nullptr;
    ASSERT_EQ(layer_get_or_new(5, &older), 0);
    layer_t* newer = nullptr;
    ASSERT_EQ(layer_new(layer_table(), &newer), 0);
    newer->number = 5;
    ASSERT_EQ(cmd_layer_delete(5), 0);
    layer_t* found = nullptr;
    ASSERT_EQ(layer_find(5, &found), 0);
    EXPECT_EQ(found, newer);
}

TEST_F(LayerQueriesTest, EngineStartingOverReleasesTheLayers) {
    add(1);
    add(3);
    engine_term();
    EXPECT_EQ(db()->count, 0);
    EXPECT_EQ(db()->current, nullptr);
    ASSERT_EQ(0, engine_init());
    EXPECT_EQ(cmd_layer_total(), 0);
    add(8);
    // A second init without a terminate releases what the first one left.
    ASSERT_EQ(0, engine_init());
    EXPECT_EQ(cmd_layer_total(), 0);
}

} // namespace
