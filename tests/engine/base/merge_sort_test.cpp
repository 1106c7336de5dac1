// The merge sorts: ordered and stable for every size and shape of input, the comparison read as
// qsort reads it.

#include "engine/base/merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using keyed_t = std::pair<int, int>; // key, position before the sort

int by_key(const keyed_t& a, const keyed_t& b) {
    return a.first < b.first ? -1 : a.first > b.first ? 1 : 0;
}

TEST(MergeSort, OrdersLikeAStableSortForEverySize) {
    std::mt19937 random(11);
    for (size_t count : {0u, 1u, 2u, 3u, 7u, 64u, 1000u, 4097u}) {
        // Few distinct keys, so that equal keys are common and their order shows.
        std::uniform_int_distribution<int> key(0, static_cast<int>(count / 8) + 1);
        std::vector<keyed_t> items;
        for (size_t i = 0; i < count; ++i)
            items.emplace_back(key(random), static_cast<int>(i));
        std::vector<keyed_t> expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const keyed_t& a, const keyed_t& b) { return a.first < b.first; });
        std::vector<keyed_t> scratch(count);
        merge_sort(items.data(), items.size(), scratch.data(), by_key);
        EXPECT_EQ(items, expected) << count << " items";
    }
}

// Inputs that already hold runs, which the run sort takes as they stand: ascending, descending
// (with equal keys inside, which must not be turned around), both halves of a contour, saw teeth
// and plain noise; few distinct keys, so that the order of equal keys shows.
TEST(MergeSort, RunSortOrdersLikeAStableSortForEveryShape) {
    std::mt19937 random(5);
    const auto shapes = {"ascending", "descending", "organ pipe", "saw", "noise", "plateaus"};
    for (size_t count : {0u, 1u, 2u, 15u, 16u, 17u, 100u, 1000u, 5003u}) {
        for (const std::string shape : shapes) {
            std::vector<keyed_t> items;
            const int n = static_cast<int>(count);
            for (int i = 0; i < n; ++i) {
                int key = 0;
                if (shape == "ascending")
                    key = i / 3;
                else if (shape == "descending")
                    key = (n - i) / 3;
                else if (shape == "organ pipe")
                    key = std::min(i, n - i) / 2;
                else if (shape == "saw")
                    key = (i % 37) / 2 + (i / 37) % 3;
                else if (shape == "noise")
                    key = static_cast<int>(random() % (count / 4 + 1));
                else
                    key = (i / 50) % 2 == 0 ? i / 50 : 7;
                items.emplace_back(key, i);
            }
            std::vector<keyed_t> expected = items;
            std::stable_sort(expected.begin(), expected.end(),
                             [](const keyed_t& a, const keyed_t& b) { return a.first < b.first; });
            std::vector<keyed_t> scratch(count);
            run_merge_sort(items.data(), items.size(), scratch.data(), by_key);
            EXPECT_EQ(items, expected) << count << " items, " << shape;
        }
    }
}

} // namespace
