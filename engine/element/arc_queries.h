#pragma once

// Facts about an arc that many steps of the engine need: how far it turns, how finely it must
// be cut into chords to stay within a tolerance, where its middle lies, how a point relates to
// its sweep, which quadrants it passes, and when an arc is flat enough to be its chord.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Sweep in (0, 2pi]; equal angles mean a full turn. A null arc gives 0.
void arc_sweep(const arc_t* arc, double* out);
// The angle whose chord departs from the arc by at most tol. A null out gives 0xF001.
[[nodiscard]] int32_t arc_chord_step(const arc_t* arc, double tol, double* out);
// Halves the start step (pi/18 when below 1e-6) until the sagitta is below tol, at most 16 times.
void arc_step_by_sagitta(const arc_t* arc, double step0, double tol, double* out);
void arc_step_count(const arc_t* arc, double tol, double* step, int32_t* count);
void arc_end_chord_dirs(const arc_t* arc, double step0, double tol, double* dir1, double* dir2);
// Middle angle of the sweep, not normalised.
void arc_mid_angle(const arc_t* arc, double* out);
void arc_mid_point(const arc_t* arc, pt_t* out);
void arc_sagitta(const arc_t* arc, double* out);
// Rebuilds the arc through its ends and middle point when its end radii differ by more than tol.
[[nodiscard]] int32_t arc_refit_3pts(arc_t* arc, double tol);
// position: 0 at an end, 1 on the sweep, 2 off it; side: 1 nearer the start, 2 nearer the end.
void arc_pt_relation(arc_t arc, pt_t p, int32_t* position, int32_t* side);
void arc_pt_position(arc_t arc, pt_t p, int32_t* position);
// Angle from the start to the point, measured in the arc's direction.
void arc_angle_from_start(const arc_t* arc, double x, double y, double* out);
// Quadrant 1 to 4 of the point about the centre; returns 1 (not a status) when it lies on an
// axis, which then gives the axis number (1 +x, 2 +y, 3 -x, 4 -y).
int arc_pt_quadrant(const arc_t* arc, const pt_t& p, int32_t* quadrant);
// Quadrants a counter-clockwise walk from start to end passes; last may exceed 4.
void arc_quadrant_range(const arc_t* arc, int32_t* first, int32_t* last);
void circle_axis_point(const arc_t* arc, int32_t axis, pt_t* out);
void circle_x_at_y_q(const arc_t* arc, int32_t quadrant, double y, pt_t* out);
// An arc whose sagitta is within tol (or whose radius is below 1e-6) becomes a temporary line
// element; other elements are returned unchanged.
elem_t* arc_flat_as_line(elem_t* elem, double tol);
// A static line element for an arc of radius below 1e-6, else null. Overwritten by the next call.
void arc_degenerate_line(uint32_t flags, const arc_t* arc, elem_t** out);
