#pragma once

// Loop smoothing: a loop of the engine's loop model (traced from the raster, or an offset
// loop) turned into lines, arcs or one whole circle within the distances of a tolerance set.
// The segment chain does the merging and fitting and its clean-up tidies the result; here a
// whole circle is recognised, nearly flat arcs are written as lines and pieces that run back
// over both neighbours are dropped. The result's segments carry null tags.

#include "engine/element/loop.h"
#include "engine/text/tol_set.h"

#include <cstdint>

// Smooths `in` into `out`, which is set empty first (loop_init: pass an empty or fresh loop).
// `in` is not changed. A loop whose pieces do not meet comes out as its pieces, still with the
// circle, flat-arc and back-track steps applied. tol is written while the passes run and holds
// its values again afterwards. Null arguments: 0xF001; no memory: 0x1001.
[[nodiscard]] int32_t loop_smooth(tol_t* tol, const loop_t* in, loop_t* out);
// Smooths the loop in place: it keeps its flags and its place in its loop list, and takes the
// new segments in place of its old ones (freed with their elements). A null tol changes nothing.
[[nodiscard]] int32_t loop_smooth_inplace(tol_t* tol, loop_t* loop);
// Smooths the open polyline through the points into `out` (set empty first).
[[nodiscard]] int32_t pts_smooth(tol_t* tol, int32_t count, const pt_t* points, loop_t* out);
