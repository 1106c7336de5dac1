#pragma once

// Aperture records for tests: a type with its first two sizes and an angle, no names.

#include "engine/element/apt_record.h"

inline apt_t test_aperture(int32_t type, double s0, double s1 = 0, double angle = 0) {
    apt_t a{};
    a.type = type;
    a.size[0] = s0;
    a.size[1] = s1;
    a.angle = angle;
    return a;
}
