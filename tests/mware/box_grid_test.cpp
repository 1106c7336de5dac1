// The grid over boxes: every box that meets a query box is visited (touching counts), whatever
// the boxes' shapes: points, flat and thin boxes, boxes across the whole extent, boxes with NaN
// corners and query boxes outside the extent.

#include "mware/arc_loop_crossing.h"
#include "mware/box_grid.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <set>

namespace {

using rect = usrcl::geometric::rect2<double>;

std::set<std::size_t> visited(const mware::box_grid& grid, const rect& query) {
    std::set<std::size_t> out;
    grid.any_near(query, [&](std::size_t k) {
        out.insert(k);
        return false;
    });
    return out;
}

TEST(BoxGrid, VisitsEveryBoxThatMeetsTheQuery) {
    std::mt19937 random(21);
    std::uniform_real_distribution<double> place(-50, 50), size(0, 3), unit(0, 1);
    for (int round = 0; round < 40; ++round) {
        std::vector<rect> boxes;
        for (int k = 0; k < 300; ++k) {
            const double x = place(random), y = place(random);
            const double pick = unit(random);
            if (pick < 0.05) // across the whole extent
                boxes.emplace_back(-60, y, 60, y + size(random));
            else if (pick < 0.15) // a point
                boxes.emplace_back(x, y, x, y);
            else
                boxes.emplace_back(x, y, x + size(random), y + size(random));
        }
        // A box with a NaN corner meets nothing here, though rects_meet, which takes the other
        // corner for it, may say otherwise: the pieces such boxes come from hold NaN
        // themselves and are never found crossing.
        const std::size_t with_nan = boxes.size();
        boxes.emplace_back(std::numeric_limits<double>::quiet_NaN(), 0, 1, 1);
        const mware::box_grid grid(boxes);
        for (int q = 0; q < 60; ++q) {
            const double x = place(random) * 1.4, y = place(random) * 1.4;
            const rect query(x, y, x + size(random), y + size(random));
            const std::set<std::size_t> seen = visited(grid, query);
            for (std::size_t k = 0; k < boxes.size(); ++k) {
                if (k != with_nan && mware::rects_meet(query, boxes[k])) {
                    ASSERT_EQ(seen.count(k), 1u) << "round " << round << " box " << k;
                }
            }
            EXPECT_EQ(seen.count(with_nan), 0u);
            EXPECT_LT(seen.size(), boxes.size() / 2); // the grid narrows the search
        }
    }
}

TEST(BoxGrid, FlatExtentsAndEmptyLists) {
    // All boxes on one horizontal line: the grid has one row.
    std::vector<rect> flat;
    for (int k = 0; k < 50; ++k)
        flat.emplace_back(k, 2, k + 0.5, 2);
    const mware::box_grid grid(flat);
    const std::set<std::size_t> near_ten = visited(grid, rect(10.25, 2, 10.25, 2));
    EXPECT_EQ(near_ten.count(10), 1u);
    EXPECT_LE(near_ten.size(), 4u);

    const mware::box_grid empty(std::vector<rect>{});
    EXPECT_TRUE(visited(empty, rect(0, 0, 1, 1)).empty());
    // A stop from the visit ends the query.
    int calls = 0;
    EXPECT_TRUE(grid.any_near(rect(0, 0, 60, 3), [&](std::size_t) { return ++calls == 3; }));
    EXPECT_EQ(calls, 3);
}

} // namespace
