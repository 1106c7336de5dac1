// The inline rounding the path builder uses in place of std::round: the same double, bit for
// bit and with the sign of zero, on halves, values a hair either side of a half, both signs,
// whole values past 2^52, infinities and a sweep of scaled coordinates as paths carry them.
#include "engine/element/rounding.h"
#include "tests/support/rounding_edge_cases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

uint64_t bits_of(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

void expect_as_library(double v) {
    EXPECT_EQ(bits_of(std::round(v)), bits_of(round_exact_half_away(v))) << v;
}

TEST(RoundExactHalfAway, GivesWhatTheLibraryGives) {
    for (const double v : test_support::rounding_edge_cases())
        expect_as_library(v);
}

TEST(RoundExactHalfAway, GivesWhatTheLibraryGivesOnScaledCoordinates) {
    // Millimetres scaled by 1e5 as the path builder scales them: fractions of every kind.
    for (int32_t i = -20000; i <= 20000; ++i) {
        const double mm = i * 0.0012345 + 0.000005;
        expect_as_library(mm * 100000.0);
        expect_as_library(-mm * 100000.0);
    }
}

TEST(RoundExactHalfAway, KeepsNaN) {
    EXPECT_TRUE(std::isnan(round_exact_half_away(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
