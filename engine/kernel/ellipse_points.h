#pragma once

// Elliptic arcs and whole ellipses (element kind 17) as point lists, for the places that need
// them as straight strokes (the debug drawings draw them in 256 steps).
//
// The points lie at equal steps of the polar angle seen from the centre (the direction of the
// ray from the centre), not of the ellipse's parameter angle. The caller provides the array: for
// n steps a whole ellipse gives n + 1 points (the last one is the first again) and an arc at
// most n + 2 (its start, the inner steps and its end).

#include "engine/element/kernel_base.h"

#include <cstdint>

// The points of the record: the whole ellipse when its start and end angles, normalised, lie
// less than 1e-6 apart, else the arc. A null record, count or array, or fewer than one step,
// gives 0xF001 with count 0.
[[nodiscard]] int32_t ellarc_points(const ellarc_t* arc, int32_t n, int32_t* count, pt_t* points);
// The whole ellipse from the point on its own +x axis, counter-clockwise for dir 1, clockwise
// otherwise, closed exactly on its first point.
[[nodiscard]] int32_t ellipse_points(const ellarc_t* arc, int32_t n, int32_t* count, pt_t* points);
// The arc from its start angle to its end angle in its direction; start and end included.
[[nodiscard]] int32_t ellarc_arc_points(const ellarc_t* arc, int32_t n, int32_t* count,
                                        pt_t* points);
// The unrotated point of the ellipse with semi-axes a and b at a polar angle (radians). A
// degenerate ellipse (both semi-axes 0) gives its centre.
[[nodiscard]] int32_t ellipse_polar_point(double cx, double cy, double a, double b, double angle,
                                          pt_t* out);
// ellipse_points with the semi-axes given directly and no rotation.
[[nodiscard]] int32_t ellipse_points_plain(double cx, double cy, double a, double b, int32_t dir,
                                           int32_t n, int32_t* count, pt_t* points);
