#include "engine/element/grid_angles.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace {

// Every grid angle of a whole turn and one past it, read twice (computed, then from the table),
// is the library's cosine and sine of k * step to the last bit.
void expect_exact(double step) {
    grid_angles_t* table = grid_angles_t::of(step);
    ASSERT_NE(table, nullptr) << step;
    const auto last = static_cast<int64_t>(K_2PI / step) + 2;
    for (int pass = 0; pass < 2; ++pass)
        for (int64_t k = 0; k <= last; ++k) {
            double c = 0, s = 0;
            table->at(k, &c, &s);
            const double t = static_cast<double>(k) * step;
            ASSERT_EQ(c, std::cos(t)) << step << " k " << k << " pass " << pass;
            ASSERT_EQ(s, std::sin(t)) << step << " k " << k << " pass " << pass;
        }
}

TEST(GridAngles, GivesTheLibrarysCosineAndSineOfEveryGridAngle) {
    for (double step : {0.7, 0.1, 0.013, 1e-3, K_PI / 32.0})
        expect_exact(step);
}

// A table given over to another step (more steps met than tables kept) holds nothing of the
// step before: the values of the new step only.
TEST(GridAngles, ATableTakenOverForAnotherStepHoldsOnlyItsAngles) {
    expect_exact(0.05);
    for (int i = 1; i <= 40; ++i)
        expect_exact(0.05 + 1e-4 * i);
    expect_exact(0.05);
    expect_exact(0.0499);
}

// A step asked again is handed its table, the one asked last or one asked before it, and a
// thread has tables of its own, whose angles are as exact.
TEST(GridAngles, AStepAskedAgainIsHandedItsTableOnItsOwnThread) {
    grid_angles_t* first = grid_angles_t::of(0.3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(grid_angles_t::of(0.3), first);
    grid_angles_t* second = grid_angles_t::of(0.31);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(grid_angles_t::of(0.3), first);
    EXPECT_EQ(grid_angles_t::of(0.31), second);
    bool own = false;
    std::thread([&own, first] {
        own = grid_angles_t::of(0.3) != first;
        expect_exact(0.3);
    }).join();
    EXPECT_TRUE(own);
    expect_exact(0.3);
}

// Steps whose turn holds more angles than a table keeps are left to the caller; none is 0.
TEST(GridAngles, TooFineOrNoStepGivesNoTable) {
    EXPECT_EQ(grid_angles_t::of(1e-6), nullptr);
    EXPECT_EQ(grid_angles_t::of(0.0), nullptr);
    EXPECT_EQ(grid_angles_t::of(-0.1), nullptr);
}

} // namespace
