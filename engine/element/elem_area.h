#pragma once

// Areas enclosed by closed chains of elements, by a shoelace sum over their vertices in which
// arcs are replaced by chords that stay within a tolerance of the arc. The sum is signed, so it
// also tells which way a chain turns (positive counter-clockwise).

#include "engine/element/loop.h"

struct area_acc_t {
    double tol; // chord tolerance for arcs
    int32_t count;
    double prev_x;
    double prev_dy; // y of the last point minus y0
    double y0;      // y of the chain's first point, which keeps the products small
    double area2;   // twice the signed area so far
};

[[nodiscard]] int32_t area_acc_init(area_acc_t* acc);
// Lines, arcs (as chords), circles (two counter-clockwise halves) and the parts of paths.
[[nodiscard]] int32_t area_acc_add(area_acc_t* acc, const elem_t* e);
// |area2| / 2.
[[nodiscard]] int32_t area_acc_result(const area_acc_t* acc, double* out);
[[nodiscard]] int32_t area_acc_term(area_acc_t* acc);

// Area of a polygon; a last point repeating the first is dropped.
[[nodiscard]] int32_t parray_area(int32_t n, const pt_t* pts, double* out);
// Area enclosed by one element: closed arcs and circles, rectangles, point arrays, closed
// paths; 0 for the rest.
[[nodiscard]] int32_t elem_area(const elem_t* e, double tol, double* out);
[[nodiscard]] int32_t loop_area(const loop_t* loop, double tol, double* out);
struct epath_part_room_t;
// The area elem_area gives a path element, bit for bit, with its parts walked in the caller's
// records (epath_first_in): paths of their own may be measured on several threads at once.
void epath_area_in(epath_t* path, double tol, epath_part_room_t* room, double* out);
// Sum of the loops' areas, clockwise loops (holes) counted negative.
void loops_area_signed(loops_t* list, double tol, double* out);
// Sum of the areas of the loops that do not run clockwise.
void loops_area_outer(loops_t* list, double tol, double* out);
// +1, -1, or 0 when twice the area is below 1e-6.
[[nodiscard]] int32_t loop_orient_by_area(const loop_t* loop, double tol, int32_t* out);

// Each kind's part of a shoelace sum and its enclosed area, for the kinds' operation table
// (engine/element/elem_kind_ops.h); an area comes as 0.
namespace kind_area {
void add_line(area_acc_t* acc, const void* data);
void add_arc(area_acc_t* acc, const void* data);
void add_circle(area_acc_t* acc, const void* data);
void add_path(area_acc_t* acc, const void* data);
void arc(const void* data, double tol, double* out);
void circle(const void* data, double tol, double* out);
void rect(const void* data, double tol, double* out);
void parray(const void* data, double tol, double* out);
void path(const void* data, double tol, double* out);
} // namespace kind_area
