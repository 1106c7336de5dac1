#pragma once

// The merged contours that a layer's aperture set keeps with its shapes (custom apertures): each
// shape's cached loop list recomputed by the shape merge.

#include <cstdint>

struct aptfile_t;
struct layer_t;

// The layer's aperture set; a layer without one gets a new set named "$$layer-<number>" in the
// current project's registry. Null for a null layer or when the set cannot be made.
aptfile_t* layer_aptset(layer_t* layer);

// Frees and recomputes the cached loops of every shape of the layer's aperture set: with
// `always`, whatever the shape's items are; otherwise only for shapes in which a clear item
// follows a dark one (the others keep no loops). Null layer: 0xF001; a failed merge leaves that
// shape without loops and its status is returned once all shapes were tried.
[[nodiscard]] int32_t layer_refresh_contours(layer_t* layer, int32_t always);
// layer_refresh_contours for every live layer of the current project.
[[nodiscard]] int32_t db_refresh_contours(int32_t always);
