// The areas of stored regions measured in rooms of their own (litem_region_area_in): bit for bit
// the areas of litem_region_area, on one thread and on several at once, for the regions the
// outline command stores from a dense corpus layer.
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "tests/engine/outline/engine_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

class RegionAreaThreads : public EngineFixture<::testing::Test> {
protected:
    // The layer's items of the root group's arrays, in order.
    static std::vector<litem_t*> items_of(int32_t number) {
        std::vector<litem_t*> items;
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(number, &layer));
        const arr_group_t* root = layer ? layer_root_group(layer) : nullptr;
        for (arr_t* a = root ? root->head : nullptr; a; a = a->next)
            for (litem_t* item = a->shape ? lshape_first(a->shape) : nullptr; item;
                 item = litem_next(item))
                items.push_back(item);
        return items;
    }

    // The copper of a corpus layer outlined with the offset folded in, into layer 2; false
    // when the file is missing.
    bool outline_corpus_layer(const std::string& relative, double grid) {
        if (!load_gerber_layer(1, kicad_corpus(relative), &messages))
            return false;
        EXPECT_EQ(0, outline_plain(grid, 0.1, 2, &messages));
        return true;
    }
};

bool same_bits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(RegionAreaThreads, TracedRegionsGiveTheAreasOfTheSharedWalkOnSeveralThreads) {
    if (!outline_corpus_layer("interf_u/rs274x/interf_u-F_Cu.gbr", 0.005))
        GTEST_SKIP() << "corpus file missing";
    const std::vector<litem_t*> items = items_of(2);
    std::vector<double> shared;
    for (litem_t* item : items) {
        double area = 0;
        EXPECT_EQ(0, litem_region_area(item, &area));
        shared.push_back(area);
    }
    ASSERT_GT(items.size(), 100U); // the board's islands and holes
    // One room on this thread.
    region_walk_t room;
    for (size_t i = 0; i < items.size(); ++i) {
        double area = -1;
        ASSERT_TRUE(litem_region_area_in(items[i], &room, &area)) << "region " << i;
        EXPECT_TRUE(same_bits(area, shared[i]))
            << "region " << i << ": " << area << " vs " << shared[i];
    }
    // Four threads at once, the regions dealt out in turn.
    constexpr size_t THREADS = 4;
    std::vector<double> areas(items.size(), -1);
    std::vector<char> measured(items.size(), 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            region_walk_t own;
            for (size_t i = t; i < items.size(); i += THREADS)
                measured[i] = litem_region_area_in(items[i], &own, &areas[i]);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(measured[i]) << "region " << i;
        EXPECT_TRUE(same_bits(areas[i], shared[i])) << "region " << i;
    }
}

TEST_F(RegionAreaThreads, ItemsThatAreNoRegionMeasureNothing) {
    if (!load_gerber_layer(1, kicad_corpus("interf_u/rs274x/interf_u-F_Cu.gbr"), &messages))
        GTEST_SKIP() << "corpus file missing";
    region_walk_t room;
    size_t flashes = 0;
    for (litem_t* item : items_of(1)) {
        if (litem_is_region(item))
            continue;
        double area = -1;
        EXPECT_TRUE(litem_region_area_in(item, &room, &area));
        EXPECT_EQ(0.0, area);
        ++flashes;
    }
    EXPECT_GT(flashes, 0U);
}

} // namespace
