#pragma once

// The crossing of a line or a monotone arc piece with the vertical ray going down from a point,
// with a tolerance: the base of the nesting tests by ray parity (the builder's hole search and
// the position of points against a region). A point on the piece is a crossing of sign 0; the
// left end of a piece never counts and its right end does, so a ray through a vertex counts it
// once when the two pieces lie on both sides of the ray and an even number of times otherwise.
// A piece running left to right (the bottom of a counter-clockwise loop) crosses with sign -1,
// one running right to left with +1.

#include "engine/element/elem_records.h"

#include <cstdint>

// 1 with *sign and *y (where the ray meets the piece) when the piece crosses the ray at or below
// the point, else 0. Vertical pieces and kinds other than lines and arcs never cross.
int32_t ray_down_cross(const elem_t* piece, double x, double y, int32_t* sign, double* at,
                       double tol);
// The piece's y at x: an end's own y when (x, y) lies within tol of it, else on the carrier
// (for an arc, the branch holding the middle of its end points); y + 1 for other kinds.
double ray_elem_y_at(const elem_t* piece, double x, double y, double tol);
