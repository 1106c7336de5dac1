#pragma once

// How the image of a Gerber file is placed that its figures do not show: the order of its axes
// (AS), its justification (IJ) and the rotation of the layer (RO). The load keeps them with the
// layer and a save writes them back, so that viewers that apply them place the saved image as
// they placed the loaded one.

#include <cstdint>

// The justification of one axis: a letter ('L' left, 'C' centred, 0 none) and an offset in
// millimetres when the file gave one.
struct image_justify_t {
    char letter;
    int32_t has_offset;
    double offset;
};

struct image_view_t {
    int32_t axes_swapped; // 1 after ASAYBX: A is Y and B is X
    int32_t has_justify;
    image_justify_t justify[2]; // A, then B
    int32_t has_rotation;
    double rotation; // degrees, counterclockwise
};
