// The radix order of doubles against a stable comparison sort: signs, zeros of both signs,
// infinities, subnormals, ties and large seeded lists.

#include "usrcl/utility/radix_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

using usrcl::utility::ascending_places;

// The reference order: the result lists indices into the values, not the values. Starting from 0,
// 1, 2, ... and sorting stably leaves equal numbers in ascending order of index, so there is
// exactly one right answer to compare with.
std::vector<std::uint32_t> stable_places(const std::vector<double>& values) {
    std::vector<std::uint32_t> places(values.size());
    std::iota(places.begin(), places.end(), 0u);
    std::stable_sort(places.begin(), places.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return values[a] < values[b]; });
    return places;
}

// No list here mixes -0 and +0, which the reference treats as a tie and the radix order does not;
// they have a test of their own. In the last case the numbers lie 4, 0 and 1 steps of the double
// spacing above 1.0, so only the lowest byte can order them, as places 1, 2, 0. The ties case must
// give 1, 3, 5, 0, 2, 4.
TEST(RadixOrder, OrdersAsAStableSortOfTheNumbers) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    constexpr double least = std::numeric_limits<double>::min();
    const struct {
        const char* what;
        std::vector<double> values;
    } cases[] = {
        {"nothing", {}},
        {"one", {3.5}},
        {"already in order", {-2.0, -1.0, 0.0, 1.0, 2.0}},
        {"reversed", {5.0, 4.0, 3.0, 2.0, 1.0}},
        {"negative below positive", {1.0, -1.0, 0.5, -0.5, -100.0, 100.0}},
        {"the larger magnitude of negatives first", {-1.0, -1e300, -1e-300, -2.0}},
        {"infinities at the ends", {0.0, inf, -inf, 1e308, -1e308}},
        {"subnormals between zero and the least normal",
         {least, tiny, -tiny, 0.0, -least, 2.0 * tiny}},
        {"ties keep their places' order", {2.0, 1.0, 2.0, 1.0, 2.0, 1.0}},
        {"keys differing in their lowest byte only", {1.0 + 4 * 2.2e-16, 1.0, 1.0 + 2.2e-16}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ascending_places(c.values), stable_places(c.values)) << c.what;
}

TEST(RadixOrder, ZeroOfEitherSignKeepsTheNumbersOrder) {
    // -0 and +0 are equal numbers; the order puts -0 first, which a comparison sort allows.
    const std::vector<double> values = {0.0, -0.0, 1.0, -1.0};
    const std::vector<std::uint32_t> places = ascending_places(values);
    // Stops before front() and back() would be called on an empty result.
    ASSERT_EQ(places.size(), values.size());
    for (std::size_t i = 1; i < places.size(); ++i)
        EXPECT_LE(values[places[i - 1]], values[places[i]]);
    // Only the ends are fixed, -1.0 from place 3 and 1.0 from place 2. The two zeros between them
    // may stand either way round, as the loop accepts equal neighbours.
    EXPECT_EQ(places.front(), 3u);
    EXPECT_EQ(places.back(), 2u);
}

// The range covers both signs, and the fixed seed keeps the lists the same from run to run.
TEST(RadixOrder, LargeSeededListsOfHeights) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> height(-50.0, 150.0);
    // At 200000 entries the places no longer fit in 16 bits, which the short lists above could not
    // show.
    for (const std::size_t size : {1000u, 200000u}) {
        std::vector<double> values(size);
        for (double& v : values)
            v = height(random);
        // Repeats, as the lowest heights of the pieces of one stroke's outline are.
        for (std::size_t i = 0; i + 1 < size; i += 7)
            values[i + 1] = values[i];
        EXPECT_EQ(ascending_places(values), stable_places(values)) << size;
    }
}

} // namespace
