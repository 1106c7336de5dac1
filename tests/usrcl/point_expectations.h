#pragma once

// The point comparison the geometry tests share: both coordinates within a tolerance, the two
// points named in the failure message.

#include "usrcl/geometric2/point2.h"

#include <gtest/gtest.h>

namespace point_expectations {

inline void expect_near(const usrcl::geometric::dpoint2& actual,
                        const usrcl::geometric::dpoint2& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << actual << " vs " << expected;
}

} // namespace point_expectations
