#pragma once

// Two real lines' intersection as the contour rebuild asks it (a corner's source with the scan
// line, two neighbouring pieces), the kernel's answer (qvsct_points of two lines) bit for bit
// at a fraction of its cost. Where the boxes meet, no end is shared and the lines are surely
// neither collinear nor parallel within the kernel's tolerances, the point is reckoned as the
// kernel reckons it, without its dispatch, its boxes' records or the lines' lengths (two
// hypot calls that only those tolerances need). Boxes surely apart, lines surely collinear or
// surely parallel meet nowhere; a shared end whose far ends surely lie off the other segment
// is the point. Every other pair is asked of the kernel.

#include "engine/element/elem_records.h"

#include <cstdint>

// qvsct_points(ELEM_LINE, &a, ELEM_LINE, &b, count, pts): 0 with 0 or 1 points.
[[nodiscard]] int32_t rline_meet(const line_t& a, const line_t& b, int32_t* count, pt_t pts[2]);
