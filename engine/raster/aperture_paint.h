#pragma once

// The pixel painters: an element drawn or flashed with an aperture painted straight into the
// cells of a paint context's grid by the aperture's type, with the pen strokes of pen_stroke.h
// and the cell-by-cell outline fill of outline_fill.h. Flashes become a single cell, a disc, a
// box, a ring or a stroke along an oblong, or their exact outline is filled; lines are stroked
// with a round, square or rectangular pen; arcs and circles are flattened at the grid's chord
// step and stroked with a round pen. Every call takes a clear flag: 0 adds cells, 1 clears.
//
// Beside the cells, the element's exact outline goes to the grid's fine companion and work
// plane when they are on (paint_fills.h), and dark strokes to the corner repair's stroke
// recorder when it is on (corner_repair.h). Pen widths of a few cells take the context's
// corrections (pen_cells.h).
//
// The outline command, the raster offsets and the shape painter fill exact outlines instead
// (elem_paint.h), which carry the source tags the trace needs;
// tests/engine/raster/aperture_paint_corpus_test.cpp compares both on corpus copper layers.

#include "engine/element/apt_record.h"
#include "engine/raster/paint_context.h"

#include <cstdint>

// rpaint_elem_any without a work aperture and with clear 0, with a clear flag, or with a work
// aperture and clear 0.
[[nodiscard]] int32_t rpaint_elem(rpaint_t* ctx, const elem_t* elem, const apt_t* apt);
[[nodiscard]] int32_t rpaint_elem_pol(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                      int32_t clear);
[[nodiscard]] int32_t rpaint_elem_work(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                       const apt_t* work);
// A path part by part (rpaint_elem_parts), a centred rectangle as its four sides
// (rpaint_rect_sides), anything else through rpaint_elem_one.
[[nodiscard]] int32_t rpaint_elem_any(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                      const apt_t* work, int32_t clear);
[[nodiscard]] int32_t rpaint_elem_parts(rpaint_t* ctx, const elem_t* path, const apt_t* apt,
                                        const apt_t* work, int32_t clear);
[[nodiscard]] int32_t rpaint_rect_sides(rpaint_t* ctx, const rect_t* rect, const apt_t* apt,
                                        const apt_t* work, int32_t clear);
// One element: anything but a point drawn with an oblong has its exact outline filled; else
// the exact outline goes to the fine companion, a flash is turned into the ring of a donut or
// the stroke of its aperture, and the element is painted by kind. With a work aperture (a
// clear element's own aperture when none is given) the exact outline goes to the work plane.
[[nodiscard]] int32_t rpaint_elem_one(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                      const apt_t* work, int32_t clear);

// A flash as the zero-length or centred stroke of its aperture: round and square apertures a
// line of length 0 at the point, rectangles and oblongs a line along their longer side with a
// square or round pen of the shorter one. *line receives the stroke and *pen its pen; a
// rectangle's or oblong's *work_pen (when given) becomes that pen too. False for the other
// types, which stay flashes.
bool rpaint_flash_as_stroke(rpaint_t* ctx, pt_t at, const apt_t* apt, line_t* line, apt_t* pen,
                            apt_t* work_pen, int32_t clear);
// A donut flash as the circle along the middle of its ring and the round pen of its width.
void rpaint_donut_ring(pt_t at, const apt_t* donut, circle_t* ring, apt_t* pen);
// A pen of the given type (1 round, 2 square) and size.
void apt_to_pen(apt_t* apt, int32_t type, double size);

// Strokes. No aperture counts as a round pen of size 0; a pen is at least one cell wide.
[[nodiscard]] int32_t rpaint_line_pol(rpaint_t* ctx, const line_t* line, const apt_t* apt,
                                      int32_t clear);
[[nodiscard]] int32_t rpaint_line(rpaint_t* ctx, const line_t* line, const apt_t* apt);
// A closed arc whose pen covers its centre is the disc of diameter pen + 2 radius; otherwise
// every chord is stroked with a round pen of the aperture's first size.
[[nodiscard]] int32_t rpaint_arc_pol(rpaint_t* ctx, const arc_t* arc, const apt_t* apt,
                                     int32_t clear);
[[nodiscard]] int32_t rpaint_arc(rpaint_t* ctx, const arc_t* arc, const apt_t* apt);
[[nodiscard]] int32_t rpaint_circle_pol(rpaint_t* ctx, const circle_t* circle, const apt_t* apt,
                                        int32_t clear);
[[nodiscard]] int32_t rpaint_circle(rpaint_t* ctx, const circle_t* circle, const apt_t* apt);
// 1 when the arc is closed (1e-6) and half the pen's size reaches its centre.
int32_t arc_disc_test(const arc_t* arc, const apt_t* apt);
// 1 for a line when mode is 1, or when mode is 2 and the line reaches 1e-6 along x or y.
int32_t line_is_drawable(const elem_t* elem, int32_t mode);

// Flashes by aperture type; nothing without an aperture.
[[nodiscard]] int32_t rpaint_flash_apt_pol(rpaint_t* ctx, pt_t at, const apt_t* apt,
                                           int32_t clear);
[[nodiscard]] int32_t rpaint_flash_apt(rpaint_t* ctx, pt_t at, const apt_t* apt);
[[nodiscard]] int32_t rpaint_flash_cell(rpaint_t* ctx, pt_t at, int32_t clear);
// The aperture's exact outline loops at the point, each filled cell by cell with the paint
// value not clear (rpaint_flash_outline) or the value given (rpaint_flash_loops).
[[nodiscard]] int32_t rpaint_flash_outline(rpaint_t* ctx, pt_t at, const apt_t* apt,
                                           int32_t clear);
[[nodiscard]] int32_t rpaint_flash_loops(rpaint_t* ctx, pt_t at, const apt_t* apt, int32_t value);
// A custom aperture's shape at the point: each dark item filled, each clear item cleared
// (the other way round when clear is 1), in the shape's order; nothing without a shape.
[[nodiscard]] int32_t rpaint_flash_custom(rpaint_t* ctx, pt_t at, const apt_t* apt,
                                          int32_t clear);
