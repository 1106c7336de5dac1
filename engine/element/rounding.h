#pragma once

// The engine's one rounding rule for turning millimetres into integer units: half away from
// zero, with a nudge of 1e-10 so that values a hair below a half are rounded away as well.

#include <cstdint>

// The rounded value as a double: exact for every magnitude a double holds as an integer.
double round_half_away(double v);
// The rounded value as an int32; values beyond the int32 range saturate at its ends instead of
// wrapping (converting an out-of-range double to an integer would be undefined).
int32_t iround(double v);
