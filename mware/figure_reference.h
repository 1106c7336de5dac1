#pragma once

// The kind and reference point of a figure holding one shape, as the editing commands read it.

#include "mware/db_cad2.h"

namespace mware {

// Figure kind codes: 1 circle, 2 flash, 4 line-and-arc chain, 5 polygon, 6 auxiliary figure,
// 7 text, 0 anything else (a group).
enum : int {
    figure_other = 0,
    figure_circle = 1,
    figure_flash = 2,
    figure_chain = 4,
    figure_polygon = 5,
    figure_auxiliary = 6,
    figure_text = 7
};

// The kind code; a circle's centre, a flash's position and angle (radians) or a text's position
// and style go to the outputs. The angle is 0 and the style -1 for the other kinds; x and y are
// left as they were for kinds without a reference point.
int get_figure_reference(const db_cad2::figure_type& figure, double& x, double& y, double& angle,
                         int& style);

} // namespace mware
