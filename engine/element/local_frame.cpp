/*
 * Converts points, lines, arcs and circles between world coordinates and a frame given by an
 * origin and a unit x axis. frame_from_pts has to fill the frame first; the two point mappings
 * then do the arithmetic. The record helpers take one of these mappings as a function pointer, so
 * both directions share the same code. Input and output may be the same record, which the in-place
 * forms rely on.
 */
#include "engine/element/local_frame.h"

#include "engine/element/angles.h"
#include "engine/element/point_distance.h"

namespace {

using point_map = void (*)(const lframe_t*, const pt_t*, pt_t*);

// The failed-frame code is traced only: the engine's trace hook takes the label and returns
// the code unchanged, nothing is recorded as an error.
int32_t kern_trace_error(int32_t code) {
    return code;
}

// Works on a copy of the input, so in and out may be the same line.
void map_line(const lframe_t* f, point_map map, const line_t* in, line_t* out) {
    const line_t copy = *in;
    map(f, &copy.start, &out->start);
    map(f, &copy.end, &out->end);
}

// The result starts as a full copy, so fields not mapped here, such as the radius, carry over.
// That holds because a frame with a unit axis turns and shifts without scaling or mirroring.
void map_arc(const lframe_t* f, point_map map, const arc_t* in, arc_t* out) {
    arc_t result = *in;
    map(f, &in->start, &result.start);
    map(f, &in->mid, &result.mid);
    map(f, &in->end, &result.end);
    map(f, &in->centre, &result.centre);
    (void)pt_angle_about(result.centre, result.start,
                         &result.start_angle); // coincident points give the angle 0
    (void)pt_angle_about(result.centre, result.end,
                         &result.end_angle); // coincident points give the angle 0
    result.start_angle = ang_norm(result.start_angle);
    result.end_angle = ang_norm(result.end_angle);
    *out = result;
}

void map_circle(const lframe_t* f, point_map map, const circle_t* in, circle_t* out) {
    circle_t result = *in;
    map(f, &in->centre, &result.centre);
    *out = result;
}

// The kind in the flags decides how data is cast, so the two must agree. Points are copied first
// because the mapping writes to the place it reads from.
void map_elem(const lframe_t* f, point_map map, elem_t* e) {
    switch (elem_kind(e->flags)) {
    case ELEM_POINT: {
        pt_t* p = static_cast<pt_t*>(e->data);
        const pt_t copy = *p;
        map(f, &copy, p);
        break;
    }
    case ELEM_LINE:
        map_line(f, map, static_cast<line_t*>(e->data), static_cast<line_t*>(e->data));
        break;
    case ELEM_ARC:
        map_arc(f, map, static_cast<arc_t*>(e->data), static_cast<arc_t*>(e->data));
        break;
    case ELEM_CIRCLE:
        map_circle(f, map, static_cast<circle_t*>(e->data), static_cast<circle_t*>(e->data));
        break;
    default:
        break;
    }
}

} // namespace

// For origin (1, 1) and toward (4, 5) the length is 5 and the axis (0.6, 0.8). The origin is
// stored even when the construction fails.
int32_t frame_from_pts(lframe_t* frame, const pt_t* origin, const pt_t* toward) {
    const double length = pt_dist(origin->x, origin->y, toward->x, toward->y);
    frame->origin = *origin;
    // Dividing by a length this small would give a meaningless axis, so the axis is set to zero
    // and the code 1000 tells the caller.
    if (length <= 1e-10) {
        frame->ux = 0.0;
        frame->uy = 0.0;
        return kern_trace_error(1000);
    }
    frame->ux = (toward->x - origin->x) / length;
    frame->uy = (toward->y - origin->y) / length;
    return 0;
}

// The y axis is (-uy, ux), a quarter turn counterclockwise from x. With origin (1, 1) and axis
// (0.6, 0.8), local (5, 0) becomes (4, 5) and local (0, 1) becomes (0.2, 1.6).
void frame_to_world(const lframe_t* f, const pt_t* local, pt_t* world) {
    // The local point is copied so that writing world cannot disturb the input when both are the
    // same point.
    const pt_t l = *local;
    *world = {f->origin.x + l.x * f->ux - l.y * f->uy, f->origin.y + l.x * f->uy + l.y * f->ux};
}

double frame_to_world_x(const lframe_t* f, const pt_t* local) {
    pt_t w;
    frame_to_world(f, local, &w);
    return w.x;
}

double frame_to_world_y(const lframe_t* f, const pt_t* local) {
    pt_t w;
    frame_to_world(f, local, &w);
    return w.y;
}

void frame_to_world_inplace(const lframe_t* f, pt_t* p) {
    frame_to_world(f, p, p);
}

void frame_line_to_world(const lframe_t* f, const line_t* line, line_t* out) {
    map_line(f, frame_to_world, line, out);
}

void frame_line_to_world_inplace(const lframe_t* f, line_t* line) {
    frame_line_to_world(f, line, line);
}

void frame_arc_to_world(const lframe_t* f, const arc_t* arc, arc_t* out) {
    map_arc(f, frame_to_world, arc, out);
}

void frame_arc_to_world_inplace(const lframe_t* f, arc_t* arc) {
    frame_arc_to_world(f, arc, arc);
}

void frame_circle_to_world(const lframe_t* f, const circle_t* circle, circle_t* out) {
    map_circle(f, frame_to_world, circle, out);
}

void frame_circle_to_world_inplace(const lframe_t* f, circle_t* circle) {
    frame_circle_to_world(f, circle, circle);
}

void frame_elem_to_world(const lframe_t* f, elem_t* elem) {
    map_elem(f, frame_to_world, elem);
}

// Projects the offset from the origin onto both axes, which undoes frame_to_world as long as the
// axis has unit length. With origin (1, 1) and axis (0.6, 0.8), world (4, 5) has the offset (3, 4)
// and becomes (5, 0).
void frame_to_local(const lframe_t* f, const pt_t* world, pt_t* local) {
    // Both offsets are read before local is written, so world and local may be the same point.
    const double dx = world->x - f->origin.x;
    const double dy = world->y - f->origin.y;
    *local = {dx * f->ux + dy * f->uy, -dx * f->uy + dy * f->ux};
}

double frame_to_local_x(const lframe_t* f, const pt_t* world) {
    pt_t l;
    frame_to_local(f, world, &l);
    return l.x;
}

double frame_to_local_y(const lframe_t* f, const pt_t* world) {
    pt_t l;
    frame_to_local(f, world, &l);
    return l.y;
}

void frame_to_local_inplace(const lframe_t* f, pt_t* p) {
    frame_to_local(f, p, p);
}

void frame_line_to_local(const lframe_t* f, const line_t* line, line_t* out) {
    map_line(f, frame_to_local, line, out);
}

void frame_line_to_local_inplace(const lframe_t* f, line_t* line) {
    frame_line_to_local(f, line, line);
}

void frame_arc_to_local(const lframe_t* f, const arc_t* arc, arc_t* out) {
    map_arc(f, frame_to_local, arc, out);
}

void frame_arc_to_local_inplace(const lframe_t* f, arc_t* arc) {
    frame_arc_to_local(f, arc, arc);
}

void frame_circle_to_local(const lframe_t* f, const circle_t* circle, circle_t* out) {
    map_circle(f, frame_to_local, circle, out);
}

void frame_circle_to_local_inplace(const lframe_t* f, circle_t* circle) {
    frame_circle_to_local(f, circle, circle);
}

void frame_elem_to_local(const lframe_t* f, elem_t* elem) {
    map_elem(f, frame_to_local, elem);
}
