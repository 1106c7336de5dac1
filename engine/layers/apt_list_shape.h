#pragma once
// A custom aperture made for a shape of an aperture set.
#include "engine/layers/apt_list.h"

// Puts a custom aperture (type 9) drawing the shape under the D code: its shape name the shape's,
// its sizes twice the larger distance of the shape's box from the flash point in x and in y.
// Null list or shape: 0xF001.
[[nodiscard]] int32_t apt_list_put_shape(apt_list_t* list, int32_t dcode, shape_t* shape,
                                         apt_node_t** out);
