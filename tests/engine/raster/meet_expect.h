#pragma once

// One of the rebuild's own intersections held against the kernel's (qvsct_points) for one pair
// of elements: the same status, the same count and the same points bit for bit.

#include "engine/kernel/intersection_dispatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// `meet(count, pts)` is the rebuild's answer for the pair (kind_a, a) and (kind_b, b). Returns
// the count, so that a caller can tell that points were compared.
template <class A, class B, class Meet>
int32_t expect_meet_as_kernel(uint32_t kind_a, const A& a, uint32_t kind_b, const B& b,
                              Meet meet, const char* name) {
    int32_t want_count = -1;
    pt_t want[2] = {};
    const int32_t want_status = qvsct_points(kind_a, &a, kind_b, &b, &want_count, want);
    int32_t count = -1;
    pt_t got[2] = {};
    const int32_t status = meet(&count, got);
    EXPECT_EQ(status, want_status) << name;
    EXPECT_EQ(count, want_count) << name;
    for (int32_t i = 0; i < count && i < want_count && i < 2; ++i)
        EXPECT_EQ(std::memcmp(&got[i], &want[i], sizeof(pt_t)), 0)
            << name << " point " << i << ": " << got[i].x << ", " << got[i].y << " against "
            << want[i].x << ", " << want[i].y;
    return count;
}
