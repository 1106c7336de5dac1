#pragma once

// Values and points halfway between two others, formed from the smaller value upward so that
// the sum of two large coordinates never overflows and equal inputs come back exactly.

#include "engine/element/elem_records.h"

inline double halfway(double a, double b) {
    return a < b ? a + (b - a) / 2.0 : b + (a - b) / 2.0;
}

inline pt_t pt_halfway(pt_t a, pt_t b) {
    return {halfway(a.x, b.x), halfway(a.y, b.y)};
}
