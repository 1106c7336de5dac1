#pragma once

// Implicit lines a*x + b*y + c = 0. Lines through two points are normalised: b = 1 for every
// line that is not vertical, a = 1 and b = 0 for a vertical one.

#include "engine/element/elem_records.h"

struct line_eq_t {
    double a;
    double b;
    double c;
};

// Two points within 1e-6 give 0xF002 (no line through one point) and a zero line.
[[nodiscard]] int32_t line_eq_from_pts(double x1, double y1, double x2, double y2, line_eq_t* out);
// The line through (x, y) whose normal is (nx, ny); a normal below 1e-6 in both gives 0xF001.
[[nodiscard]] int32_t line_eq_normal(double x, double y, double nx, double ny, line_eq_t* out);
// Parallel lines (determinant below 1e-10) give 0xF102 and (0, 0).
[[nodiscard]] int32_t line_eq_intersect(double a1, double b1, double c1, double a2, double b2,
                                        double c2, pt_t* out);
