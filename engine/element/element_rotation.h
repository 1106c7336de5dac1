#pragma once

// Turning and mirroring one element in place, whatever its kind: rotation about a centre and
// mirroring about a vertical or a horizontal line, in the millimetre and the fixed-point form.
// They never allocate and never fail; kinds without a rule are left unchanged.
//
// A rotation angle is brought into [-pi, pi) first; below 1e-6 in magnitude nothing changes.

#include "engine/element/kernel_base.h"

#include <cstdint>

void geo_rotate(uint32_t flags, void* data, double cx, double cy, double angle);
// mode bit 1 mirrors about x = ax, bit 2 about y = ay; both reflect through (ax, ay).
void geo_mirror(uint32_t flags, void* data, double ax, double ay, int32_t mode);
void geo_mirror_x(uint32_t flags, void* data, double c); // x -> 2c - x
void geo_mirror_y(uint32_t flags, void* data, double c); // y -> 2c - y

// Fixed-point records (kinds 1, 2, 3, 5, 6, 7, 8, 13, 14; mirroring also moves a text).
void ielem_rotate(uint32_t flags, void* data, int32_t cx, int32_t cy, double angle);
void ielem_mirror_x(uint32_t flags, void* data, int32_t c);
void ielem_mirror_y(uint32_t flags, void* data, int32_t c);

// A frame at (x0, y0) turned by `angle`: points into it and back out of it.
struct frame_t {
    double x0;
    double y0;
    double angle;
};
void pt_frame_in(double x, double y, const frame_t* frame, pt_t* out);
void pt_frame_out(double x, double y, const frame_t* frame, pt_t* out);
void pt2_frame_in(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out);
void pt2_frame_out(double x1, double y1, double x2, double y2, const frame_t* frame, pt_t* out);
