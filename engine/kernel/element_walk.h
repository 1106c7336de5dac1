#pragma once

// Walking along a line, an arc or a circle: the point a given arc length from the start, back
// from the end, or forward or backward from a point on the element, and the piece of a given
// length that starts at a point. A walk that runs past the far end stops there and hands back
// the rest of the distance as the overrun, so that a caller can go on along the next element.
//
// The point P handed in is taken to lie on the element. Pieces are temporary elements (rotating
// pools of 64). In the line and arc members, and in the start and end members of circles, a
// distance below 1e-6 (a negative one included) counts as zero; the circle steps and circle
// pieces have no zero test, so a negative distance walks the other way there.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Dispatchers for kinds 2, 3 and 5; other kinds leave the point alone (elem_point_before
// returns P for them).
void elem_point_from_start(uint32_t flags, const void* data, double d, pt_t* point,
                           double* overrun);
void elem_point_from_end(uint32_t flags, const void* data, double d, pt_t* point, double* overrun);
void elem_point_after(uint32_t flags, const void* data, pt_t p, double d, pt_t* point,
                      double* overrun);
void elem_point_before(uint32_t flags, const void* data, pt_t p, double d, pt_t* point,
                       double* overrun);
// The piece of length d from P forward (or backward, turned so that it starts at P); overrun
// may be null. A null piece pointer gives 0xF001.
[[nodiscard]] int32_t elem_piece_after(uint32_t flags, const void* data, pt_t p, double d,
                                       elem_t** piece, double* overrun);
[[nodiscard]] int32_t elem_piece_before(uint32_t flags, const void* data, pt_t p, double d,
                                        elem_t** piece, double* overrun);

void line_point_from_start(line_t line, double d, pt_t* point, double* overrun);
void line_point_from_end(line_t line, double d, pt_t* point, double* overrun);
void line_point_after(line_t line, pt_t p, double d, pt_t* point, double* overrun);
void line_point_before(line_t line, pt_t p, double d, pt_t* point, double* overrun);
void arc_point_from_start(arc_t arc, double d, pt_t* point, double* overrun);
void arc_point_from_end(arc_t arc, double d, pt_t* point, double* overrun);
void arc_point_after(arc_t arc, pt_t p, double d, pt_t* point, double* overrun);
void arc_point_before(arc_t arc, pt_t p, double d, pt_t* point, double* overrun);
void circle_point_from_start(circle_t circle, double d, pt_t* point, double* overrun);
void circle_point_from_end(circle_t circle, double d, pt_t* point, double* overrun);
// sense +1 walks in the circle's direction, -1 against it; a whole turn or more leaves P.
void circle_point_step(circle_t circle, int32_t sense, pt_t p, double d, pt_t* point,
                       double* overrun);
void circle_point_after(circle_t circle, pt_t p, double d, pt_t* point, double* overrun);
void circle_point_before(circle_t circle, pt_t p, double d, pt_t* point, double* overrun);

[[nodiscard]] int32_t line_piece_after(line_t line, pt_t p, double d, line_t* piece,
                                       double* overrun);
[[nodiscard]] int32_t line_piece_before(line_t line, pt_t p, double d, line_t* piece,
                                        double* overrun);
[[nodiscard]] int32_t arc_piece_after(arc_t arc, pt_t p, double d, arc_t* piece, double* overrun);
[[nodiscard]] int32_t arc_piece_before(arc_t arc, pt_t p, double d, arc_t* piece, double* overrun);
[[nodiscard]] int32_t circle_piece_after(circle_t circle, pt_t p, double d, arc_t* piece,
                                         double* overrun);
[[nodiscard]] int32_t circle_piece_before(circle_t circle, pt_t p, double d, arc_t* piece,
                                          double* overrun);

// The kinds' walks, the walk columns of the kernel's operation table (kern_kind_ops.h): each
// routine above taken on the record behind a data pointer.
namespace kind_walk {
// The temporary element holding a piece.
elem_t* wrap(const line_t& piece);
elem_t* wrap(const arc_t& piece);

template <typename R, void (*F)(R, double, pt_t*, double*)>
void from_end(const void* data, double d, pt_t* point, double* overrun) {
    F(*static_cast<const R*>(data), d, point, overrun);
}

template <typename R, void (*F)(R, pt_t, double, pt_t*, double*)>
void from_point(const void* data, pt_t p, double d, pt_t* point, double* overrun) {
    F(*static_cast<const R*>(data), p, d, point, overrun);
}

// The piece's own status is not passed on: a piece that cannot be formed is the record the
// routine left (a chord for a degenerate arc).
template <typename R, typename Piece, int32_t (*F)(R, pt_t, double, Piece*, double*)>
elem_t* piece(const void* data, pt_t p, double d, double* overrun) {
    Piece out;
    (void)F(*static_cast<const R*>(data), p, d, &out, overrun);
    return wrap(out);
}
} // namespace kind_walk
