#pragma once

// The distance between two integer points as the engine measures it everywhere: exact along
// the axes, otherwise the hypotenuse rounded half away from zero.

#include <cstdint>

int32_t ipt_hypot(int32_t dx, int32_t dy);
int32_t ipt_dist(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
