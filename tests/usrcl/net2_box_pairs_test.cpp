// The grid search for overlapping boxes must find exactly the pairs that testing all pairs
// finds.

#include "usrcl/geometric2/net2_box_pairs.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using usrcl::geometric::drect2;
using usrcl::geometric::net2_detail::overlapping_box_pairs;
using Pairs = std::vector<std::pair<unsigned, unsigned>>;

// Each pair is tested once with i < j and comes out in ascending order of i, then j. The tests
// compare whole vectors, so the grid search has to match this order too and must not report a pair
// twice when two boxes share several cells.
Pairs all_pairs(const std::vector<drect2>& boxes) {
    Pairs out;
    // Only the return value of intersect matters here; the common rectangle is an output it needs
    // and is not read.
    drect2 common;
    for (unsigned i = 0; i < boxes.size(); ++i) {
        for (unsigned j = i + 1; j < boxes.size(); ++j) {
            if (intersect(boxes[i], boxes[j], common))
                out.emplace_back(i, j);
        }
    }
    return out;
}

TEST(Net2BoxPairs, GridFindsThePairsThatTestingAllPairsFinds) {
    // The fixed seed makes each run use the same boxes, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-50.0, 50.0);
    std::uniform_real_distribution<double> small(0.0, 3.0);
    std::uniform_real_distribution<double> long_side(20.0, 120.0);
    for (int round = 0; round < 5; ++round) {
        std::vector<drect2> boxes;
        for (int k = 0; k < 400; ++k) {
            const double x = place(random), y = place(random);
            const bool long_box = k % 37 == 0;
            const double w = long_box ? long_side(random) : small(random);
            // Long boxes with an odd k are long both ways and those with an even k are wide and
            // low: k = 37 gives the first kind, k = 74 the second.
            const double h = long_box && k % 2 ? long_side(random) : small(random);
            boxes.push_back(drect2(x, y, x + w, y + h));
        }
        // Touching boxes, a point, a repeated box.
        boxes.push_back(drect2(0, 0, 1, 1));
        boxes.push_back(drect2(1, 0, 2, 1));
        boxes.push_back(drect2(0.5, 0.5, 0.5, 0.5));
        // Equal boxes stay separate entries, so this one pairs with the first unit box and with
        // everything that box meets.
        boxes.push_back(drect2(0, 0, 1, 1));
        const Pairs expected = all_pairs(boxes);
        EXPECT_EQ(overlapping_box_pairs<double>(boxes), expected);
    }
}

// With a limit, exactly the pairs whose lower index is below it, as a pass that re-tests only
// its new boxes asks for them.
TEST(Net2BoxPairs, LimitKeepsThePairsOfTheFirstBoxes) {
    std::mt19937 random(13);
    std::uniform_real_distribution<double> place(-30.0, 30.0);
    std::uniform_real_distribution<double> small(0.0, 3.0);
    std::uniform_real_distribution<double> long_side(20.0, 60.0);
    std::vector<drect2> boxes;
    for (int k = 0; k < 600; ++k) {
        const double x = place(random), y = place(random);
        const bool long_box = k % 29 == 0;
        boxes.push_back(
            drect2(x, y, x + (long_box ? long_side(random) : small(random)), y + small(random)));
    }
    const Pairs every = all_pairs(boxes);
    // The limits include both ends of the range. Zero asks for no pairs; 599 already asks for all
    // of them, since the lower index of a pair among 600 boxes is at most 598; and 5000 lies
    // beyond the number of boxes.
    for (std::size_t limit : {0u, 1u, 17u, 300u, 599u, 600u, 5000u}) {
        Pairs expected;
        for (const auto& p : every)
            if (p.first < limit)
                expected.push_back(p);
        EXPECT_EQ(overlapping_box_pairs<double>(boxes, limit), expected) << limit;
    }
}

TEST(Net2BoxPairs, HatchOfLongBoxesOverSmallOnes) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(0.0, 100.0);
    std::uniform_real_distribution<double> small(0.0, 0.3);
    // Many small boxes keep the cells small, so that every line of the hatch covers many cells.
    std::vector<drect2> boxes;
    for (int k = 0; k < 40; ++k) {
        const double at = 2.5 * k + small(random);
        boxes.push_back(drect2(0, at, 100, at + 0.01));                    // horizontal line
        boxes.push_back(drect2(at, 0, at + 0.01, 100));                    // vertical line
        boxes.push_back(drect2(at / 2, at / 2, at / 2 + 30, at / 2 + 30)); // diagonal line
    }
    for (int k = 0; k < 4000; ++k) {
        const double x = place(random), y = place(random);
        boxes.push_back(drect2(x, y, x + small(random), y + small(random)));
    }
    const Pairs expected = all_pairs(boxes);
    // This guards against a comparison of two nearly empty lists. The 40 horizontal and 40
    // vertical lines alone cross in 1600 pairs.
    EXPECT_GT(expected.size(), 1000u);
    EXPECT_EQ(overlapping_box_pairs<double>(boxes), expected);
}

TEST(Net2BoxPairs, BoxesWithNaNOrInfiniteSidesAreHandled) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<drect2> boxes = {drect2(0, 0, 1, 1), drect2(nan, 0, 1, 1),
                                       drect2(-inf, -inf, inf, inf), drect2(0.5, 0.5, 2, 2)};
    // Box 1 has a NaN side and belongs to no pair, not even with the infinite box 2. The other
    // three boxes all overlap each other.
    EXPECT_EQ(overlapping_box_pairs<double>(boxes), (Pairs{{0, 2}, {0, 3}, {2, 3}}));
    EXPECT_TRUE(overlapping_box_pairs<double>(std::vector<drect2>{}).empty());
}

} // namespace
