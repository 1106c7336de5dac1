#pragma once

// Checking a height map at one point: the surface probed there again beside the map's value
// (bilinear between its points, as the cuts follow it) and their difference, which tells
// whether the board still lies as it did when it was probed.

#include "mware/height_map.h"

#include <string>

namespace mware {

struct height_map_check {
    double x = 0, y = 0;
    double measured = 0;   // the surface probed at (x, y)
    double mapped = 0;     // the map's height there
    double difference = 0; // measured - mapped
    // False when (x, y) lies outside the map's area: the map gives its nearest edge's value.
    bool inside = true;
};

// The check of a measured height at (x, y) against a map; mapped and difference are NaN when
// the map has an unmeasured point there.
height_map_check check_height_map_point(const height_map& map, double x, double y, double measured);

// A height as the user reads it: millimetres with three decimals, no sign on a value that
// rounds to nothing.
std::string height_text(double z);

} // namespace mware
