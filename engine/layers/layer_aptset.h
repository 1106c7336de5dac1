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

[[nodiscard]] int32_t layer_set_aptset(layer_t* layer, aptfile_t* set);
// The aperture node of a D code in the layer's set; *out null when the code is not there.
[[nodiscard]] int32_t layer_apt_of_dcode(layer_t* layer, int32_t dcode, apt_node_t** out);
[[nodiscard]] int32_t layer_apt_of_dcode_by_number(int32_t number, int32_t dcode, apt_node_t** out);
// The aperture record of the item's D code in the set of the shape's layer (null when none).
[[nodiscard]] int32_t lshape_apt_of_item(const lshape_t* shape, const litem_t* item, apt_t** out);
// The first node of the layer's set whose aperture equals the given one (*out null when none),
// and that node or a new one under the set's next free D code.
[[nodiscard]] int32_t layer_apt_find_equal(layer_t* layer, const apt_t* aperture, apt_node_t** out);
[[nodiscard]] int32_t layer_apt_find_or_add(layer_t* layer, const apt_t* aperture,
                                            apt_node_t** out);
// Reads an aperture file (its form detected) into the layer's set, replacing its content, and
// records the path as the set's source; the loader's status (0xF004 leaves the set as it was).
[[nodiscard]] int32_t layer_aptset_load(layer_t* layer, const char* path);
// Gives every D code the layer's live items use a node in the layer's set: a missing code gets an
// empty aperture (type none), which the aperture check after a load reports.
[[nodiscard]] int32_t layer_aptset_complete(layer_t* layer);
// A new set of the current project's registry named after the file (no folder, no extension) and
// loaded from it (*out null when it could not be made); the loader's status.
[[nodiscard]] int32_t prj_aptset_from_file(const char* path, aptfile_t** out);
