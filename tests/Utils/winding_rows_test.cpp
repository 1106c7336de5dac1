// The row index of a polygon's edges answers the strict all-inside test as the angle sum does.

#include "Utils/winding_rows.h"

#include "Utils/polygon_measures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

using usrcl::geometric::dpoint2;
using Points = std::vector<dpoint2>;

bool by_angles(const Points& points, const Points& polygon) {
    return cutils::geom_check_figure_in(points, polygon, true) == cutils::kAllInside;
}

bool by_rows(const Points& points, const Points& polygon) {
    std::size_t met = 0;
    return cutils::TWindingRows(polygon).AllInside(points, met);
}

// A star-shaped outline whose radius wanders, in either orientation; some are folded (a second
// turn), so winding numbers of two and minus one occur.
Points random_outline(std::mt19937& random, int corners, bool reversed, int turns) {
    std::uniform_real_distribution<double> radius(2.0, 10.0);
    Points outline;
    for (int k = 0; k < corners; ++k) {
        const double a = turns * 2 * 3.141592653589793 * k / corners;
        const double r = radius(random);
        outline.emplace_back(std::round(r * std::cos(a) * 8) / 8,
                             std::round(r * std::sin(a) * 8) / 8);
    }
    if (reversed)
        std::reverse(outline.begin(), outline.end());
    return outline;
}

TEST(WindingRows, AgreesWithTheAngleSumOnSeededOutlinesAndPoints) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-11.0, 11.0);
    for (int round = 0; round < 40; ++round) {
        const Points outline =
            random_outline(random, 40 + round * 5, round % 2 == 1, 1 + round % 3 / 2);
        Points probes;
        for (int i = 0; i < 300; ++i) // on the same eighth grid: vertices, levels and edges met
            probes.emplace_back(std::round(coordinate(random) * 8) / 8,
                                std::round(coordinate(random) * 8) / 8);
        probes.insert(probes.end(), outline.begin(), outline.begin() + 10);
        for (const dpoint2& p : probes)
            ASSERT_EQ(by_rows({p}, outline), by_angles({p}, outline))
                << "round " << round << " at " << p.x() << ", " << p.y();
    }
}

TEST(WindingRows, PointsOnEdgesAndOutsideTheHeightAreNotInside) {
    const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const struct {
        Points points;
        bool inside;
    } cases[] = {
        {{{5, 5}}, true},
        {{{5, 5}, {1, 9}}, true},
        {{{5, 0}}, false},      // on the bottom edge
        {{{10, 10}}, false},    // on a corner
        {{{0, 5}}, false},      // on an upright edge
        {{{5, 5}, {5, 11}}, false},
        {{{-1, 5}}, false},
        {{{5, -3}}, false},     // below every row
        {{}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(by_rows(c.points, square), c.inside);
        EXPECT_EQ(by_angles(c.points, square), c.inside);
    }
}

TEST(WindingRows, LevelOutlinesKeepTheIndexSmallAndAnswerRight) {
    // Every vertex on two levels: all edges share the rows they span.
    Points comb;
    for (int i = 0; i <= 200; ++i)
        comb.emplace_back(i, i % 2 == 0 ? 0.0 : 10.0);
    comb.emplace_back(200, -5);
    comb.emplace_back(0, -5);
    for (const dpoint2& p : Points{{0.5, -1}, {100.25, 3}, {100, 0}, {201, 1}})
        EXPECT_EQ(by_rows({p}, comb), by_angles({p}, comb)) << p.x() << ", " << p.y();
}

} // namespace
