#pragma once

// Contour items in micro-units (1e-6 mm) for the scan and loop code, whose ends must compare
// exactly: the item record, its pool of temporaries and accessors, the conversions to and from
// elements, the range rule for the 32-bit micro-unit form, rounding helpers and a cached
// quarter-circle table.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Item kinds (flags & IITEM_KIND_MASK).
enum : uint32_t {
    IITEM_EMPTY = 0,
    IITEM_POINT = 1,
    IITEM_LINE = 2,
    IITEM_CW_ARC = 3,
    IITEM_CCW_ARC = 4,
    IITEM_ARC_3PTS = 5, // third point lies on the arc between start and end
    IITEM_KIND_MASK = 0xF,
    IITEM_START_MARK = 0x1000, // marks that belong to the start and the end; reversal swaps them
    IITEM_END_MARK = 0x2000,
};

struct iitem_t {
    uint32_t flags;
    int32_t* c; // x1, y1 (start), x2, y2 (end), x3, y3 (centre or point on the arc)
};

constexpr double MICRO_PER_MM = 1e6;
// The micro-unit form holds about +-2147 mm; the range rule accepts this much.
constexpr double ITEM_RANGE_MM = 2000.000001;

int iitem_is_empty(const iitem_t* item);
iitem_t* iitem_or_null(iitem_t* item);
void iitem_set_flags(iitem_t* item, uint32_t bits);
void iitem_clear_flags(iitem_t* item, uint32_t bits);
int iitem_has_flags(const iitem_t* item, uint32_t bits);
void iitem_start(iitem_t* item, int32_t** out);
void iitem_end(iitem_t* item, int32_t** out);
void iitem_start_dir(const iitem_t* item, double* out);
void iitem_end_dir(const iitem_t* item, double* out);
// The next of 256 rotating temporaries, flags 0, with its own coordinate block.
iitem_t* iitem_tmp();
void iitem_copy_to(const iitem_t* src, iitem_t* dst);
iitem_t* iitem_tmp_copy(const iitem_t* src);
int iitem_differs(const iitem_t* a, const iitem_t* b);
// Box of the first two points: min x, min y, max x, max y.
void iitem_box(const iitem_t* item, int32_t out[4]);
int32_t* iitem_box_static(const iitem_t* item);
int iitem_npoints(const iitem_t* item);
void iitem_reverse(iitem_t* item);

// A temporary element in mm, or null for an empty item or an unknown kind.
elem_t* elem_from_iitem(const iitem_t* item);
// Converts points, lines, arcs and circles; other kinds leave the item empty. Without a buffer
// the coordinates go to one static block per item kind.
void iitem_from_elem(const elem_t* elem, iitem_t* out, int32_t* buffer);
iitem_t* iitem_from_elem_static(const elem_t* elem);
// A circle as a temporary closed arc; any other element is returned unchanged.
elem_t* circle_as_arc(elem_t* elem);
int pt_in_item_range(const pt_t* p);
int elem_in_item_range(const elem_t* elem);

// Truncation towards zero after the mode's shift: -1 none, 1 floor, 2 ceiling (both with a
// tolerance of 1e-10), anything else to the nearest integer, halves away from zero.
int32_t dround(double x, int32_t mode);
int32_t dround_frac(double x, double f);
void mm_per_dot(int32_t n, double* out);

// Quarter circle of radius r in n steps, kept as a cache.
struct qcircle_t {
    double radius;
    int32_t count;
    int32_t capacity;
    pt_t* points;
};

void qcircle_init(qcircle_t* table);
void qcircle_free(qcircle_t* table);
void qcircle_build(qcircle_t* table, double r, int32_t n);
// Returns 0, or 1 for an absent table or an index outside the table.
int32_t qcircle_row(const qcircle_t* table, const pt_t* origin, int32_t index, int32_t below,
                    double* y, double* x_left, double* x_right);
