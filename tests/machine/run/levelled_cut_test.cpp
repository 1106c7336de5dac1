// A straight cut over a height map as steps of one level each: every step within half the
// allowed rise of the surface along it, the steps end to end from the cut's start to its end,
// and a flat map leaves the cut whole between the grid lines it crosses.

#include "machine/run/levelled_cut.h"
#include "mware/height_map_apply.h"
#include "tests/mware/height_surfaces.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using machine_run::kLevelledStepRise;
using machine_run::LevelledCut;
using machine_run::TLevelledStep;

mware::height_map measured(const test_surfaces::surface& surface) {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map({0, 0, 100, 80}, 10, map));
    test_surfaces::measure(map, surface);
    return map;
}

struct Cut {
    double x0, y0, x1, y1;
};

// Cuts along X, along Y, across a diagonal, inside one cell, along a grid line and a point.
const Cut kCuts[] = {{1, 1, 99, 1},    {5, 2, 5, 78},    {0, 0, 100, 80}, {12, 13, 17, 18},
                     {0, 40, 100, 40}, {33, 44, 33, 44}, {90, 75, 3, 2}};

// The largest distance between the surface along each step (sampled) and the step's level.
double worst_error(const test_surfaces::surface& surface, const Cut& cut,
                   const std::vector<TLevelledStep>& steps) {
    double worst = 0, x = cut.x0, y = cut.y0;
    constexpr int kSamples = 20;
    for (const TLevelledStep& step : steps) {
        for (int s = 0; s <= kSamples; ++s) {
            const double f = static_cast<double>(s) / kSamples;
            const double px = x + f * (step.x - x), py = y + f * (step.y - y);
            worst = std::max(worst, std::fabs(surface(px, py) - step.height));
        }
        x = step.x;
        y = step.y;
    }
    return worst;
}

TEST(LevelledCut, OnATiltedPlaneEachStepIsWithinHalfTheRise) {
    const test_surfaces::surface plane = test_surfaces::tilted_plane();
    const mware::height_map map = measured(plane);
    for (const Cut& cut : kCuts) {
        SCOPED_TRACE(::testing::Message()
                     << cut.x0 << "," << cut.y0 << " to " << cut.x1 << "," << cut.y1);
        const std::vector<TLevelledStep> steps = LevelledCut(map, cut.x0, cut.y0, cut.x1, cut.y1);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.back().x, cut.x1);
        EXPECT_EQ(steps.back().y, cut.y1);
        EXPECT_LE(worst_error(plane, cut, steps), kLevelledStepRise / 2 + 1e-9);
        const double rise = std::fabs(plane(cut.x1, cut.y1) - plane(cut.x0, cut.y0));
        EXPECT_GE(static_cast<double>(steps.size()), std::floor(rise / kLevelledStepRise))
            << "no more rise in a step than allowed";
    }
}

TEST(LevelledCut, OnABowlEachStepIsWithinTheBilinearErrorMore) {
    const test_surfaces::bowl_shape shape = test_surfaces::default_bowl();
    const test_surfaces::surface bowl = test_surfaces::bowl(shape);
    const mware::height_map map = measured(bowl);
    // The bilinear surface is off the paraboloid by at most curvature * spacing^2 / 2 (a
    // quarter of the spacing squared in each direction).
    const double bilinear = shape.curvature * 10 * 10 / 2;
    for (const Cut& cut : kCuts) {
        const std::vector<TLevelledStep> steps = LevelledCut(map, cut.x0, cut.y0, cut.x1, cut.y1);
        EXPECT_LE(worst_error(bowl, cut, steps),
                  kLevelledStepRise / 2 + bilinear + mware::kDefaultLevellingTolerance)
            << cut.x0 << "," << cut.y0;
    }
}

TEST(LevelledCut, AFlatMapCutsOnlyAtTheGridLines) {
    const mware::height_map map = measured([](double, double) { return 0.25; });
    const struct {
        Cut cut;
        std::size_t steps;
    } cases[] = {{{1, 1, 99, 1}, 10}, {{12, 13, 17, 18}, 1}, {{5, 5, 25, 5}, 3}};
    for (const auto& c : cases) {
        const std::vector<TLevelledStep> steps =
            LevelledCut(map, c.cut.x0, c.cut.y0, c.cut.x1, c.cut.y1);
        EXPECT_EQ(steps.size(), c.steps) << c.cut.x0 << "," << c.cut.y0;
        for (const TLevelledStep& step : steps)
            EXPECT_DOUBLE_EQ(step.height, 0.25);
    }
}

} // namespace
