#pragma once

// Integer point geometry: millionths of the drawing unit, rounded onto that grid by one rule,
// `ipt_round` (half away from zero, a value within 1e-10 below a half already rounds away).
// Distances (ipt_dist, ipt_hypot) and directions (ipt_angle) are the kernel's; this file adds
// the polar points, rotation, the circle through three points and rectangle corners.

#include "engine/element/ielem_records.h"
#include "engine/element/integer_distance.h"
#include "engine/element/integer_geometry.h"
#include "engine/element/rounding.h"

inline int32_t ipt_round(double v) {
    return iround(v);
}

// Direction from the first point to the second: exact along the axes (straight down is 3pi/2),
// otherwise atan2 in (-pi, pi). A zero vector gives 0xF001 and 0.
[[nodiscard]] int32_t ipt_direction(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out);
// The vector of length r at angle theta; r <= 0 gives (0, 0) and 0xF001.
[[nodiscard]] int32_t ipt_polar(int32_t r, double theta, ipt_t* out);
// The point at distance r and angle theta from (cx, cy); r <= 0 gives the centre.
void ipt_polar_at(int32_t cx, int32_t cy, int32_t r, double theta, ipt_t* out);
// (x, y) turned about the origin: exact for quarter and half turns, unchanged below 1e-6.
// A result that does not fit the int32 grid gives 0xF101 and leaves `out` unwritten.
[[nodiscard]] int32_t ipt_rotate(int32_t x, int32_t y, double theta, ipt_t* out);
// ipt_rotate about (cx, cy).
[[nodiscard]] int32_t ipt_rotate_about(int32_t cx, int32_t cy, int32_t x, int32_t y, double theta,
                                       ipt_t* out);
// Centre of the circle through three points and the turning direction (+1 counter-clockwise);
// a centre off the int32 grid gives 0xF101.
[[nodiscard]] int32_t ipt_circle_centre(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                                        int32_t y3, ipt_t* centre, int32_t* dir);
// Corners of a centred rectangle turned by theta, counter-clockwise from the lower left; the
// half sizes are truncated toward zero.
void irect_corners(int32_t cx, int32_t cy, int32_t height, int32_t width, double theta,
                   ipt_t out[4]);
