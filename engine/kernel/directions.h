#pragma once

// Directions of an element at a point on it: back toward its start and on toward its end, the
// forward tangent, and whether an angle lies on a counter-clockwise range. Results are not
// normalised; callers normalise before they compare.

#include "engine/element/kernel_base.h"

#include <cstdint>

void elem_dirs_at(uint32_t flags, const void* data, pt_t p, double* back, double* fwd);
void line_dirs_at(line_t line, pt_t p, double* back, double* fwd);
void arc_dirs_at(arc_t arc, pt_t p, double* back, double* fwd);
void circle_dirs_at(circle_t circle, pt_t p, double* back, double* fwd);
[[nodiscard]] int32_t elem_tangent_at(const elem_t* elem, pt_t p, double* out);
void line_tangent_at(const line_t* line, pt_t p, double* out);
void arc_tangent_at(const arc_t* arc, pt_t p, double* out);
void circle_tangent_at(const circle_t* circle, pt_t p, double* out);
// The side test of angles.h under a second name.
void pt_side_alt(pt_t p, pt_t a, pt_t b, int32_t* out);
// Whether a lies on the counter-clockwise range from s to e; equal ends mean the full turn.
int angle_in_range(double a, double s, double e);
int angle_in_range_open(double a, double s, double e);
