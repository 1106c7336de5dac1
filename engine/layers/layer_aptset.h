#pragma once
// Each layer refers to one aperture set of its project's registry; several layers may share
// one. A layer asked for its set when it has none gets a new set "$$layer-<n>" (layer_aptset,
// layer_contours.h).
#include "engine/layers/layer_contours.h"

#include <cstdint>

struct apt_node_t;
struct apt_t;
struct aptfile_t;
struct layer_t;
struct litem_t;
struct lshape_t;

int32_t layer_set_aptset(layer_t* layer, aptfile_t* set);
// The aperture node of a D code in the layer's set; *out null when the code is not there.
int32_t layer_apt_of_dcode(layer_t* layer, int32_t dcode, apt_node_t** out);
int32_t layer_apt_of_dcode_by_number(int32_t number, int32_t dcode, apt_node_t** out);
// The aperture record of the item's D code in the set of the shape's layer (null when none).
int32_t lshape_apt_of_item(const lshape_t* shape, const litem_t* item, apt_t** out);
