#pragma once

// The point at a distance from one point towards another, along the line through both (beyond
// the second when the distance is larger than their separation).

#include "engine/element/elem_records.h"

#include <cstdint>

// Points less than 1e-6 apart have no direction: 0xF001, the output unchanged.
[[nodiscard]] int32_t pt_toward(pt_t from, pt_t to, double distance, pt_t* out);
