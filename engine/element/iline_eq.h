#pragma once

// Implicit lines through integer points, and where they meet circles, in integer units: the
// helpers of the integer element pairs.

#include "engine/element/ielem_records.h"
#include "engine/element/line_eq.h"

#include <cstdint>

// The line through two points, decided exactly on the integers: vertical {1, 0, -x1},
// horizontal {0, 1, -y1}, else {m, 1, -m x1 - y1} with m = -(y2 - y1) / (x2 - x1). Equal
// points: 0xF002 and a zero line.
[[nodiscard]] int32_t iline_eq_from_ipts(ipt_t p1, ipt_t p2, line_eq_t* out);
// The foot of the perpendicular from p, rounded; a degenerate line: 0xF002 and (0, 0).
[[nodiscard]] int32_t iline_eq_foot(ipt_t p, const line_eq_t& eq, ipt_t* out);
// Up to two points where the line meets the circle, rounded; two that round within 2 units of
// each other on both axes are one touching point. A line with a and b below 1e-6, a radius not
// above 0 or missing outputs: 0xF001.
[[nodiscard]] int32_t ieq_icircle_points(const line_eq_t& eq, ipt_t centre, int32_t radius,
                                         int32_t* count, ipt_t out[2]);
