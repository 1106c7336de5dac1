#pragma once

// The clearance between two elements drawn with apertures: the edge-to-edge gap of the two
// shapes as drawn, 0 when they touch or overlap. Measured on the outline pieces of each element
// (aperture_pieces.h); paths are walked part by part, each part drawn with its path's aperture.
// On request the nearest pair comes back in a point vector, the first element's point first
// (for paths: the element that is not walked first).

#include "engine/element/apt_record.h"
#include "engine/element/point_vector.h"

// Pieces taken of each element at most.
constexpr int32_t APT_CLEARANCE_PIECES = 32;

// A null out or element is 0xF001 (out 99999). An element pair that cannot be measured, or an
// outline that cannot be made, is passed on as its status instead of a guessed clearance.
[[nodiscard]] int32_t elem_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                                     const apt_t* apt_b, double* out, ptvec_t* vec);
[[nodiscard]] int32_t elem_clearance_value(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                                           const apt_t* apt_b, double* out);

// 1 when the element's start, or else (not a point) its end, lies inside or on the loop that
// the parts form.
int elem_end_in_parts(elem_t* parts, int32_t n, const elem_t* e);
int pt_in_parts_loop(elem_t* parts, int32_t n, const pt_t* p);

[[nodiscard]] int32_t epath_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                                      const apt_t* apt_b, double* out);
[[nodiscard]] int32_t epath_clearance_pts(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                                          const apt_t* apt_b, double* out, ptvec_t* vec);
// The smallest clearance of path a against the parts of path b.
[[nodiscard]] int32_t epath_path_clearance(const elem_t* a, const apt_t* apt_a, const elem_t* b,
                                           const apt_t* apt_b, double* out, ptvec_t* vec);
// The smallest clearance of the element against the parts of the path, stopping below 1e-6.
[[nodiscard]] int32_t epath_elem_clearance(const elem_t* path, const apt_t* apt_path,
                                           const elem_t* e, const apt_t* apt_e, double* out,
                                           ptvec_t* vec);
