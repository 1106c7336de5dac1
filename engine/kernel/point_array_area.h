#pragma once

// The area enclosed by the points of a growable micro-unit point array, in square drawing units.

#include "engine/kernel/point_pools.h"

// *out = the polygon area of the array's points (0 first); a null array or out does nothing.
[[nodiscard]] int32_t parr_area(const parr_t* array, double* out);
