#pragma once

// The placement transform: scale about a pivot, mirror about a vertical and/or horizontal axis,
// rotation about the pivot (quarter turns or any angle), then a shift. The Gerber reader keeps
// one per image; flashed custom apertures, step-and-repeat copies and shapes are placed with it.
//
// A zeroed record with both scales 1 is the identity. Accessors ignore a null record; getters
// give 0 for it.

#include "engine/element/elem_records.h"

#include <cstddef>
#include <cstdint>

enum : uint32_t {
    XFORM_ROT_MASK = 0xF,    // one bit: 0x1 quarter, 0x2 half, 0x4 three quarters, 0x8 any angle
    XFORM_MIRROR_X = 0x10,   // about a vertical axis
    XFORM_MIRROR_Y = 0x20,   // about a horizontal axis
    XFORM_OWN_AXIS_X = 0x40, // the vertical axis is mirror_x, not the pivot
    XFORM_OWN_AXIS_Y = 0x80, // the horizontal axis is mirror_y, not the pivot
    XFORM_MARK = 0x10000,    // free for the owner
};

struct xform_t {
    uint32_t flags;
    double mirror_x;
    double mirror_y;
    double pivot_x;
    double pivot_y;
    double shift_x;
    double shift_y;
    double angle; // radians, counter-clockwise
    double scale_x;
    double scale_y;
};

xform_t xform_identity();

// Rotation class 0 none, 1 quarter, 2 half, 3 three quarters, 4 any angle.
void xform_set_rotation(xform_t* t, int32_t cls);
int32_t xform_rotation(const xform_t* t);
// Normalises the angle and picks the class it stands for (within 1e-6 of a quarter turn).
void xform_set_angle(xform_t* t, double angle);
double xform_angle(const xform_t* t);
double xform_angle_deg(const xform_t* t);
void xform_set_pivot(xform_t* t, double x, double y);
const double* xform_pivot(const xform_t* t);
void xform_set_shift(xform_t* t, double x, double y);
const double* xform_shift(const xform_t* t);
void xform_clear_move(xform_t* t);
void xform_set_mirror_x(xform_t* t);
void xform_clear_mirror_x(xform_t* t);
int32_t xform_mirror_x(const xform_t* t);
void xform_set_mirror_y(xform_t* t);
void xform_clear_mirror_y(xform_t* t);
int32_t xform_mirror_y(const xform_t* t);
void xform_set_mirror_axis_x(xform_t* t, double x);
void xform_clear_mirror_axis_x(xform_t* t);
double xform_mirror_axis_x(const xform_t* t);
void xform_set_mirror_axis_y(xform_t* t, double y);
void xform_clear_mirror_axis_y(xform_t* t);
double xform_mirror_axis_y(const xform_t* t);
// 0 no mirror, 1 x only, 2 y only, 3 both.
int32_t xform_mirror_mode(const xform_t* t);
void xform_mirror_point(const xform_t* t, pt_t* p);
// An arc direction after the mirrors: each active mirror turns +1 into -1, anything else +1.
int32_t xform_mirror_dir(const xform_t* t, int32_t dir);
// A direction angle after the mirrors: x gives pi - a, then y negates.
double xform_mirror_angle(const xform_t* t, double a);
void xform_apply_angle(const xform_t* t, double* a);
// A factor not above 1e-6 is stored as 1.
void xform_set_scale(xform_t* t, double sx, double sy);
// Reads both factors; 1 when they differ by 1e-6 or more. A null record gives 0xF001.
[[nodiscard]] int32_t xform_scale(const xform_t* t, double* sx, double* sy);
int32_t xform_is_scaled(const xform_t* t);
void xform_scale_point(const xform_t* t, pt_t* p);
// Arcs and circles take scale_x on both axes: 0 saves scale_y and sets it to scale_x, 1 puts
// it back. The saved value is engine-wide: not reentrant.
void xform_uniform_scale(xform_t* t, int32_t which);
void xform_set_mark(xform_t* t);
int32_t xform_mark(const xform_t* t);
// "flags,mirror_x,mirror_y,pivot_x,pivot_y,shift_x,shift_y,degrees,scale_x,scale_y", cut to
// the buffer; a null record writes an empty text.
void xform_to_text(const xform_t* t, char* out, size_t size);
// Starts from the identity; a missing item leaves the identity's value.
void xform_from_text(const char* text, xform_t* out);

// Scale, mirror, then rotate about the pivot and shift; the order is fixed.
[[nodiscard]] int32_t xform_point(pt_t* p, const xform_t* t);
// (cx, cy) plus the vector from it to (px, py) turned counter-clockwise by `angle`.
void pt_rotate_about(double cx, double cy, double px, double py, double angle, pt_t* out);
// Transforms the element's record in place by kind; always 0.
void elem_transform(elem_t* e, const xform_t* t);

struct uelist_t;
// Appends a transformed copy of the element (null tag). With unequal scales only unturned
// rectangles and texts can follow; other elements are skipped.
[[nodiscard]] int32_t xform_to_uelist(const elem_t* e, const xform_t* t, uelist_t* list);
// The four sides of the rectangle as lines (null tags).
[[nodiscard]] int32_t rect_to_uelist(rect_t rect, uelist_t* list);
[[nodiscard]] int32_t elist_xform_to_uelist(const elist_t* elements, const xform_t* t,
                                            uelist_t* list);
