// Clear regions paired with the dark regions holding them.

#include "Utils/gerber_region_pairs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TRegionOutline;
using Pairs = std::vector<std::pair<int, int>>;

TRegionOutline square(double x, double y, double side) {
    TRegionOutline o;
    o.points = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
    o.min_x = x;
    o.min_y = y;
    o.max_x = x + side;
    o.max_y = y + side;
    return o;
}

TEST(GerberRegionPairs, EachClearRegionGoesToTheFirstDarkRegionHoldingIt) {
    // Dark 1 holds clear 2 only; dark 2 (larger, later) holds clears 1 and 2 and 3 (not 4,
    // which overlaps its edge); clear 2 stays with dark 1.
    const std::vector<TRegionOutline> dark = {square(10, 10, 5), square(0, 0, 50)};
    const std::vector<TRegionOutline> clear = {square(30, 30, 2), square(11, 11, 1),
                                               square(2, 40, 3), square(48, 0, 5)};
    Pairs pairs;
    cutils::PairClearRegions(dark, clear, pairs);
    EXPECT_EQ(pairs, (Pairs{{2, 1}, {3, 2}, {1, 2}}));
}

TEST(GerberRegionPairs, ManyScatteredHolesEachFindTheirPour) {
    // A pour per column of a 60 x 60 field of holes: the grid must hand every hole to its pour.
    std::vector<TRegionOutline> dark, clear;
    for (int col = 0; col < 60; ++col) {
        TRegionOutline pour = square(col * 10.0, 0, 9.5);
        pour.points = {{pour.min_x, 0}, {pour.max_x, 0}, {pour.max_x, 600}, {pour.min_x, 600}};
        pour.max_y = 600;
        dark.push_back(pour);
    }
    for (int col = 0; col < 60; ++col)
        for (int r = 0; r < 60; ++r)
            clear.push_back(square(col * 10.0 + 1, r * 10.0 + 1, 2));
    Pairs pairs;
    cutils::PairClearRegions(dark, clear, pairs);
    ASSERT_EQ(pairs.size(), clear.size());
    for (const auto& [c, d] : pairs)
        EXPECT_EQ((c - 1) / 60, d - 1);
}

TEST(GerberRegionPairs, DegenerateOutlinesAreLeftAlone) {
    TRegionOutline line = square(0, 0, 10);
    line.points.resize(2);
    TRegionOutline empty;
    Pairs pairs;
    cutils::PairClearRegions({line, square(0, 0, 10)}, {empty, square(1, 1, 1)}, pairs);
    EXPECT_EQ(pairs, (Pairs{{2, 2}}));
}

TEST(GerberRegionPairs, StackedRegionsStopAtTheWorkBudget) {
    // Thousands of identical regions on one spot: each dark one would look at every clear one.
    // The walk stops after the budget; what it paired by then is kept.
    const std::vector<TRegionOutline> dark(3000, square(0, 0, 10));
    const std::vector<TRegionOutline> clear(3000, square(0, 0, 10));
    Pairs pairs;
    cutils::PairClearRegions(dark, clear, pairs, 1000000);
    EXPECT_TRUE(pairs.empty()); // the same outline is not strictly inside itself
    std::vector<TRegionOutline> inner(3000, square(1, 1, 2));
    cutils::PairClearRegions(dark, inner, pairs, 1000000);
    EXPECT_EQ(pairs.size(), 3000u); // the first dark region takes them all within budget
}

TEST(GerberRegionPairs, APourWithManyCornersHoldsItsHoles) {
    // A round pour of 720 corners (tested through its edge rows) with holes inside, holes
    // across its edge and holes outside.
    TRegionOutline pour;
    for (int k = 0; k < 720; ++k) {
        const double a = 2 * 3.141592653589793 * k / 720;
        pour.points.emplace_back(50 * std::cos(a), 50 * std::sin(a));
    }
    pour.min_x = pour.min_y = -50;
    pour.max_x = pour.max_y = 50;
    std::vector<TRegionOutline> holes;
    for (int i = -6; i <= 5; ++i)
        for (int j = -6; j <= 5; ++j)
            holes.push_back(square(i * 8.0 + 1, j * 8.0 + 1, 2));
    Pairs pairs;
    cutils::PairClearRegions({pour}, holes, pairs);
    std::size_t expected = 0;
    for (const TRegionOutline& h : holes) {
        bool inside = true;
        for (const auto& p : h.points)
            inside = inside && std::hypot(p.x(), p.y()) < 49.9;
        expected += inside ? 1 : 0;
    }
    EXPECT_EQ(pairs.size(), expected);
    EXPECT_GT(expected, 60u);
    EXPECT_LT(expected, holes.size());
}

} // namespace
