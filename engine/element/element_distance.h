#pragma once

// The distance between any two drawing elements, given as (flags, data) pairs: the pair of
// kinds picks its core from a table indexed by their pair ranks (pair_table.h); paths are walked
// part by part and point arrays measured as open polylines. On request the pair of nearest points
// comes back in a point vector, the point on the first element first (meeting points twice; a point
// inside a filled rectangle once).
//
// Kinds: 1 point, 2 line, 3 arc, 5 circle, 6 centred rectangle, 8 point array, 15 text (as
// the filled rectangle it occupies), 16 path. Any
// other kind has no entry: 0xF002, distance 0, vector untouched.

#include "engine/element/point_vector.h"

#include <cstdint>

[[nodiscard]] int32_t qvsct_distance(uint32_t kind1, const void* data1, uint32_t kind2,
                                     const void* data2, double* out);
[[nodiscard]] int32_t qvsct_distance_pts(uint32_t kind1, const void* data1, uint32_t kind2,
                                         const void* data2, double* out, ptvec_t* vec);
// The element against a point: the element's point first in the pair.
[[nodiscard]] int32_t qvsct_point_distance(uint32_t kind, const void* data, pt_t p, double* out);
[[nodiscard]] int32_t qvsct_point_distance_pts(uint32_t kind, const void* data, pt_t p, double* out,
                                               ptvec_t* vec);
void qvsct_pt_pt_distance(const pt_t* a, const pt_t* b, double* out, ptvec_t* vec);
// Exchanges the two point values of a two-point vector; any other count is left alone.
void ptvec_swap_pair(ptvec_t* vec);
// 1 when the distance is taken and the directions of two lines or arcs differ by at least the
// angle (or either is another kind), else 0; out holds the distance.
int qvsct_distance_turn(const elem_t* a, const elem_t* b, double angle, double* out);

// Distances with paths: the smallest over the parts, the element that is not walked first in
// the pair. A part pair that cannot be measured is reported with its status; a path without
// parts measures nothing and gives 0xF002.
[[nodiscard]] int32_t epath_distance(const elem_t* a, const elem_t* b, double* out);
[[nodiscard]] int32_t epath_distance_pts(const elem_t* a, const elem_t* b, double* out,
                                         ptvec_t* vec);
[[nodiscard]] int32_t epath_path_distance(const elem_t* a, const elem_t* b, double* out,
                                          ptvec_t* vec);
// Stops as soon as a part lies closer than 1e-6.
[[nodiscard]] int32_t epath_elem_distance(const elem_t* path, const elem_t* elem, double* out,
                                          ptvec_t* vec);
