#pragma once

// Centroids of a polygon and of the area a loop of lines and arcs encloses. The loop's outline
// is walked by a small outline walker that hands lines, arcs and circles to a callback as
// straight chords within a sagitta tolerance.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

struct owalk_t {
    int (*callback)(void* user, const line_t* segment, int arg);
    void* user;
    double tol; // chord sagitta tolerance in mm
};

struct centroid_acc_t {
    owalk_t walk;
    int32_t count; // points seen
    pt_t prev;
    pt_t pivot;
    double sx;
    double sy;
    double area2;
};

[[nodiscard]] int32_t owalk_init(owalk_t* walk); // no callback, tolerance 0.0001
[[nodiscard]] int32_t owalk_add(owalk_t* walk, const elem_t* elem);
// Lines as they are, arcs and circles as chords, paths part by part; other kinds give nothing.
[[nodiscard]] int32_t owalk_elem(owalk_t* walk, const elem_t* elem, int arg);
[[nodiscard]] int32_t owalk_arc(owalk_t* walk, const arc_t* arc, int arg);
[[nodiscard]] int32_t owalk_circle(owalk_t* walk, const circle_t* circle, int arg);
void owalk_emit(owalk_t* walk, const line_t* segment, int arg);
// The walk's routines per kind for the kernel's table (kern_kind_ops.h): a line as it is, an
// arc as its points (one without radius as its chord), a circle as its two halves.
namespace kind_owalk {
[[nodiscard]] int32_t line(owalk_t* walk, const void* data, int arg);
[[nodiscard]] int32_t arc(owalk_t* walk, const void* data, int arg);
[[nodiscard]] int32_t circle(owalk_t* walk, const void* data, int arg);
} // namespace kind_owalk

// The polygon's centroid (a closing point equal to the first is dropped); the mean of the
// points when its area is below 1e-6. Up to two points leave the output untouched.
[[nodiscard]] int32_t poly_centroid(int32_t count, const pt_t* pts, pt_t* out);
// A static point, or null when the loop encloses no area.
[[nodiscard]] int32_t loop_centroid(const loop_t* loop, double tol, pt_t** out);

[[nodiscard]] int32_t centroid_acc_init(centroid_acc_t* acc);
[[nodiscard]] int32_t centroid_acc_set_tol(centroid_acc_t* acc, double tol);
[[nodiscard]] int32_t centroid_acc_add(centroid_acc_t* acc, const elem_t* elem);
// The walker's callback: takes the end of each chord.
int centroid_acc_point(void* acc, const line_t* segment, int arg);
[[nodiscard]] int32_t centroid_acc_result(const centroid_acc_t* acc, pt_t** out);
[[nodiscard]] int32_t centroid_acc_term(centroid_acc_t* acc);
