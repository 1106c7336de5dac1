#pragma once

// The offset step: traced loops offset by the tool distance on a raster. The loops are filled
// (outer loops set, holes cleared by nesting depth) and every element is stroked with a round
// pen of the distance, set for an outward offset and cleared for an inward one; the traced
// boundary of the result, rebuilt from the strokes' exact outlines, is the offset contour.

#include "engine/element/loop.h"
#include "engine/outline/outline_run.h"

#include <cstdint>

struct rofs_t {
    double cell;
    int32_t side; // -1 outward, +1 inward
    double distance;
    int32_t progress_share; // 0: no progress range of its own
};

void rofs_defaults(rofs_t* params);
// The raster offset of the closed loops of `in` into `out` (emptied first; open loops take no
// part). 0, -3 after a cancel, 0xF001 for a null argument.
[[nodiscard]] int32_t rofs_run(const rofs_t* params, const loops_t* in, loops_t* out);
// The offset step of the outline command: the vector offset loop by loop when the record's
// `raster` is 1, else the raster offset with the record's values.
[[nodiscard]] int32_t ofs_loops(const offp_t* offset, const loops_t* in, loops_t* out);
