// The one arc sweep and chord walk that readers, writers, the view, the run and the simulators
// share: ends that meet make a whole circle for an arc but nothing for a single quadrant, and
// the chord ends lie on the arc, evenly spaced, the first and last where the arc starts and ends.
#include "usrcl/geometric2/arc_sweep.h"

#include "usrcl/math/pi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

namespace geo = usrcl::geometric;
using usrcl::math::kPi;

struct SweepCase {
    const char* what;
    double raw;
    double same;
    double whole_turn;
    double within_turn;
};

const SweepCase kSweeps[] = {
    {"a quarter turn stays", kPi / 2, 0, kPi / 2, kPi / 2},
    {"a negative quarter goes the long way", -kPi / 2, 0, 3 * kPi / 2, 3 * kPi / 2},
    {"ends that meet", 0, 0, 2 * kPi, 0},
    {"ends within rounding of each other", 1e-13, 1e-12, 2 * kPi + 1e-13, 1e-13},
    {"ends that differ by more than rounding", 1e-6, 1e-12, 1e-6, 1e-6},
    {"almost a whole turn backwards", -2 * kPi + 0.25, 0, 0.25, 0.25},
    {"more than a turn is kept by the arc, folded by the quadrant", 2.5 * kPi, 0, 2.5 * kPi,
     0.5 * kPi},
};

TEST(ArcSweep, WholeTurnsMakeMeetingEndsACircleAndQuadrantsNothing) {
    for (const SweepCase& c : kSweeps) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.whole_turn, geo::whole_turn_sweep(c.raw, c.same), 1e-12);
        EXPECT_NEAR(c.within_turn, geo::sweep_within_turn(c.raw), 1e-12);
        const double within = geo::sweep_within_turn(c.raw);
        EXPECT_GE(within, 0.0);
        EXPECT_LT(within, 2 * kPi);
    }
}

TEST(ArcSweep, ChordEndsLieOnTheArcEvenlyFromItsStartToItsEnd) {
    struct Case {
        double a0, sweep;
        int n;
    };
    const Case cases[] = {{0, kPi / 2, 4}, {kPi, -3 * kPi / 2, 7}, {-1, 2 * kPi, 1}};
    const double cx = 3, cy = -2, r = 1.5;
    for (const Case& c : cases) {
        std::vector<int> seen;
        geo::for_each_chord_end(cx, cy, r, c.a0, c.sweep, c.n, 0, c.n,
                                [&](int k, double x, double y) {
                                    seen.push_back(k);
                                    EXPECT_NEAR(r, std::hypot(x - cx, y - cy), 1e-12);
                                    const double a = c.a0 + c.sweep * k / c.n;
                                    EXPECT_NEAR(cx + r * std::cos(a), x, 1e-12);
                                    EXPECT_NEAR(cy + r * std::sin(a), y, 1e-12);
                                });
        ASSERT_EQ(static_cast<std::size_t>(c.n) + 1, seen.size());
        for (int k = 0; k <= c.n; ++k)
            EXPECT_EQ(k, seen[static_cast<std::size_t>(k)]);
    }
}

TEST(ArcSweep, AChosenRangeOfEndsIsWalkedAndAnEmptyOneNotAtAll) {
    std::vector<int> inner;
    geo::for_each_chord_end(0.0, 0.0, 1.0, 0.0, kPi, 5, 1, 4,
                            [&](int k, double, double) { inner.push_back(k); });
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), inner);
    int calls = 0;
    geo::for_each_chord_end(0.0, 0.0, 1.0, 0.0, kPi, 1, 1, 0,
                            [&](int, double, double) { ++calls; });
    EXPECT_EQ(0, calls);
}

} // namespace
