#pragma once

// Relations of two boxes and small box helpers.

#include "engine/element/ielem_records.h"

// Box relation codes.
enum : int32_t {
    BOX_A_IN_B = 0,
    BOX_B_IN_A = 1,
    BOX_OVERLAP = 2, // including touching and shared sides
    BOX_APART = 3,
    BOX_EQUAL = 4,
};

// Relation with a tolerance of 1e-6: apart only when separated by 1e-6 or more, inside only
// when strictly inside by more than 1e-6 on all four sides, equal when all sides agree.
void box_relation(box_t a, box_t b, int32_t* out);
// The integer twin, without tolerance and without BOX_EQUAL.
void ibox_relation(const ibox_t& a, const ibox_t& b, int32_t* out);

// (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax).
void box_corners(box_t box, pt_t out[4]);
void ibox_corners(const ibox_t& box, ipt_t out[4]);

// Sweep tests: 2 when B lies wholly before A along the sweep axis, 1 when the two lie apart
// across it, 0 when they may meet.
int32_t box_sweep_x(const box_t& a, const box_t& b);
int32_t box_sweep_y(const box_t& a, const box_t& b);
int32_t box_sweep_x_w(const box_t& a, const box_t& b, double width);
int32_t box_sweep_y_w(const box_t& a, const box_t& b, double width);
int32_t ibox_sweep_x(const ibox_t& a, const ibox_t& b);
int32_t ibox_sweep_x_w(const ibox_t& a, const ibox_t& b, int32_t width);

// 1 inside, 0 on the border (within 1e-6), 2 outside.
void pt_in_box(double xmin, double ymin, double xmax, double ymax, double x, double y,
               int32_t* out);
// 0 when both are null or all four sides agree within the tolerance, else 1.
int32_t box_differs(const box_t* a, const box_t* b, double tolerance);
// The four sides as line elements in static records that the next call overwrites.
void box_edges(box_t box, int32_t* count, elem_t** elems);
// Ratios of B's extents to A's (1 for an extent of A below 1e-6, or a null box).
void box_scale_to(const box_t* a, const box_t* b, double* sx, double* sy);
void box_from_centre(double x, double y, double width, double height, box_t* out);
