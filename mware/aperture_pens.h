#pragma once

// A board's pens from its aperture table: one pen per aperture, in table order, so that a
// pattern's pen index is also its aperture index.

#include "Utils/aperture.h"
#include "mware/db_cad2.h"

#include <vector>

namespace mware {

// Unit factor of pens rebuilt from an inch aperture table.
inline constexpr double inch_pen_factor = 25.39998628;

// Appends one pen per aperture to `pens`. Sizes of the table are millimetres; macro and polygon
// outlines are scaled by `factor`. `apertures` is a working copy: a polygon aperture without
// outlines receives its generated regular polygon there.
void apertures_to_pens(pens_type& pens, std::vector<cutils::TAperture>& apertures, double factor);

} // namespace mware
