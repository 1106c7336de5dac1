#pragma once

// Local frames: a Cartesian system whose origin is a given point and whose x axis points
// towards a second point. Questions that are easier along one direction (a crossing, the foot
// of a circle intersection, the side of a point) are asked in the frame and mapped back.

#include "engine/element/kernel_base.h"

#include <cstdint>

struct lframe_t {
    double ux; // unit x axis; (0, 0) after a failed construction
    double uy;
    pt_t origin;
};

// Returns 0, or 1000 (only traced, never recorded) when the two points lie within 1e-10; the
// axis is then (0, 0) and every mapping collapses onto the origin.
[[nodiscard]] int32_t frame_from_pts(lframe_t* frame, const pt_t* origin, const pt_t* toward);

void frame_to_world(const lframe_t* frame, const pt_t* local, pt_t* world);
double frame_to_world_x(const lframe_t* frame, const pt_t* local);
double frame_to_world_y(const lframe_t* frame, const pt_t* local);
void frame_to_world_inplace(const lframe_t* frame, pt_t* p);
void frame_line_to_world(const lframe_t* frame, const line_t* line, line_t* out);
void frame_line_to_world_inplace(const lframe_t* frame, line_t* line);
// Maps the four points; radius and direction stay; the angles are recomputed and normalised.
void frame_arc_to_world(const lframe_t* frame, const arc_t* arc, arc_t* out);
void frame_arc_to_world_inplace(const lframe_t* frame, arc_t* arc);
void frame_circle_to_world(const lframe_t* frame, const circle_t* circle, circle_t* out);
void frame_circle_to_world_inplace(const lframe_t* frame, circle_t* circle);
// Points, lines, arcs and circles in place; other kinds are left alone.
void frame_elem_to_world(const lframe_t* frame, elem_t* elem);

void frame_to_local(const lframe_t* frame, const pt_t* world, pt_t* local);
double frame_to_local_x(const lframe_t* frame, const pt_t* world);
double frame_to_local_y(const lframe_t* frame, const pt_t* world);
void frame_to_local_inplace(const lframe_t* frame, pt_t* p);
void frame_line_to_local(const lframe_t* frame, const line_t* line, line_t* out);
void frame_line_to_local_inplace(const lframe_t* frame, line_t* line);
void frame_arc_to_local(const lframe_t* frame, const arc_t* arc, arc_t* out);
void frame_arc_to_local_inplace(const lframe_t* frame, arc_t* arc);
void frame_circle_to_local(const lframe_t* frame, const circle_t* circle, circle_t* out);
void frame_circle_to_local_inplace(const lframe_t* frame, circle_t* circle);
void frame_elem_to_local(const lframe_t* frame, elem_t* elem);
