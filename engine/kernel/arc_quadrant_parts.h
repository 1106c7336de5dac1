#pragma once

// Arcs cut into parts monotone in x and in y, as elements, for the contour merge, the outline
// step and the Gerber side. An arc whose ends lie at different distances from its centre is
// made consistent on the way: its parts take the larger radius and the end inside that circle
// is joined to it by a short line along the tangent. Results are static and overwritten by the
// next call; callers copy what they keep.

#include "engine/element/kernel_base.h"

#include <cstdint>

// *count parts in *parts: lines (kind 2) and arcs (kind 3) in the arc's own direction. A null
// count or array does nothing; a null arc gives no parts.
void arc_quadrant_parts(const arc_t* arc, int32_t* count, elem_t** parts);
// Arcs and circles (as closed arcs) are split; any other element is its own only part.
void arc_quadrant_parts_elem(const elem_t* elem, int32_t* count, elem_t** parts);

int arc_is_flat(const arc_t* arc); // sagitta below 2e-6
int arc_sagitta_below(const arc_t* arc, double limit);
line_t* arc_chord_line(const arc_t* arc); // a line slot
line_t* line_slot();                      // the next of 8 static lines

// Lays a first or last line part that leaves the reference arc off its tangent (by more than
// the tolerance in degrees) along the tangent and trims the neighbouring arc part to meet it;
// parts that vanish are removed and *count lowered.
void chain_fix_tangent_ends(const arc_t* arc, int32_t* count, elem_t* parts, double degrees);
int arc_line_kink_start(const arc_t* arc, const elem_t* part, double tol);
int arc_line_kink_end(const arc_t* arc, const elem_t* part, double tol);
int angle_gap_exceeds(double a, double b, double tol);
void arc_fix_first_line(const arc_t* arc, elem_t* line, elem_t* next);
void arc_fix_last_line(const arc_t* arc, elem_t* line, elem_t* prev);
// Drops the parts whose flags are 0, keeping the order.
void parts_compact(int32_t* count, elem_t* parts);

// An arc whose end radii differ by tol or more, as a start line, one arc over all arc parts and
// an end line (each null when absent; static records). Returns 1 when split, else 0.
int32_t arc_split_radius_gap(const arc_t* arc, line_t** start_line, arc_t** out, line_t** end_line,
                             double tol);
int32_t arc_split_radius_gap_def(const arc_t* arc, line_t** start_line, arc_t** out,
                                 line_t** end_line);
