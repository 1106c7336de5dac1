#pragma once

// Defining points of dimensions built from what a user picked: a radius or diameter dimension
// from a circle and a pick point, an angle dimension from two lines and a pick point. Each
// result is {p0, p1, p2} in the order the dimension item stores its points.

#include "engine/element/elem_records.h"

#include <cstdint>

// {centre, the point of the circle towards the pick point, the pick point}. Always 0 (a pick at
// the centre takes the direction 0).
[[nodiscard]] int32_t dim_circle_pick(pt_t centre, double radius, pt_t pick, pt_t out[3]);

// {vertex, p1, p2} of an angle dimension whose counter-clockwise arc from p1 to p2 passes the
// direction of the pick point: the vertex is where the two lines (taken as infinite) cross, p1
// and p2 lie on them at the pick point's distance from the vertex. Returns 0; -1 when a line's
// points coincide or the lines are parallel; -2 when the circle through the pick point meets the
// lines in fewer than two points (a pick at the vertex). `out` is written only on success.
[[nodiscard]] int32_t dim_angle_from_lines(pt_t a1, pt_t a2, pt_t b1, pt_t b2, pt_t pick,
                                           pt_t out[3]);
