#pragma once

// Values and points halfway between two others, formed from the smaller value upward so that
// the sum of two large coordinates never overflows and equal inputs come back exactly.

#include "engine/element/elem_records.h"
#include "engine/element/ielem_records.h"

#include <cstdint>

inline double halfway(double a, double b) {
    return a < b ? a + (b - a) / 2.0 : b + (a - b) / 2.0;
}

inline pt_t pt_halfway(pt_t a, pt_t b) {
    return {halfway(a.x, b.x), halfway(a.y, b.y)};
}

// The integer forms: the span is taken in 64 bits, so corners far apart cannot overflow, and
// the half is truncated toward the lower value.
inline int32_t ihalfway(int32_t a, int32_t b) {
    const int64_t lo = a < b ? a : b;
    const int64_t hi = a < b ? b : a;
    return static_cast<int32_t>(lo + (hi - lo) / 2);
}

inline ipt_t ipt_halfway(ipt_t a, ipt_t b) {
    return {ihalfway(a.x, b.x), ihalfway(a.y, b.y)};
}
