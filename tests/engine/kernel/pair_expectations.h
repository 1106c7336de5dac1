#pragma once

// Expectations shared by the element-pair tests: the pair of nearest points a distance
// operation leaves in its point vector, first element's point first.

#include "engine/element/point_vector.h"

#include <gtest/gtest.h>

inline void expect_pair(const ptvec_t& v, pt_t first, pt_t second, double tol = 1e-9) {
    ASSERT_GE(v.count, 2);
    EXPECT_NEAR(v.pts[0]->x, first.x, tol);
    EXPECT_NEAR(v.pts[0]->y, first.y, tol);
    EXPECT_NEAR(v.pts[1]->x, second.x, tol);
    EXPECT_NEAR(v.pts[1]->y, second.y, tol);
}
