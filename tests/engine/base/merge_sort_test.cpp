// The merge sort: ordered and stable for every size, the comparison read as qsort reads it.

#include "engine/base/merge_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

} // namespace
